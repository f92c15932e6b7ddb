/*
 * Works out the player's world from two counters kept in DataModel, the world index and the wins
 * within that world, and from the world lengths and looks in Settings. Nothing is cached here, so
 * each query reads the current counters. Inject has to run before any other method.
 */
#include "game/worlds/WorldController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/di/Injector.h"
#include "engine/scene/Collections.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"

namespace game {

void WorldController::Inject(engine::Injector& in) {
    dataModel = &in.Resolve<DataModel>();
    settings = &in.Resolve<Settings>();
}

int WorldController::WorldIndex() const {
    return dataModel->WorldIndex();
}

int WorldController::LevelsCompletedSinceNewWorld() const {
    return dataModel->LevelsCompletedSinceNewWorld();
}

int WorldController::LevelsInCurrentWorld() const {
    if (settings->levelsPerWorld.empty()) throw std::logic_error("Settings.levelsPerWorld is empty");
    return engine::Collections::GetClamped(settings->levelsPerWorld, WorldIndex());
}

const WorldStylingModel& WorldController::CurrentWorldStyle() const {
    if (settings->worlds.empty()) throw std::logic_error("Settings.worlds is empty");
    return engine::Collections::GetLooped(settings->worlds, WorldIndex());
}

// Counts the level being played as won: with 3 levels in the world, it is true from 2 completed
// levels on.
bool WorldController::IsLastLevelOfWorld() const {
    return LevelsCompletedSinceNewWorld() + 1 >= LevelsInCurrentWorld();
}

void WorldController::IncreaseProgress() {
    dataModel->SetLevelsCompletedSinceNewWorld(LevelsCompletedSinceNewWorld() + 1);
    // The length must be read before the index moves on, since the next world may have a different
    // one.
    if (LevelsCompletedSinceNewWorld() < LevelsInCurrentWorld()) return;
    dataModel->SetLevelsCompletedSinceNewWorld(0);
    dataModel->SetWorldIndex(WorldIndex() + 1);
}

void WorldController::MoveToLevel(int levelIndex) {
    if (settings->levelsPerWorld.empty()) throw std::logic_error("Settings.levelsPerWorld is empty");
    int world = 0;
    int completed = std::max(levelIndex, 0);
    // Takes whole worlds off the front of the count. With lengths 3 and 5, index 7 leaves 4 in
    // world 1, and index 13 leaves 0 in world 3, because the last length repeats. A length of 0
    // would never lower the count, so it ends the loop.
    for (int length = engine::Collections::GetClamped(settings->levelsPerWorld, world);
         length > 0 && completed >= length;
         length = engine::Collections::GetClamped(settings->levelsPerWorld, world)) {
        completed -= length;
        ++world;
    }
    dataModel->SetWorldIndex(world);
    dataModel->SetLevelsCompletedSinceNewWorld(completed);
}

}  // namespace game
