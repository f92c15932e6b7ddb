#include "game/player/PlayerAnimatorRelay.h"

namespace game {

bool PlayerAnimatorRelay::OnAnimationEvent(std::string_view method, std::string_view argument) {
    if (method == "OnMelee") {
        OnMelee(std::string(argument));
    } else if (method == "OnSlomo") {
        OnSlomo();
    } else if (method == "OnStep") {
        OnStep();
    } else if (method == "OnThrow") {
        OnThrow();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
