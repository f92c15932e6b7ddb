/*
 * Forwards a component's contact callbacks to subscribable events. Enter and exit share one event,
 * told apart by a bool, while the stay callbacks have events of their own.
 */
#include "engine/physics/ColliderRelay.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void ColliderRelay::OnTriggerEnter(engine::Collider& other) {
    // Subscribers get true here and false from OnTriggerExit, so one handler can track who is
    // inside.
    Trigger.Invoke(other, true);
}

void ColliderRelay::OnTriggerStay(engine::Collider& other) {
    TriggerStay.Invoke(other);
}

void ColliderRelay::OnTriggerExit(engine::Collider& other) {
    Trigger.Invoke(other, false);
}

void ColliderRelay::OnCollisionEnter(const engine::Collision& collision) {
    Collision.Invoke(collision, true);
}

void ColliderRelay::OnCollisionStay(const engine::Collision& collision) {
    CollisionStay.Invoke(collision);
}

void ColliderRelay::OnCollisionExit(const engine::Collision& collision) {
    Collision.Invoke(collision, false);
}

void ColliderRelay::Register(engine::TypeRegistry& types) {
    // Registers the component type under the name "ColliderRelay".
    types.Component<ColliderRelay>("ColliderRelay");
}

}  // namespace engine
