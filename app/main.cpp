/*
 * Tunes the allocator before the argument list allocates, then returns the game's exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/platform/Allocator.h"

int main(int argc, char** argv) {
    engine::TuneAllocator();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return skerry::RunGameApp(args, std::cout, std::cerr);
}
