/*
 * Places its object at the parent's position plus an offset at every late update. The offset is
 * added in world axes, so the parent's turning does not swing it.
 */
#include "game/widgets/PersistentPosition.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void PersistentPosition::LateUpdate() {
    if (_parent) transform().SetPosition(_parent->Position() + _offset);
}

void PersistentPosition::Register(engine::TypeRegistry& types) {
    types.Component<PersistentPosition>("PersistentPosition")
        .Field("_offset", &PersistentPosition::_offset)
        .Field("_parent", &PersistentPosition::_parent);
}

}  // namespace game
