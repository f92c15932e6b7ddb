#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

class BodyRecord;

// A simulated body. Its colliders are every collider on its object and below it
// that has no nearer Rigidbody; without a solid collider it still falls, but
// touches nothing. Its transform is pushed to the simulation when code moves it
// and takes the simulated pose after every step. A kinematic body follows its
// transform (or MovePosition/MoveRotation) and pushes dynamic bodies aside
// without being pushed back.
//
// Positions and rotations are the object's own pose; velocities are world
// space, angular velocity in radians per second.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Authored: "mass" (1), "drag" (0), "angularDrag" (0.05), "useGravity" (true),
    // "isKinematic" (false), "detectCollisions" (true), "constraints" (none),
    // "collisionDetection" ("Discrete").
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    // Off: the body's colliders neither collide nor trigger (queries still find them).
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detectCollisions);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // A kinematic body reports the velocity its moves gave it over the last step.
    vec3 Velocity() const;
    void SetVelocity(vec3 velocity);
    vec3 AngularVelocity() const;
    void SetAngularVelocity(vec3 angularVelocity);

    // Teleports the body and its transform at once.
    vec3 Position() const;
    void SetPosition(vec3 position);
    quat Rotation() const;
    void SetRotation(quat rotation);
    vec3 WorldCenterOfMass() const;
    // Velocity of the body's material at a world point.
    vec3 GetPointVelocity(vec3 worldPoint) const;

    // Moves the body to a pose during the next step: a kinematic body sweeps
    // there and pushes what is in its way; a dynamic body is placed there.
    void MovePosition(vec3 position);
    void MoveRotation(quat rotation);

    // Ignored by kinematic bodies. Force and Acceleration act during the next
    // step; Impulse and VelocityChange change the velocity at once.
    void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(vec3 force, vec3 worldPosition, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class BulletWorld;

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    // Kept while the body is not in a world; handed over when it joins one.
    vec3 velocity_{0.f};
    vec3 angularVelocity_{0.f};
    BodyRecord* record_ = nullptr;  // owned by the world while registered
};

}  // namespace engine
