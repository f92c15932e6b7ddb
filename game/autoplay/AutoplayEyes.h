#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/autoplay/AutoplayLevelView.h"

namespace engine {
class SceneManager;
}

namespace game {

class FinishController;
class TriggerPlayerController;

// Looks at the level in play the way a player looks at the screen: the runner, the guards and their
// lasers, the covers and the gate. The level's objects are gathered once, when a level comes into play;
// each frame only reads where they are and what they show.
class AutoplayEyes {
  public:
    // Boxes this long along the track are its side rails.
    static constexpr float kRailLength = 15.f;
    // Pieces this close together count as one thing to go round.
    static constexpr float kTouchDistance = 1.2f;

    explicit AutoplayEyes(engine::SceneManager& scenes) : scenes_(scenes) {}

    // The view of `level`, refreshed in place (no allocation once the level has been seen).
    const AutoplayLevelView& Look(LevelController& level);

  private:
    void Gather(LevelController& level);
    void MergeBlockers();

    engine::SceneManager& scenes_;
    AutoplayLevelView view_;
    engine::Ref<FinishController> gate_;
    // The level's standing walls and boxes, read when the level comes into play.
    std::vector<engine::Bounds> walls_;
};

}  // namespace game
