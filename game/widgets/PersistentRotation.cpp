/*
 * Sets the same rotation again at every late update, overwriting turns made before it, either in
 * world space or relative to the parent.
 */
#include "game/widgets/PersistentRotation.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void PersistentRotation::LateUpdate() {
    // A zero vector has no direction and cannot be normalized; the rotation is left alone.
    if (glm::length(_lookRotation) < 1e-6f) return;
    const engine::quat rotation = engine::LookRotation(glm::normalize(_lookRotation));
    if (_isLocal) {
        transform().SetLocalRotation(rotation);
    } else {
        transform().SetRotation(rotation);
    }
}

void PersistentRotation::Register(engine::TypeRegistry& types) {
    types.Component<PersistentRotation>("PersistentRotation")
        .Field("_lookRotation", &PersistentRotation::_lookRotation)
        .Field("_isLocal", &PersistentRotation::_isLocal);
}

}  // namespace game
