/*
 * Passes a clip event named "OnFinish" on to the subscribers of Finish and returns false for other
 * names, leaving them unhandled.
 */
#include "game/interactables/EdgeHangAnimatorRelay.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

bool EdgeHangAnimatorRelay::OnAnimationEvent(std::string_view method, std::string_view /*argument*/) {
    if (method != "OnFinish") return false;
    OnFinish();
    return true;
}

void EdgeHangAnimatorRelay::Register(engine::TypeRegistry& types) {
    types.Component<EdgeHangAnimatorRelay>("EdgeHangAnimatorRelay");
}

}  // namespace game
