/*
 * Ties each content name to its member; members may be renamed freely, but the strings must keep
 * matching existing content.
 */
#include "game/feedback/HapticLoopModel.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void HapticLoopModel::Register(engine::TypeRegistry& types) {
    types.Record<HapticLoopModel>("HapticLoopModel")
        .Field("HapticType", &HapticLoopModel::hapticType)
        .Field("Interval", &HapticLoopModel::interval)
        .Field("ScaledTime", &HapticLoopModel::scaledTime);
}

}  // namespace game
