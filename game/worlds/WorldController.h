#pragma once

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace game {

class DataModel;
struct Settings;
struct WorldStylingModel;

// World progress: after a set number of won levels the player enters the next world. The world
// index and the levels won in the current world live in the player data; the looks and the world
// lengths in the settings (`worlds` used in a loop, `levelsPerWorld` with its last entry holding
// for every later world).
class WorldController : public engine::Component, public engine::Injectable {
  public:
    int WorldIndex() const;
    int LevelsCompletedSinceNewWorld() const;
    int LevelsInCurrentWorld() const;
    const WorldStylingModel& CurrentWorldStyle() const;
    // The next win completes the current world.
    bool IsLastLevelOfWorld() const;
    // Counts a won level; completing the world moves on to the next one.
    void IncreaseProgress();
    // The world counters as if every level of the list before this one had been won once (a run
    // started at a chosen level plays it in its own world).
    void MoveToLevel(int levelIndex);

    void Inject(engine::Injector& injector) override;

  private:
    DataModel* dataModel = nullptr;
    const Settings* settings = nullptr;
};

}  // namespace game
