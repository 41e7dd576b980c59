/*
 * Sends a line to the echo stream first, then to the attached sinks in the order they were added.
 * A capture is one such sink: it attaches itself when built, copies each line it is given and
 * detaches itself when destroyed, so the log must outlive it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view line) {
    if (echoToStderr_ && (level != LogLevel::Debug || echoDebug_)) {
        // The view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(echoTarget_, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.size()), line.data());
    }
    // A sink may detach itself while it is called, so walk a copy.
    const auto sinks = sinks_;
    for (const auto& [id, sink] : sinks) {
        sink(level, line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    const SinkId id = nextId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

// Ids are not handed out twice, so removing one again changes nothing.
void Log::RemoveSink(SinkId id) {
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(Log& log)
    : log_(log), sink_(log.AddSink([this](LogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    log_.RemoveSink(sink_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const Line& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

}  // namespace engine
