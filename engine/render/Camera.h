#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective view of the world. The active camera (the enabled one with the
// highest depth) renders the frame; its background colour fills what nothing
// covers. Screen points are pixels from the bottom-left corner, y up, in the
// renderer's screen size.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500.f;
    Color backgroundColor{0.53f, 0.78f, 0.96f, 1.f};
    int depth = 0;

    static Camera* Main();

    vec2 PixelSize() const;
    float Aspect() const;
    mat4 ViewMatrix() const;
    mat4 ProjectionMatrix() const;

    Ray ScreenPointToRay(vec2 screenPoint) const;
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    vec3 WorldToScreenPoint(const vec3& world) const;
    // A screen point (x, y pixels) at distance z in front of the camera.
    vec3 ScreenToWorldPoint(const vec3& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
