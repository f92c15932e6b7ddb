#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Promise.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScaleScreenElementAnimator.h"
#include "game/screens/ScreenController.h"
#include "game/screens/ScreenElementController.h"
#include "support/TestRuntime.h"

namespace screens_testing {

// An element that writes "<name> pre show" / "<name> post hide" ... into a
// shared list, to see in which order a screen drives its elements.
class RecordingElement : public game::ScreenElementController {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override {
        Note("pre", toggle);
        return ScreenElementController::OnPreToggle(toggle, instantly);
    }
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override {
        Note("post", toggle);
        return ScreenElementController::OnPostToggle(toggle, instantly);
    }

  private:
    void Note(const std::string& step, bool toggle) const {
        if (journal) journal->push_back(gameObject().Name() + " " + step + (toggle ? " show" : " hide"));
    }
};

// A 1080 x 1920 canvas with the UI system laying it out every frame and a
// tween runner, stepped at 1/60 s. Error and warning lines are collected.
struct ScreenWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner runner{t.runtime};
    engine::UiSystem ui;
    engine::GameObject& canvasObject = MakeCanvas();
    std::vector<std::string> errors;
    std::vector<std::string> journal;

    ScreenWorld() {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level != engine::Log::Level::Info) errors.push_back(line);
        });
    }
    ~ScreenWorld() override {
        engine::Log::SetSink({});
        engine::Time::SetTimeScale(1.f);
    }

    engine::GameObject& MakeCanvas() {
        auto& object = t.Create("Canvas");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        return object;
    }

    // A UI object under `parent` (the canvas when null), `size` canvas units large.
    engine::GameObject& MakeRect(const std::string& name, engine::GameObject* parent = nullptr,
                                 engine::vec2 size = {200.f, 100.f}) {
        auto& object = t.Create(name, &(parent ? *parent : canvasObject).transform());
        object.AddComponent<engine::RectTransform>().sizeDelta = size;
        return object;
    }

    // An element that scales in and out over `duration` seconds (linear eases, so
    // poses are easy to predict), journalling its toggles.
    RecordingElement& AddElement(engine::GameObject& screen, const std::string& name, float duration = 0.3f) {
        auto& object = MakeRect(name, &screen);
        auto& element = object.AddComponent<RecordingElement>();
        element.animationDuration = duration;
        element.journal = &journal;
        auto& animator = object.AddComponent<game::ScaleScreenElementAnimator>();
        animator.easeShow = engine::Ease::Linear;
        animator.easeHide = engine::Ease::Linear;
        return element;
    }

    // The screen component goes on last, once its elements exist, as it does when
    // a screen is loaded from content.
    template <typename Screen = game::ScreenController>
    Screen& FinishScreen(engine::GameObject& object) {
        return object.AddComponent<Screen>();
    }

    void Frames(int count) { t.Frames(count); }
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    // Frames stepped until `promise` settles (0 when it already has), or -1.
    int FramesUntilSettled(const engine::Promise<>& promise, int limit = 600) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (!promise.IsPending()) return frame;
            t.Frame();
        }
        return -1;
    }
};

}  // namespace screens_testing
