#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box: "center" (local, default origin) and "size" (full edges, default 1 x 1 x 1),
// both scaled by the object's scale.
class BoxCollider : public Collider {
  public:
    vec3 Center() const { return center_; }
    void SetCenter(vec3 center);
    vec3 Size() const { return size_; }
    void SetSize(vec3 size);

    ColliderShape Shape() const override;

  private:
    vec3 center_{0.f};
    vec3 size_{1.f};
};

}  // namespace engine
