#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestRuntime.h"

namespace ui_testing {

// A runtime with input and the UI running, and one canvas to build under.
struct UiScene {
    testing_support::TestRuntime t;
    engine::Input input;
    engine::UiSystem ui;
    engine::Canvas* canvas = nullptr;

    explicit UiScene(engine::vec2 screen = {1080.f, 1920.f}) {
        input.SetScreen(screen, 160.f);
        canvas = &t.Create("Canvas").AddComponent<engine::Canvas>();
    }

    engine::GameObject& Element(const std::string& name, engine::Transform* parent = nullptr) {
        auto& go = t.Create(name, parent ? parent : &canvas->transform());
        go.AddComponent<engine::RectTransform>();
        return go;
    }

    // A rectangle centred at `position` (canvas units from the parent's centre).
    engine::Image& Box(const std::string& name, engine::vec2 position, engine::vec2 size,
                       engine::Transform* parent = nullptr) {
        auto& go = Element(name, parent);
        auto* rect = go.GetComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return go.AddComponent<engine::Image>();
    }

    void Tap(engine::vec2 at) {
        input.FingerDown(1, at);
        t.Frame();
        input.FingerUp(1, at);
        t.Frame();
    }
};

}  // namespace ui_testing
