#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skerry {

// The skerry-sim command line. Returns the exit code: 0 on success, 1 on a runtime or script
// error, 2 on a usage error.
int RunSimulatorCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace skerry
