/*
 * Passes the arguments after the program name and the standard streams to RunSimulatorCli,
 * returning its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Allocator.h"
#include "sim/SimulatorCli.h"

int main(int argc, char** argv) {
    engine::TuneAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    return skerry::RunSimulatorCli(args, std::cin, std::cout, std::cerr);
}
