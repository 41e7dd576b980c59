#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Error };

// The diagnostic log: debug, information and error lines in UTF-8, written to every attached
// sink; information and errors are echoed to stderr too, debug lines only when asked.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;

    void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, std::string_view line);

    SinkId AddSink(Sink sink);
    void RemoveSink(SinkId id);

    void SetEchoToStderr(bool echo) { echoToStderr_ = echo; }
    bool echoToStderr() const { return echoToStderr_; }
    void SetEchoDebug(bool echo) { echoDebug_ = echo; }
    // Where the echo goes: stderr unless told otherwise (a test's file).
    void SetEchoTarget(std::FILE* target) { echoTarget_ = target; }

private:
    std::vector<std::pair<SinkId, Sink>> sinks_;
    SinkId nextId_ = 1;
    bool echoToStderr_ = true;
    bool echoDebug_ = false;
    std::FILE* echoTarget_ = stderr;
};

// Collects every line written to a log while it exists.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text, LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    Log& log_;
    Log::SinkId sink_;
    std::vector<Line> lines_;
};

}  // namespace engine
