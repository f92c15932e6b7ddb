/*
 * Gives the joystick control of the player for the life of one move state. Start enables the
 * mover, Update adds the search for a melee target to the animator update, and Stop disables the
 * mover and destroys the objects made for this activation, so a stopped instance must not be
 * started again.
 */
#include "game/player/states/AbstractMoveState.h"

#include "engine/animation/Animator.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/input/IMoveScreen.h"
#include "game/input/InputController.h"
#include "game/input/JoystickPlayerController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void AbstractMoveState::Inject(engine::Injector& injector) {
    AbstractPlayerState::Inject(injector);
    joystickPlayerController = &injector.Resolve<game::JoystickPlayerController>();
    moveScreen = injector.TryResolve<IMoveScreen>();
    humanPlayerController = &injector.Resolve<game::HumanPlayerController>();
    diContainer = &injector.GetContainer();
}

void AbstractMoveState::Start() {
    joystickPlayerController->SetHasControl(true);
    // Flattening drops the height, so a tilted body still gives a heading on the ground.
    joystickPlayerController->SetLastDirection(engine::Flat(Rigidbody().transform().Forward()));
    if (moveScreen) moveScreen->ShowMoveScreen().Done();
}

void AbstractMoveState::Update() {
    AbstractPlayerState::Update();
    humanPlayerController->TryStartMeleeStateIfNeccessary();
}

void AbstractMoveState::Stop() {
    if (Animator()) Animator()->SetBool(PlayerAnimatorNames::Jump, false);
    joystickPlayerController->SetHasControl(false);
    engine::Runtime& runtime = *engine::Runtime::Current();
    // The touch tracker may be absent, so it is looked up first; the mover is required and goes
    // last, after its final use above.
    if (auto* input = diContainer->TryResolve<InputController>()) runtime.Destroy(input->gameObject());
    runtime.Destroy(joystickPlayerController->gameObject());
}

}  // namespace game
