/*
 * Gives the animation tests a reader that turns JSON text into a controller, a component that
 * notes the events sent to its object, and a log sink that gathers lines while it lives. A test
 * creates the recorder or the capture before the calls or frames it wants to observe, then
 * inspects what was gathered.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

namespace animation_test {

// Reads a controller from JSON text the way the content library would.
inline std::shared_ptr<const engine::AnimatorController> ReadController(
    engine::Runtime& runtime, const std::string& text, engine::ContentErrors* errors = nullptr) {
    engine::ContentReader reader("test", runtime.Types(), &runtime.Content());
    auto controller = engine::AnimatorController::Read(nlohmann::json::parse(text), reader);
    // A caller that passes errors gets the list, even an empty one, and judges it itself. Without
    // it a read error fails the test, but the controller is still returned.
    if (errors) {
        *errors = reader.Errors();
    } else {
        EXPECT_FALSE(reader.HasErrors()) << engine::FormatErrors(reader.Errors());
    }
    return controller;
}

// Every animation event that reaches its object, as "method:argument".
class EventRecorder : public engine::Component {
  public:
    std::vector<std::string> calls;
    bool answer = true;
    bool OnAnimationEvent(std::string_view method, std::string_view argument) override {
        calls.push_back(std::string(method) + ":" + std::string(argument));
        return answer;
    }
};

// Collects log warnings for the duration of a test.
class LogCapture {
  public:
    LogCapture() {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    }
    // The sink holds this, so it is removed before lines is destroyed.
    ~LogCapture() { engine::Log::SetSink({}); }
    int Count(const std::string& fragment) const {
        int n = 0;
        // Adds one per matching line, however often the fragment occurs in it.
        for (const auto& line : lines) n += line.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace animation_test
