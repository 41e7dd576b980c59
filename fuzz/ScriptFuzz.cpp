// The simulator's script reader: any bytes are parsed; a script that parses is played, its first
// lines only and at most kMaxFrames of game time, on a match of the shipped configuration.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sim/Script.h"

using namespace skerry;

namespace {
constexpr std::size_t kMaxLines = 48;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptLine> script;
    try {
        script = ParseScript(in, "fuzz");
    } catch (const ScriptError&) {
        return 0;
    }
    // Bound the play: no dumps (they write files), runs and until-idles cut to what is left of
    // the input's game time.
    double left = static_cast<double>(fuzz::kMaxFrames) / 60.0;
    std::vector<ScriptLine> bounded;
    for (ScriptLine& line : script) {
        if (bounded.size() == kMaxLines || std::holds_alternative<ScriptLine::Dump>(line.step)) {
            continue;
        }
        if (auto* run = std::get_if<ScriptLine::Run>(&line.step)) {
            run->seconds = std::min(run->seconds, left);
            left -= run->seconds;
        } else if (auto* idle = std::get_if<ScriptLine::UntilIdle>(&line.step)) {
            idle->seconds = std::min(idle->seconds, left);
            left -= idle->seconds;
        }
        bounded.push_back(std::move(line));
    }
    if (bounded.empty()) {
        return 0;
    }
    const auto sim = fuzz::StartedMatch(static_cast<std::uint32_t>(size));
    std::ostringstream out;
    std::ostringstream err;
    try {
        RunScript(*sim, bounded, "fuzz", "skerry-sim", out, err);
    } catch (const ScriptError&) {
    }
    (void)sim->Hash();
    return 0;
}
