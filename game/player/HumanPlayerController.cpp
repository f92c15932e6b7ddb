#include "game/player/HumanPlayerController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/AbstractLevel.h"

namespace game {

void HumanPlayerController::SetControl(bool value) {
    if (value && !hadControl) {
        firstControlPosition = transform().Position();
        hadControl = true;
    }
    hasControl = value;
}

void HumanPlayerController::RecordRevivePosition(const engine::vec3& position) {
    revivePositions.push_back(position);
}

engine::vec3 HumanPlayerController::GetAndPopRevivePosition() {
    if (revivePositions.empty()) return hadControl ? firstControlPosition : transform().Position();
    const engine::vec3 position = revivePositions.back();
    revivePositions.pop_back();
    return position;
}

void HumanPlayerController::Revive(const engine::vec3& position) {
    transform().SetPosition(position);
    isDead = false;
    Trigger("revive");
}

void HumanPlayerController::Die() {
    if (isDead || !hasControl) return;
    isDead = true;
    if (auto* level = gameObject().GetComponentInParent<AbstractLevel>()) level->FinishLevel(false);
}

void HumanPlayerController::PlayPunchAnimation() {
    Trigger("simplePunch");
}

void HumanPlayerController::PlayCheerAfterChestAnimation() {
    // One of the cheers "cheer2" to "cheer4".
    Trigger("cheer" + std::to_string(engine::Random::Range(2, 5)));
}

void HumanPlayerController::Trigger(std::string_view name) {
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) animator->SetTrigger(name);
}

}  // namespace game
