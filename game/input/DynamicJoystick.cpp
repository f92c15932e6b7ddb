#include "game/input/DynamicJoystick.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void DynamicJoystick::OnCreate() {
    ValidateFields();
    if (background) restPosition = background->AnchoredPosition();
}

// A wrong value would make the knob unreachable or the axes jump: say where, then use a sane one.
void DynamicJoystick::ValidateFields() {
    auto fix = [this](const char* field, float& value, float fallback, const char* rule) {
        engine::Log::Error(TypeName(), std::string("'") + field + "' on '" + gameObject().Name() + "' " +
                                           rule + " (it is " + std::to_string(value) + "); using " +
                                           std::to_string(fallback));
        value = fallback;
    };
    if (!(handleRange > 0.f)) fix("handleRange", handleRange, 1.f, "must be above 0");
    if (!(deadZone >= 0.f && deadZone < 1.f)) fix("deadZone", deadZone, 0.f, "must be in [0, 1)");
    if (!(moveThreshold > 0.f)) fix("moveThreshold", moveThreshold, 1.f, "must be above 0");
    if (!background)
        engine::Log::Error(TypeName(), "'background' is not set on '" + gameObject().Name() + "'");
}

void DynamicJoystick::OnPointerDown(const engine::PointerEvent& event) {
    if (activeFinger) return;
    Press(event.fingerId, event.position);
}

void DynamicJoystick::OnDrag(const engine::PointerEvent& event) {
    if (activeFinger != event.fingerId) return;
    Drag(event.position);
}

void DynamicJoystick::OnPointerUp(const engine::PointerEvent& event) {
    if (activeFinger != event.fingerId) return;
    Release();
}

void DynamicJoystick::Press(int finger, engine::vec2 screenPoint) {
    activeFinger = finger;
    input = engine::vec2(0.f);
    if (!background) return;
    ringCenter = background->ScreenCenter();
    MoveRing(screenPoint - ringCenter);
    PlaceKnob(engine::vec2(0.f));
}

void DynamicJoystick::Drag(engine::vec2 screenPoint) {
    const float radius = RadiusPixels();
    if (!(radius > 0.f)) return;
    engine::vec2 offset = (screenPoint - ringCenter) / radius;
    const float length = glm::length(offset);
    if (length > moveThreshold) {
        const engine::vec2 along = offset / length;
        MoveRing(along * (length - moveThreshold) * radius);
        offset = along * moveThreshold;
    }
    const float clamped = glm::min(glm::length(offset), 1.f);
    const engine::vec2 deflection = clamped > 0.f ? glm::normalize(offset) * clamped : engine::vec2(0.f);
    input = clamped < deadZone ? engine::vec2(0.f) : deflection;
    PlaceKnob(deflection);
}

void DynamicJoystick::Release() {
    activeFinger.reset();
    input = engine::vec2(0.f);
    if (background) background->SetAnchoredPosition(restPosition);
    PlaceKnob(engine::vec2(0.f));
}

// The ring's screen centre is tracked here rather than read back from the layout, which only
// catches up at the end of the frame.
void DynamicJoystick::MoveRing(engine::vec2 screenDelta) {
    const float ppu = PixelsPerUnit();
    if (!background || !(ppu > 0.f)) return;
    ringCenter += screenDelta;
    background->SetAnchoredPosition(background->AnchoredPosition() + screenDelta / ppu);
}

void DynamicJoystick::PlaceKnob(engine::vec2 deflection) {
    if (!handle || !background) return;
    handle->SetAnchoredPosition(deflection * background->RectSize().x * 0.5f * handleRange);
}

float DynamicJoystick::PixelsPerUnit() const {
    if (!background) return 0.f;
    const engine::mat4& toScreen = background->LocalToScreen();
    return glm::length(engine::vec2(toScreen[0]));
}

engine::vec2 DynamicJoystick::RingScreenCenter() const {
    return background ? background->ScreenCenter() : engine::vec2(0.f);
}

float DynamicJoystick::RadiusPixels() const {
    if (!background) return 0.f;
    return background->RectSize().x * 0.5f * PixelsPerUnit();
}

void DynamicJoystick::Update() {
    if (steerWithKeyboard) UpdateKeyboard();
}

// The key contact goes down on the resting ring first and is pushed one frame later, once the
// press has reached the joystick, so the ring does not jump to the pushed point.
void DynamicJoystick::UpdateKeyboard() {
    engine::Input* keys = engine::Input::Current();
    if (!keys) return;
    const engine::vec2 steering = keys->Steering();
    const bool held = glm::length(steering) > 0.f;
    if (keyboard == KeyboardContact::None) {
        if (!held || activeFinger || !background) return;
        keyboardRestCenter = KeyboardLandingPoint();
        keys->FingerDown(kKeyboardSource, keyboardRestCenter);
        keyboard = KeyboardContact::Landing;
        return;
    }
    if (!held) {
        LiftKeyboard();
        return;
    }
    if (keyboard == KeyboardContact::Landing && !activeFinger) return;
    // The window took the contact away (focus lost): land again on the next frame.
    if (keyboard == KeyboardContact::Steering && !activeFinger) {
        keyboard = KeyboardContact::None;
        return;
    }
    if (keyboard == KeyboardContact::Steering && steering == keyboardSteering) return;
    keyboard = KeyboardContact::Steering;
    keyboardSteering = steering;
    keys->FingerMove(kKeyboardSource, keyboardRestCenter + steering * RadiusPixels());
}

// The resting ring, unless something over the joystick's area covers it there (a banner along
// the bottom of a tall screen): then the first point straight up from it that reaches the
// joystick, so the key contact always lands on the joystick and nowhere else.
engine::vec2 DynamicJoystick::KeyboardLandingPoint() const {
    const engine::vec2 rest = background->ScreenCenter();
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return rest;
    const auto* area = GetComponent<engine::RectTransform>();
    const float top = area ? area->ScreenCorners()[2].y : ui->ScreenSize().y;
    const float step = std::max(RadiusPixels() * 0.5f, 1.f);
    for (engine::vec2 point = rest; point.y < top; point.y += step) {
        if (engine::UiSystem::HandlerObject(ui->Raycast(point)) == &gameObject()) return point;
    }
    return rest;
}

void DynamicJoystick::LiftKeyboard() {
    if (keyboard == KeyboardContact::None) return;
    if (engine::Input* keys = engine::Input::Current()) keys->FingerUp(kKeyboardSource, keyboardRestCenter);
    keyboard = KeyboardContact::None;
    keyboardSteering = engine::vec2(0.f);
}

void DynamicJoystick::OnDisable() {
    LiftKeyboard();
    if (activeFinger) Release();
}

void DynamicJoystick::Register(engine::TypeRegistry& types) {
    types.Component<DynamicJoystick>("DynamicJoystick")
        .Field("handleRange", &DynamicJoystick::handleRange)
        .Field("deadZone", &DynamicJoystick::deadZone)
        .Field("moveThreshold", &DynamicJoystick::moveThreshold)
        .Field("steerWithKeyboard", &DynamicJoystick::steerWithKeyboard)
        .Field("background", &DynamicJoystick::background)
        .Field("handle", &DynamicJoystick::handle);
}

}  // namespace game
