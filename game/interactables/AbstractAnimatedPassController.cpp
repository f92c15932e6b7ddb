/*
 * Holds what animated obstacles share: a check for missing parts when the obstacle is created, and
 * the signal that its move is over. The signal starts as an animation event named "OnFinish" or as
 * a direct OnFinish call, and both raise Finish. An incomplete obstacle is only logged, not
 * disabled.
 */
#include "game/interactables/AbstractAnimatedPassController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

std::string AbstractAnimatedPassController::MissingPart() const {
    return point ? std::string() : std::string("an anchor 'point'");
}

void AbstractAnimatedPassController::OnFinish() {
    Finish();
}

bool AbstractAnimatedPassController::OnAnimationEvent(std::string_view method,
                                                      std::string_view /*argument*/) {
    // False tells the caller that the event was not handled here.
    if (method != "OnFinish") return false;
    OnFinish();
    return true;
}

// An incomplete obstacle is reported with the level; the runner then simply runs on past it.
void AbstractAnimatedPassController::OnCreate() {
    TriggerPlayerController::OnCreate();
    const std::string missing = MissingPart();
    if (missing.empty()) return;
    engine::Log::Error(TypeName(), "the " + std::string(MoveName()) + " '" + gameObject().Name() +
                                       "' has no " + missing + ": the runner cannot pass it with the move");
}

std::string AbstractAnimatedPassController::MissingAnimatorPart(const engine::Animator* animator) const {
    // The qualified call skips virtual dispatch: a subclass whose MissingPart calls this helper
    // would otherwise recurse without end.
    std::string missing = AbstractAnimatedPassController::MissingPart();
    if (!missing.empty()) return missing;
    if (!animator) return "an Animator on its own object";
    if (!animator->Controller()) return "animator controller";
    return {};
}

void AbstractAnimatedPassController::FireTrigger(engine::Animator* animator, std::string_view trigger) {
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace game
