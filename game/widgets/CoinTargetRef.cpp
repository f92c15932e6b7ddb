/*
 * Pairs a raw target pointer with a Ref to the engine object behind it, so Get can tell when that
 * object is gone.
 */
#include "game/widgets/CoinTargetRef.h"

#include "engine/scene/Object.h"
#include "game/economy/ICoinTarget.h"

namespace game {

CoinTargetRef::CoinTargetRef(ICoinTarget* target) : target(target) {
    // A target that isn't an engine::Object has no life to watch and is returned as it is;
    // tracksLife tells that case from a Ref that has become empty.
    if (auto* object = dynamic_cast<engine::Object*>(target)) {
        life = object;
        tracksLife = true;
    }
}

ICoinTarget* CoinTargetRef::Get() const {
    if (tracksLife && !life) return nullptr;
    return target;
}

}  // namespace game
