#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {

// The game's command line in-process on a small offscreen window: a scripted match does not
// depend on the window's size.
inline CliResult RunApp(std::vector<std::string> options) {
    options.insert(options.begin(), {"--size", "160x90"});
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.code = RunGameApp(options, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace skerry::testing
