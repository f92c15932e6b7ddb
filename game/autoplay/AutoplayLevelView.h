#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

class ComputerPlayerController;
class CoverController;
class TriggerPlayerController;
class LevelController;

// What a player sees of the level in play at one moment: where the runner is, each guard and what
// his laser says, the covers and the finish gate. The bot decides from this alone.
struct AutoplayLevelView {
    struct Guard {
        engine::Ref<ComputerPlayerController> controller;
        engine::vec3 position{0.f};
        engine::vec3 forward{0.f, 0.f, 1.f};
        bool standing = true;
        // His laser is locked on the runner (it glows red): a shot is coming.
        bool aiming = false;
        // His laser is searching, or he sweeps his view.
        bool searching = false;
    };
    struct Cover {
        engine::Ref<CoverController> controller;
        engine::Bounds bounds;
    };

    engine::Ref<LevelController> level;
    engine::vec3 runner{0.f};
    bool runnerStanding = true;
    bool inControl = false;
    // Crouched behind a cover wall, and that wall's extent.
    bool inCover = false;
    engine::Bounds coverBounds;
    engine::vec3 gate{0.f};
    std::vector<Guard> guards;
    std::vector<Cover> covers;
    // A volume that starts a move when the runner enters it: an obstacle to pass or a thing to pick up.
    // A player runs into them on the way.
    struct Obstacle {
        engine::Ref<TriggerPlayerController> controller;
        engine::Ref<engine::BoxCollider> volume;
        engine::Bounds bounds;
        bool present = true;
    };
    std::vector<Obstacle> obstacles;
    // What the runner cannot run through (walls, crates, cover walls and their volumes), merged where
    // pieces touch, so a way round one is a way round all of it.
    std::vector<engine::Bounds> blockers;

    int StandingGuards() const;
};

}  // namespace game
