#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RagdollBone.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody;

// Switches a set of limb bodies between two modes:
//   animated  - kinematic, colliding with nothing: the bones follow whatever
//               poses their transforms (the animator), and queries still find them;
//   simulated - dynamic and colliding: the joints hold the limbs together and
//               the body falls; each limb starts with the velocity its
//               animation gave it over the last step.
// Usually placed on a character's root, with a Rigidbody per limb below it
// (Ragdoll::AddBone builds one limb).
class Ragdoll : public Component {
  public:
    // Authored: the limb bodies. Empty: every Rigidbody below this object (not the one on it).
    std::vector<Ref<Rigidbody>> bodies;
    // Authored: the drag every limb takes while limp. Light hands and feet held by
    // their joints would otherwise keep twitching on the ground and never come to rest.
    float limpDrag = 0.1f;
    float limpAngularDrag = 1.f;

    // Authored "simulated" (false); applied when the ragdoll starts and on every change.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // The limb bodies that still exist, in order.
    std::vector<Rigidbody*> Bodies() const;
    // Gives every limb the same impulse (newton-seconds each).
    void AddImpulse(vec3 impulse);
    // The limb whose colliders' world box lies nearest to `worldPoint`; the first
    // in order among equals; nullptr when there are no limbs.
    Rigidbody* ClosestBody(vec3 worldPoint) const;

    // Makes `bone` a limb: adds a Rigidbody (kinematic, not colliding: animated),
    // the collider the recipe describes and, unless the recipe says none or
    // `parent` is nullptr, a joint to `parent`. Returns the new body.
    static Rigidbody& AddBone(GameObject& bone, const RagdollBone& recipe, Rigidbody* parent);

    void Start() override;

  private:
    void Apply();

    bool simulated_ = false;
    bool started_ = false;
};

}  // namespace engine
