#include "game/enemies/states/AbstractComputerAimState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerAnimatorNames.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

namespace {

// Rotations whose dot product reaches this lie less than about a twentieth of a degree apart.
constexpr float kSameRotation = 1.f - 1e-7f;

// Component-wise interpolation of two rotations along the shorter way, renormalised.
engine::quat LerpRotation(const engine::quat& from, engine::quat to, float t) {
    if (glm::dot(from, to) < 0.f) to = -to;
    return glm::normalize(glm::lerp(from, to, std::clamp(t, 0.f, 1.f)));
}

}  // namespace

void AbstractComputerAimState::Update() {
    AbstractComputerState::Update();
    isStanding = AnimatorPlays(ComputerAnimatorNames::StandState);
    Enemy().SetSetLaserPrecise(isStanding);
}

void AbstractComputerAimState::TurnTowardPlayer(float factor) const {
    engine::Transform& enemy = Enemy().transform();
    const engine::Transform* target = Player().AimTarget();
    const engine::vec3 aimPoint = target ? target->Position() : Player().transform().Position();
    const engine::vec3 toPlayer = engine::Flat(aimPoint - enemy.Position());
    if (glm::length(toPlayer) <= 0.f) return;
    const engine::quat current = enemy.Rotation();
    const engine::quat next =
        LerpRotation(current, engine::LookRotation(toPlayer), factor * engine::Time::DeltaTime());
    // Facing the player already: leave the pose (and the physics bodies under it) untouched.
    if (std::abs(glm::dot(current, next)) >= kSameRotation) return;
    enemy.SetRotation(next);
}

}  // namespace game
