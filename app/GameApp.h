#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skerry {

// The skerry command line: opens the window and plays, or renders frames offscreen into a
// screenshot. Returns the exit code: 0 on success, 1 on a runtime error, 2 on a usage error.
int RunGameApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace skerry
