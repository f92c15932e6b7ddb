/*
 * Redirects the engine's log to a list while an instance lives, so tests can count and read
 * warnings. The destructor removes the sink and restores the enabled state.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine::testing_support {

// Collects log lines for the lifetime of a test instead of printing them.
class LogCapture {
  public:
    // The old state is saved before logging is switched on, or the destructor could not restore
    // it.
    LogCapture() : wasEnabled_(Log::Enabled()) {
        Log::SetEnabled(true);
        Log::SetSink([this](Log::Level level, const std::string& line) {
            // Notices are kept along with warnings, so a test that expects no warnings also fails
            // on a notice; other levels are dropped.
            if (level == Log::Level::Warning || level == Log::Level::Notice) warnings_.push_back(line);
        });
    }
    ~LogCapture() {
        Log::SetSink({});
        Log::SetEnabled(wasEnabled_);
    }
    // The sink holds a pointer to this object, so a copy would not receive any lines, yet its
    // destructor would remove the sink.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Warnings() const { return warnings_; }
    void Clear() { warnings_.clear(); }

  private:
    bool wasEnabled_;
    std::vector<std::string> warnings_;
};

}  // namespace engine::testing_support
