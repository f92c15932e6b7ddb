#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int fingerId = 0;
    vec2 position{0.f};       // screen pixels, y up
    vec2 pressPosition{0.f};  // where this pointer went down
    GameObject* target = nullptr;
};

// What a UI component implements to hear pointers. The UI sends a pointer's
// down to the topmost raycast target under it (or the nearest object above that
// target with a handler), its drags and up to the same object, and a click when
// the pointer comes up over that object again.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
