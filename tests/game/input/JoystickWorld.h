#pragma once

#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/input/DynamicJoystick.h"
#include "game/input/DynamicJoystickController.h"
#include "game/input/InputController.h"
#include "game/input/InputFilterController.h"
#include "support/TestRuntime.h"

namespace input_testing {

inline constexpr engine::vec2 kScreen{1080.f, 1920.f};
inline constexpr float kDpi = 160.f;
// The ring rests centred at (540, 420) on screen, 360 canvas units (= pixels here) across.
inline constexpr engine::vec2 kRingRest{540.f, 420.f};
inline constexpr float kRingRadius = 180.f;
// A button at the top of the screen, over the joystick area.
inline constexpr engine::vec2 kButtonCenter{540.f, 1700.f};

// A canvas filling a 1080 x 1920 screen (one canvas unit per pixel) with the move screen's
// joystick built as its template is: a full-screen touch area with the touch filter, the widget
// and its IJoystickController, the ring resting near the bottom and the knob inside it; plus a
// button above it. Touches go through the real input and UI.
struct JoystickWorld {
    testing_support::TestRuntime t;
    engine::Input input;
    engine::UiSystem ui;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* area = nullptr;
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* knob = nullptr;
    game::InputFilterController* filter = nullptr;
    game::DynamicJoystick* joystick = nullptr;
    game::DynamicJoystickController* joystickController = nullptr;
    engine::Button* button = nullptr;

    JoystickWorld() {
        input.SetScreen(kScreen, kDpi);
        canvas = &t.Create("Canvas").AddComponent<engine::Canvas>();
        BuildJoystick();
        BuildButton();
    }

    engine::GameObject& Element(const std::string& name, engine::Transform& parent) {
        engine::GameObject& object = t.Create(name, &parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    void BuildJoystick() {
        area = &Element("Joystick", canvas->transform());
        // Wired up before it wakes, as content does it.
        area->SetActive(false);
        auto& areaRect = *area->GetComponent<engine::RectTransform>();
        areaRect.anchorMin = {0.f, 0.f};
        areaRect.anchorMax = {1.f, 1.f};
        areaRect.sizeDelta = {0.f, 0.f};
        area->AddComponent<engine::Image>().SetColor({1.f, 1.f, 1.f, 0.f});
        filter = &area->AddComponent<game::InputFilterController>();

        engine::GameObject& ringObject = Element("Ring", area->transform());
        ring = ringObject.GetComponent<engine::RectTransform>();
        ring->anchorMin = ring->anchorMax = {0.5f, 0.f};
        ring->anchoredPosition = {0.f, kRingRest.y};
        ring->sizeDelta = {2.f * kRingRadius, 2.f * kRingRadius};
        knob = Element("Knob", ringObject.transform()).GetComponent<engine::RectTransform>();
        knob->sizeDelta = {150.f, 150.f};

        joystick = &area->AddComponent<game::DynamicJoystick>();
        joystick->background = engine::Ref<engine::RectTransform>(ring);
        joystick->handle = engine::Ref<engine::RectTransform>(knob);
        joystickController = &area->AddComponent<game::DynamicJoystickController>();
        area->SetActive(true);
    }

    void BuildButton() {
        engine::GameObject& object = Element("Button", canvas->transform());
        auto& rect = *object.GetComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.f, 0.f};
        rect.anchoredPosition = kButtonCenter;
        rect.sizeDelta = {400.f, 200.f};
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
    }

    game::InputController& AddInputController(bool withFilter = true) {
        auto& controller = t.Create("Input Controller").AddComponent<game::InputController>();
        if (withFilter) controller.AddFilter(*filter);
        return controller;
    }

    // Offset from the ring's centre in ring radii, as screen pixels.
    static engine::vec2 Deflect(engine::vec2 center, engine::vec2 deflection) {
        return center + deflection * kRingRadius;
    }

    void Down(int64_t finger, engine::vec2 at) { input.FingerDown(finger, at); }
    void Move(int64_t finger, engine::vec2 to) { input.FingerMove(finger, to); }
    void Up(int64_t finger, engine::vec2 at) { input.FingerUp(finger, at); }
    void Frame(double delta = 1.0 / 60.0) { t.Frame(delta); }
    void Frames(int count, double delta = 1.0 / 60.0) { t.Frames(count, delta); }
};

// The character's main body as the movers see it: a capsule floating without gravity or drag, so
// only the mover changes its velocity and facing.
inline engine::Rigidbody& AddFloatingBody(testing_support::TestRuntime& t) {
    engine::GameObject& object = t.Create("Player");
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    object.AddComponent<engine::CapsuleCollider>();
    return body;
}

}  // namespace input_testing
