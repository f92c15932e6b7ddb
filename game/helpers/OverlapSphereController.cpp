#include "game/helpers/OverlapSphereController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace game {

std::vector<engine::Collider*> OverlapSphereController::Check() const {
    return engine::Physics::OverlapSphere(transform().Position(), radius, layerMask.Value());
}

}  // namespace game
