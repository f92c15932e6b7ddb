#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "support/TestRuntime.h"

namespace publisher_testing {

// A fresh directory for one test, removed with its contents afterwards.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = ::testing::TempDir() + "fistfall-publisher-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The SDK simulator in a running world with real input and UI, stepped at
// 1/60 s; taps go through the same input and pointer routing as a player's.
struct PublisherWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::Input input;
    engine::UiSystem ui;
    ScratchDirectory data;
    game::KestrixSdk sdk{t.runtime};

    PublisherWorld() { sdk.SetDataDirectory(data.Path()); }
    ~PublisherWorld() override { engine::Time::SetTimeScale(1.f); }

    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    // Presses and releases on a button's centre, one frame each, after a frame
    // that lays out what was just shown (as a player sees it before tapping).
    void Tap(const engine::Button& button) {
        t.Frame();
        const engine::vec2 point = button.GetComponent<engine::RectTransform>()->ScreenCenter();
        input.MouseButton(true, point);
        t.Frame();
        input.MouseButton(false, point);
        t.Frame();
    }

    // The button of that name below an object, or fails the test.
    static engine::Button& ButtonNamed(const engine::GameObject& root, const std::string& name) {
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().Name() == name) return *button;
        }
        ADD_FAILURE() << "no button named " << name << " below " << root.Name();
        throw std::runtime_error("missing button");
    }

    std::vector<nlohmann::json> AnalyticsFileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data.Path() / game::AnalyticsLog::kFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : AnalyticsFileLines()) {
            if (event.value("event", "") == name) found.push_back(event);
        }
        return found;
    }
};

}  // namespace publisher_testing
