#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SafeFile.h"
#include "sim/SimulatorCli.h"

namespace skerry::testing {

using Json = nlohmann::ordered_json;

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// The simulator's command line in-process, with `input` as its standard input.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.code = RunSimulatorCli(args, in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// The JSON documents written one after another at the start of the output; whatever follows
// them (a summary, a hash) is left unread.
inline std::vector<Json> Dumps(const std::string& out) {
    std::istringstream stream(out);
    std::vector<Json> dumps;
    while ((stream >> std::ws).peek() == '{') {
        Json dump;
        stream >> dump;
        dumps.push_back(std::move(dump));
    }
    return dumps;
}

// A fresh temporary folder per test for the scripts, configurations and streams it writes.
class SimCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skerry-sim-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name)) << text;
        return Path(name);
    }

    // Inputs the programs must refuse to read: `folder` (a folder), `nul.txt` (text with a NUL
    // byte) and `big.txt` (beyond the input limit).
    void WriteUnreadableInputs() const {
        std::filesystem::create_directories(Path("folder"));
        std::ofstream(Path("nul.txt"), std::ios::binary) << std::string("run 1\n\0run 2\n", 14);
        std::ofstream big(Path("big.txt"), std::ios::binary);
        const std::string line(1023, '#');
        for (std::size_t written = 0; written <= engine::kInputFileLimit; written += 1024) {
            big << line << '\n';
        }
    }

    // Runs `script` (as script.txt) on the shipped configuration with the extra options.
    CliResult RunScript(const std::string& script, std::vector<std::string> options = {}) const {
        options.insert(options.end(), {"--script", Write("script.txt", script)});
        return RunCli(options);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace skerry::testing
