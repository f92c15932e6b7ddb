#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit receive, seen from
// the receiving side. It lives for the duration of the callback only: keep a
// Ref to the collider, not the Collision.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body; nullptr for static scenery
    Collider* thisCollider = nullptr;    // the receiving side's collider
    std::vector<ContactPoint> contacts;  // this step's contact points; empty on exit
    vec3 relativeVelocity{0.f};          // the other side's velocity minus this side's, before the step
    vec3 impulse{0.f};                   // total impulse the contacts gave this side during the step

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
    // The other collider's object and transform.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
