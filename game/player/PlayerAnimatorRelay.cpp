/*
 * Turns animation events, which arrive as text, into calls of the matching relay members, handing
 * the argument on for OnMelee alone.
 */
#include "game/player/PlayerAnimatorRelay.h"

#include "engine/scene/TypeRegistry.h"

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
        // Tells the caller that the name was not handled here.
        return false;
    }
    return true;
}

void PlayerAnimatorRelay::Register(engine::TypeRegistry& types) {
    types.Component<PlayerAnimatorRelay>("PlayerAnimatorRelay");
}

}  // namespace game
