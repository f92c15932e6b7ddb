/*
 * Samples the player's position on a timer into a list used as a stack, and takes revive positions
 * off its end. Safety is judged at the time of the revive, against where the enemies are then, not
 * when a position is recorded.
 */
#include "game/player/HumanPlayerTrackController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

void HumanPlayerTrackController::Inject(engine::Injector& injector) {
    humanPlayerController = &injector.Resolve<HumanPlayerController>();
    settings = &injector.Resolve<Settings>();
    levelController = &injector.Resolve<LevelController>();
    // Room for the track of a long stay on a level, so recording it allocates nothing in play.
    constexpr float kTrackedSeconds = 600.f;
    // An interval of 0.5 reserves 1200 entries; the floor of 0.1 avoids a division by zero and
    // caps the reserve at about 6000.
    positions.reserve(static_cast<size_t>(kTrackedSeconds / std::max(settings->playerTrackInterval, 0.1f)));
}

void HumanPlayerTrackController::Update() {
    time += engine::Time::DeltaTime();
    if (time < settings->playerTrackInterval) return;
    if (!humanPlayerController->IsDead() && humanPlayerController->IsGrounded()) {
        positions.push_back(humanPlayerController->transform().Position());
    }
    // Also reset when the player was dead or airborne, so a missed sample waits a whole interval
    // for the next try.
    time = 0.f;
}

std::optional<engine::vec3> HumanPlayerTrackController::GetRespawnPosition() {
    while (!positions.empty()) {
        const engine::vec3 position = positions.back();
        positions.pop_back();
        // The emptiness test comes after the pop, so the last position left is returned even if
        // unsafe. With A, B, C recorded and only C unsafe, C is dropped, B is returned and A stays
        // for a later revive.
        if (!IsUnsafe(position) || positions.empty()) return position;
    }
    return std::nullopt;
}

bool HumanPlayerTrackController::IsUnsafe(const engine::vec3& position) const {
    for (const ComputerPlayerController* enemy : levelController->ComputerPlayerControllers()) {
        if (!enemy || enemy->IsDead()) continue;
        const float distance = glm::distance(enemy->transform().Position(), position);
        if (distance <= settings->computerSightDistance + 1.f && enemy->IsPointInViewArea(position))
            return true;
        if (distance <= settings->playerTrackMinDistanceToEnemy) return true;
        // This holds at any distance, so one searching enemy makes every position unsafe and the
        // revive falls back to the oldest.
        if (enemy->IsLookingForPlayer()) return true;
    }
    return false;
}

void HumanPlayerTrackController::Register(engine::TypeRegistry& types) {
    types.Component<HumanPlayerTrackController>("HumanPlayerTrackController");
}

}  // namespace game
