/*
 * Asks the physics engine which colliders touch a sphere around the object. Nothing is cached:
 * each Check uses the position, radius and mask of that moment, so the result describes only that
 * call.
 */
#include "game/helpers/OverlapSphereController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

std::vector<engine::Collider*> OverlapSphereController::Check() const {
    return engine::Physics::OverlapSphere(transform().Position(), radius, layerMask.Value());
}

void OverlapSphereController::Register(engine::TypeRegistry& types) {
    types.Component<OverlapSphereController>("OverlapSphereController")
        .Field("radius", &OverlapSphereController::radius)
        .Field("layerMask", &OverlapSphereController::layerMask);
}

}  // namespace game
