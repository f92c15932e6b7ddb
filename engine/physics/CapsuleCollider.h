#pragma once

#include "engine/physics/CapsuleDirection.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule: "center" (local), "radius" (0.5), "height" (2, end to end, caps
// included; a height below twice the radius makes a sphere) and "direction"
// ("X", "Y" or "Z", default "Y": the local axis the height runs along). The
// height scales with the object's scale along that axis, the radius with the
// larger of the other two.
class CapsuleCollider : public Collider {
  public:
    vec3 Center() const { return center_; }
    void SetCenter(vec3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    ColliderShape Shape() const override;

  private:
    vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
