/*
 * Lets a player inside the ladder's volume climb once he has steered upward for long enough. The
 * trigger callbacks record who is inside, and Update adds up his steering time and calls
 * TryClimbLadder when the delay is reached. Inject has to run before a player is tracked, because
 * Update uses the joystick, input and settings unchecked.
 */
#include "game/interactables/LadderView.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

engine::Transform& LadderView::Point() const {
    if (!point) throw std::logic_error("the ladder '" + gameObject().Name() + "' has no climbing 'point'");
    return *point;
}

HumanPlayerController* LadderView::PlayerController() const {
    return playerController.Get();
}

void LadderView::Inject(engine::Injector& injector) {
    joystickController = &injector.Resolve<IJoystickController>();
    inputController = &injector.Resolve<InputController>();
    settings = &injector.Resolve<Settings>();
}

void LadderView::OnCreate() {
    volume = GetComponent<engine::Collider>();
    if (volume) volume->SetIsTrigger(true);
    if (!volume) {
        engine::Log::Error("LadderView", "the ladder '" + gameObject().Name() +
                                             "' has no collider for its volume: the player cannot climb it");
    } else if (!point) {
        engine::Log::Error("LadderView", "the ladder '" + gameObject().Name() +
                                             "' has no climbing 'point': the player cannot climb it");
    }
}

void LadderView::Update() {
    if (!playerController || !IsComplete()) return;
    // Letting go of the joystick leaves the collected time as it is, whereas steering outside the
    // upward cone sets it back to 0.
    if (!inputController->IsTouching() || joystickController->Magnitude() <= 0.f) return;
    // With a delay of 0.5 s and frames of 0.25 s, the second upward frame reaches the delay.
    steeringIntoLadderTime = IsSteeringUp() ? steeringIntoLadderTime + engine::Time::DeltaTime() : 0.f;
    if (steeringIntoLadderTime < settings->ladderEnterDelay) return;
    // Cleared before the attempt, so if the player does not start climbing, the next attempt waits
    // the full delay again.
    steeringIntoLadderTime = 0.f;
    playerController->TryClimbLadder(*this);
}

bool LadderView::IsSteeringUp() const {
    const engine::vec2 direction = joystickController->Direction();
    const float length = glm::length(direction);
    if (length <= 0.f) return false;
    // Rounding can push the quotient just past 1, where acos has no result, hence the clamp. A
    // direction of (1, 1) gives about 0.707, which is 45 degrees from straight up.
    const float cosine = glm::clamp(direction.y / length, -1.f, 1.f);
    return glm::degrees(std::acos(cosine)) <= kMaxSteeringAngle;
}

void LadderView::OnTriggerEnter(engine::Collider& other) {
    HumanPlayerController* player = HumanFrom(other);
    if (!player) return;
    playerController = player;
    steeringIntoLadderTime = 0.f;
}

void LadderView::OnTriggerExit(engine::Collider& other) {
    HumanPlayerController* player = HumanFrom(other);
    // Another player leaving does not clear the one being tracked.
    if (!player || player != playerController.Get()) return;
    playerController = {};
    Exit();
}

HumanPlayerController* LadderView::HumanFrom(engine::Collider& other) {
    // The game:: prefix is needed because this class has a method called PlayerController, which
    // hides the class of that name here.
    return dynamic_cast<HumanPlayerController*>(game::PlayerController::GetFromCollider(&other));
}

void LadderView::Register(engine::TypeRegistry& types) {
    types.Component<LadderView>("LadderView").Field("point", &LadderView::point);
}

}  // namespace game
