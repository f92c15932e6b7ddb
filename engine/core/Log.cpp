/*
 * Builds one "[owner] message" line per call and hands it to the sink, or to stderr when none is
 * set. Info, Warning and Error go through Write, which drops them while the log is off; Notice
 * calls Emit directly, so the switch does not reach it. The switch and the sink are shared by the
 * whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool enabled = true;
Log::Sink sink;
}  // namespace

std::string Log::Format(std::string_view owner, std::string_view message) {
    std::string line;
    // The 3 counts the two brackets and the space.
    line.reserve(owner.size() + message.size() + 3);
    line += '[';
    line += owner;
    line += "] ";
    line += message;
    return line;
}

void Log::Info(std::string_view owner, std::string_view message) {
    Write(Level::Info, owner, message);
}
void Log::Warning(std::string_view owner, std::string_view message) {
    Write(Level::Warning, owner, message);
}
void Log::Error(std::string_view owner, std::string_view message) {
    Write(Level::Error, owner, message);
}

void Log::Notice(std::string_view owner, std::string_view message) {
    std::string line(message);
    // One line each, whatever the message carries (a file name with a newline in it).
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    Emit(Level::Notice, Format(owner, "warning: " + line));
}

void Log::SetEnabled(bool on) {
    enabled = on;
}
bool Log::Enabled() {
    return enabled;
}
void Log::SetSink(Sink s) {
    sink = std::move(s);
}

void Log::Write(Level level, std::string_view owner, std::string_view message) {
    // Tested before Format, so a silenced line costs no string.
    if (!enabled) return;
    Emit(level, Format(owner, message));
}

void Log::Emit(Level level, const std::string& line) {
    if (sink) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
