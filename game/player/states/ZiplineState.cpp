/*
 * Adds cable winding, a held pose and strikes to the shared animated pass.
 */
#include "game/player/states/ZiplineState.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/interactables/ZiplineController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"

namespace game {

engine::vec3 ZiplineState::EndVelocity() const {
    return Settings().ziplineEndVelocity;
}

void ZiplineState::Start() {
    AbstractAnimatedPassController* controller = AnimatedPassController();
    auto* zipline = dynamic_cast<ZiplineController*>(controller);
    // Only a controller of another type abandons the ride; a missing one is left to the base
    // class.
    if (controller && !zipline) {
        Abandon("a zipline ride started on '" + controller->gameObject().Name() + "', which is no zipline");
        return;
    }
    // Winding comes before the base start, so the pass begins from the boarding point instead of
    // the cable's top.
    if (zipline) zipline->WindTo(HumanPlayerController().transform().Position());
    AbstractAnimatedPassState::Start();
}

void ZiplineState::Update() {
    AbstractAnimatedPassState::Update();
    // Asked after the base update, so a ride that this update ended tries no strike.
    if (IsRiding()) HumanPlayerController().TryStartMeleeStateIfNeccessary();
}

void ZiplineState::Stop() {
    if (Animator()) Animator()->SetBool(PlayerAnimatorNames::Zipline, false);
    AbstractAnimatedPassState::Stop();
}

void ZiplineState::PlayPlayerAnimation() {
    if (Animator()) Animator()->SetBool(PlayerAnimatorNames::Zipline, true);
}

}  // namespace game
