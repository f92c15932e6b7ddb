#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace input_testing {

// The log lines written while it lives, with the log switched on for the time (a booted game
// switches it off for everything after it).
class CapturedLog {
  public:
    CapturedLog() : wasEnabled(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        testing::internal::CaptureStderr();
    }
    ~CapturedLog() {
        if (!taken) testing::internal::GetCapturedStderr();
        engine::Log::SetEnabled(wasEnabled);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string Text() {
        if (!taken) text = testing::internal::GetCapturedStderr();
        taken = true;
        return text;
    }

  private:
    bool wasEnabled;
    bool taken = false;
    std::string text;
};

}  // namespace input_testing
