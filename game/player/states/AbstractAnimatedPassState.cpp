/*
 * Carries the runner along an obstacle's moving anchor until the obstacle reports its end. Start
 * checks the obstacle, stores the runner's offset in the anchor's axes and starts the move;
 * LateUpdate then places him from that offset, while FixedUpdate holds his velocity at zero. The
 * finish event and Abandon both just raise a flag, and the next LateUpdate hands him back to
 * running. The obstacle has to be set before Start.
 */
#include "game/player/states/AbstractAnimatedPassState.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/interactables/AbstractAnimatedPassController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

game::AbstractAnimatedPassController* AbstractAnimatedPassState::AnimatedPassController() const {
    return animatedPassController.Get();
}

void AbstractAnimatedPassState::SetAnimatedPassController(game::AbstractAnimatedPassController* controller) {
    animatedPassController = controller;
}

engine::vec3 AbstractAnimatedPassState::EndVelocity() const {
    return Settings().vaultEndVelocity;
}

void AbstractAnimatedPassState::Inject(engine::Injector& injector) {
    animator = injector.TryResolve<engine::Animator>();
    rigidbody = &injector.Resolve<engine::Rigidbody>();
    settings = &injector.Resolve<game::Settings>();
    humanPlayerController = &injector.Resolve<game::HumanPlayerController>();
}

void AbstractAnimatedPassState::Start() {
    game::AbstractAnimatedPassController* controller = AnimatedPassController();
    if (!controller) {
        Abandon("a pass started without its obstacle");
        return;
    }
    const std::string missing = controller->MissingPart();
    if (!missing.empty()) {
        Abandon("the " + std::string(controller->MoveName()) + " '" + controller->gameObject().Name() +
                "' has no " + missing + "; the runner runs on");
        return;
    }
    anchor = controller->Point();
    PlayPlayerAnimation();
    // With an unrotated, unscaled anchor at (0, 0, 10) and the runner at (0.5, 0, 8), the offset
    // is (0.5, 0, -2). The default axes pull just x to zero, so he ends up riding at (0, 0, -2).
    pos = anchor->InverseTransformPoint(rigidbody->Position());
    const engine::vec3 heading = engine::Flat(anchor->Forward());
    // An anchor pointing straight up or down has no heading on the ground, so the runner keeps his
    // rotation.
    if (glm::length(heading) > 0.f) {
        engine::RigidbodyTweens::Rotate(*rigidbody, engine::LookRotation(heading), kAlignDuration);
    }
    if (LerpX()) LerpAxis(0);
    if (LerpY()) LerpAxis(1);
    if (LerpZ()) LerpAxis(2);
    isPlaying = true;
    // Subscribed before Play so that an end reported during that call is not missed.
    finishSubscription = controller->Finish.Subscribe([this] { OnPassFinish(); });
    controller->Play();
}

// The offset's component on one axis shrinks to zero; the tween goes with the player's body.
void AbstractAnimatedPassState::LerpAxis(int axis) {
    lerps.push_back(engine::Tween::To([this, axis] { return pos[axis]; },
                                      [this, axis](float value) { pos[axis] = value; }, 0.f, kAlignDuration)
                        .SetTarget(*rigidbody));
}

void AbstractAnimatedPassState::Update() {
    if (!isPlaying || finish) return;
    elapsed += engine::Time::DeltaTime();
    // The anchor belongs to the obstacle and can vanish with it; without this check the runner
    // would hang in place until the time limit.
    if (!anchor) {
        Abandon("the obstacle went away during the move");
        return;
    }
    if (elapsed > kMaxPassDuration) {
        Abandon("the obstacle '" + AnimatedPassController()->gameObject().Name() +
                "' never reported the end of its move (no \"OnFinish\" event?); the runner is let go");
    }
}

// The anchor carries the runner: nothing may build up a fall or a push against it meanwhile.
void AbstractAnimatedPassState::FixedUpdate() {
    if (isPlaying && !finish) rigidbody->SetVelocity(engine::vec3(0.f));
}

void AbstractAnimatedPassState::LateUpdate() {
    if (!isPlaying) return;
    if (finish) {
        // Cleared before the hand-over, so later late updates of this state neither move the
        // runner nor ask for the move state again.
        isPlaying = false;
        HumanPlayerController().TryStartMoveState();
        return;
    }
    if (anchor) HumanPlayerController().transform().SetPosition(anchor->TransformPoint(pos));
}

void AbstractAnimatedPassState::Stop() {
    Unsubscribe();
    for (engine::Tween& lerp : lerps) lerp.Kill();
}

void AbstractAnimatedPassState::OnPassFinish() {
    Unsubscribe();
    // The velocity survives because FixedUpdate stops zeroing it once finish is set. If the anchor
    // is gone, the body keeps the velocity it has.
    if (anchor) rigidbody->SetVelocity(anchor->TransformDirection(EndVelocity()));
    finish = true;
}

void AbstractAnimatedPassState::Abandon(const std::string& why) {
    engine::Log::Error("AbstractAnimatedPassState", why);
    Unsubscribe();
    // Set even when Start gave up before the move began: LateUpdate returns early unless isPlaying
    // is true, and the runner would stay stuck in this state.
    isPlaying = true;
    finish = true;
}

// May be called repeatedly, as finishing, abandoning and stopping all come through here; a token
// of 0 means there is no subscription. The obstacle is checked because it may already be gone.
void AbstractAnimatedPassState::Unsubscribe() {
    if (finishSubscription != 0 && animatedPassController) {
        animatedPassController->Finish.Unsubscribe(finishSubscription);
    }
    finishSubscription = 0;
}

}  // namespace game
