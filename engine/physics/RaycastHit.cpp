/*
 * Reaches a hit's body and transform through its collider; only rigidbody() accepts a hit without
 * one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

Transform& RaycastHit::transform() const {
    return collider->transform();
}

}  // namespace engine
