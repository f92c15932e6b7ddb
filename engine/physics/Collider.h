#pragma once

#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace engine {

class ColliderRecord;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider belongs to the
// nearest enabled Rigidbody on its object or above it (its attached body) and
// moves with it; without one it is static scenery. A trigger collider takes no
// part in collisions: it reports what enters, stays in and leaves its volume.
// Collisions and triggers follow the layer collision matrix and per-pair
// IgnoreCollision; the object's layer is read at every step.
class Collider : public Component {
  public:
    ~Collider() override;

    // Authored: "isTrigger" (false), "friction" (0.6), "bounciness" (0, no bounce; 1, all of it).
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The nearest enabled Rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* AttachedRigidbody() const;
    // The primitive in this object's local space (before scale).
    virtual ColliderShape Shape() const = 0;
    // World-space box around the collider as its transform stands now.
    Bounds WorldBounds() const;
    // The point of the collider (surface or inside) closest to `position`;
    // `position` itself when it lies inside.
    vec3 ClosestPoint(const vec3& position) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    Collider() = default;
    // A shape parameter changed: the world rebuilds the shape before its next step.
    void ShapeChanged();

  private:
    friend class BulletWorld;

    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.f;
    ColliderRecord* record_ = nullptr;  // owned by the world while registered
};

}  // namespace engine
