/*
 * Builds limbs from recipes and switches a set of them between following animation and falling
 * freely. AddBone creates a limb in the animated state; Start and later SetSimulated calls go
 * through Apply, which puts the chosen mode on the limbs that Bodies returns. Bodies is looked up
 * afresh on every use, so impulses, mode changes and nearest-limb searches work on the current
 * set. Until Start has run, a mode change is only remembered.
 */
#include "engine/physics/Ragdoll.h"

#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Reads only the recipe fields its shape needs: a sphere, for example, ignores height, size and
// direction.
void AddCollider(GameObject& bone, const RagdollBone& recipe) {
    switch (recipe.shape) {
        case RagdollBone::Shape::Capsule: {
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            capsule.SetCenter(recipe.center);
            capsule.SetRadius(recipe.radius);
            capsule.SetHeight(recipe.height);
            capsule.SetDirection(recipe.direction);
            break;
        }
        case RagdollBone::Shape::Box: {
            auto& box = bone.AddComponent<BoxCollider>();
            box.SetCenter(recipe.center);
            box.SetSize(recipe.size);
            break;
        }
        case RagdollBone::Shape::Sphere: {
            auto& sphere = bone.AddComponent<SphereCollider>();
            sphere.SetCenter(recipe.center);
            sphere.SetRadius(recipe.radius);
            break;
        }
    }
}

// The parent must already have its body, so limbs are built from the parent outwards.
void AddJoint(GameObject& bone, const RagdollBone& recipe, Rigidbody& parent) {
    switch (recipe.joint) {
        case RagdollBone::JointKind::None:
            return;
        case RagdollBone::JointKind::Character: {
            auto& joint = bone.AddComponent<CharacterJoint>();
            joint.SetConnectedBody(&parent);
            joint.SetAnchor(recipe.anchor);
            joint.SetAxis(recipe.axis);
            joint.SetSwingAxis(recipe.swingAxis);
            joint.SetLowTwistLimit(recipe.lowTwistLimit);
            joint.SetHighTwistLimit(recipe.highTwistLimit);
            joint.SetSwing1Limit(recipe.swing1Limit);
            joint.SetSwing2Limit(recipe.swing2Limit);
            return;
        }
        case RagdollBone::JointKind::Hinge: {
            auto& joint = bone.AddComponent<HingeJoint>();
            joint.SetConnectedBody(&parent);
            joint.SetAnchor(recipe.anchor);
            joint.SetAxis(recipe.axis);
            joint.SetUseLimits(true);
            // The recipe has no separate hinge limits; the two twist limits serve as the hinge's
            // range.
            joint.SetLimits({recipe.lowTwistLimit, recipe.highTwistLimit});
            return;
        }
    }
}

// Clamping gives the nearest point of the box, so a point inside scores 0. For a box from (0,0,0)
// to (1,1,1) and the point (3,0.5,0.5), the nearest point is (1,0.5,0.5) and the result is 4.
// Squared values order the same way as distances, so no root is needed.
float DistanceSquaredToBox(const Bounds& box, const vec3& point) {
    const vec3 closest = glm::clamp(point, box.min, box.max);
    const vec3 d = point - closest;
    return glm::dot(d, d);
}

}  // namespace

Rigidbody& Ragdoll::AddBone(GameObject& bone, const RagdollBone& recipe, Rigidbody* parent) {
    // The body comes first, so it is already on the bone when the collider and the joint are
    // added.
    auto& body = bone.AddComponent<Rigidbody>();
    body.SetMass(recipe.mass);
    body.SetIsKinematic(true);
    body.SetDetectCollisions(false);
    AddCollider(bone, recipe);
    if (parent) AddJoint(bone, recipe, *parent);
    return body;
}

// Applies even when the mode is animated, so bodies authored as dynamic become kinematic here.
void Ragdoll::Start() {
    started_ = true;
    Apply();
}

void Ragdoll::SetSimulated(bool simulated) {
    const bool changed = simulated_ != simulated;
    simulated_ = simulated;
    // Repeating the current mode does nothing, so limp limbs don't have their drag written again.
    if (started_ && changed) Apply();
}

std::vector<Rigidbody*> Ragdoll::Bodies() const {
    std::vector<Rigidbody*> found;
    // Tests the authored list, not the result: if its entries have all died, the answer is empty
    // and the children aren't searched. The object's own body is left out only in the search.
    if (bodies.empty()) {
        const Rigidbody* own = GetComponent<Rigidbody>();
        for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
            if (body != own) found.push_back(body);
        }
        return found;
    }
    for (const auto& ref : bodies) {
        if (ref) found.push_back(ref.Get());
    }
    return found;
}

void Ragdoll::Apply() {
    for (Rigidbody* body : Bodies()) {
        // Going limp, each limb keeps the motion its animation gave it.
        const vec3 velocity = body->Velocity();
        // Both velocities are read before the kinematic switch and written back after it, so the
        // switch can't lose them.
        const vec3 angularVelocity = body->AngularVelocity();
        body->SetIsKinematic(!simulated_);
        body->SetDetectCollisions(simulated_);
        if (simulated_) {
            body->SetDrag(limpDrag);
            body->SetAngularDrag(limpAngularDrag);
            body->SetVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
    }
}

// The total grows with the number of limbs, and light ones speed up more: 10 newton-seconds adds 5
// m/s to a 2 kg limb but 2 m/s to a 5 kg one.
void Ragdoll::AddImpulse(vec3 impulse) {
    for (Rigidbody* body : Bodies()) body->AddForce(impulse, ForceMode::Impulse);
}

// A limb without colliders can't be chosen, so the result is also nullptr when no limb has one.
Rigidbody* Ragdoll::ClosestBody(vec3 worldPoint) const {
    Rigidbody* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Rigidbody* body : Bodies()) {
        for (Collider* collider : body->gameObject().GetComponents<Collider>()) {
            const float d = DistanceSquaredToBox(collider->WorldBounds(), worldPoint);
            // The strict comparison keeps the earlier limb on a tie, such as a point inside two
            // boxes, where both score 0.
            if (d < best) {
                best = d;
                closest = body;
            }
        }
    }
    return closest;
}

}  // namespace engine
