#include "game/interactables/EdgeHangAnimatorRelay.h"

namespace game {

bool EdgeHangAnimatorRelay::OnAnimationEvent(std::string_view method, std::string_view /*argument*/) {
    if (method != "OnFinish") return false;
    OnFinish();
    return true;
}

}  // namespace game
