#include <iostream>
#include <string>
#include <vector>

#include "sim/SimulatorCli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return skerry::RunSimulatorCli(args, std::cin, std::cout, std::cerr);
}
