#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere: "center" (local) and "radius" (default 0.5), scaled by the largest
// of the object's scale components.
class SphereCollider : public Collider {
  public:
    vec3 Center() const { return center_; }
    void SetCenter(vec3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

  private:
    vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
