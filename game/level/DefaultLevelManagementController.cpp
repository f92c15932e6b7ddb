/*
 * Decides which entry of the ordered level list is played now and which follows a win.
 * PeakLevelIndex does the choosing without changing anything; IncreaseLevel applies its answer to
 * the stored counters, and the enumerator uses it to look ahead with counters of its own. When an
 * override level is set, GetLevelAtIndex returns it whatever the index, and the counters change
 * only in memory.
 */
#include "game/level/DefaultLevelManagementController.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/level/LevelManagementSettings.h"

namespace game {

const std::vector<LevelWrapper>& DefaultLevelManagementController::OrderedLevels() const {
    return GetLevelManagementSettings().GetOrderedLevels();
}

int DefaultLevelManagementController::GetNextLevelIndex() {
    return PeakLevelIndex(LevelIndex() + 1, LevelProgression() + 1);
}

int DefaultLevelManagementController::PeakLevelIndex(int index, int levelProgression) const {
    const int count = Count();
    if (count == 0) return index;
    if (index >= count) index %= count;
    // Still within the first playthrough: every level is eligible.
    if (levelProgression < count) return index;
    const auto& levels = OrderedLevels();
    // Modulo is applied only past the end, so a negative index gets here unchanged and the search
    // has to start at 0.
    for (int i = std::max(index, 0); i < count; ++i) {
        if (levels[static_cast<size_t>(i)].EnabledOnSecondPlaythrough()) return i;
    }
    // With 5 entries, the last one is first reached at progression 5, which already searches.
    // Falling back to the index lets it be played even if it isn't enabled for later playthroughs.
    return index;
}

LevelWrapper DefaultLevelManagementController::GetLevelAtIndex(int index) {
    const auto& settings = GetLevelManagementSettings();
    if (IsOverrideLevelSet()) return *settings.OverrideLoadLevel();
    const int count = Count();
    if (count == 0) {
        engine::Log::Error(ClassName(),
                           "The ordered levels list is empty! Could not load level with index " +
                               std::to_string(index) +
                               ". Are the levels enabled, and was the level list built at least once?");
        throw std::out_of_range("the ordered levels list is empty");
    }
    if (index >= count) {
        engine::Log::Error(ClassName(), "Loading level with index " + std::to_string(index) +
                                            " is out of bounds of the ordered levels list (count = " +
                                            std::to_string(count) + ").\r\nResetting LevelIndex and saving.");
        // This also resets and saves the stored index, so the next load doesn't run into the same
        // error.
        SetLevelIndex(0);
        index = 0;
    }
    if (index < 0) throw std::out_of_range("level index " + std::to_string(index) + " is below 0");
    return OrderedLevels()[static_cast<size_t>(index)];
}

std::function<LevelWrapper()> DefaultLevelManagementController::GetLevelWrapperEnumeratorFromCurrent() {
    struct Cursor {
        bool started = false;
        int index = 0;
        int progression = 0;
    };
    // The cursor is shared, so copies of the returned function advance the same sequence. The
    // function also holds this controller's pointer and must not outlive it.
    auto cursor = std::make_shared<Cursor>();
    return [this, cursor] {
        if (!cursor->started) {
            *cursor = {true, LevelIndex(), LevelProgression()};
        } else {
            ++cursor->index;
            ++cursor->progression;
        }
        return OrderedLevels().at(static_cast<size_t>(PeakLevelIndex(cursor->index, cursor->progression)));
    };
}

void DefaultLevelManagementController::SetLevelIndex(int index) {
    const int count = Count();
    if (index >= count) {
        // Unlike the modulo in PeakLevelIndex, this goes straight to the start: with 5 entries, 7
        // becomes 0, not 2.
        index = 0;
    } else if (index < 0) {
        index = count - 1;
    }
    AbstractLevelManagementController::SetLevelIndex(index);
}

void DefaultLevelManagementController::IncreaseLevel() {
    const int progression = LevelProgression();
    const std::string from = std::to_string(progression);
    const std::string to = std::to_string(progression + 1);
    const auto& levels = OrderedLevels();
    // Guards the indexing below; the && in the condition stops before an index outside the list is
    // used.
    const bool inList = LevelIndex() >= 0 && LevelIndex() < Count();
    if (levels.empty()) {
        engine::Log::Info(ClassName(), "Increasing level progression from " + from + " -> " + to + ".");
    } else if (inList && levels[static_cast<size_t>(LevelIndex())].IsGeneratedLevel() &&
               levels[static_cast<size_t>(LevelIndex())].RepeatInfinitely()) {
        engine::Log::Info(ClassName(), "Level " + std::to_string(LevelIndex()) +
                                           " is set to repeat. Increasing level progression from " + from +
                                           " -> " + to + ".");
    } else {
        // Must be computed before the progression is stored below, because GetNextLevelIndex adds
        // 1 to the current progression itself.
        const int next = GetNextLevelIndex();
        if (IsOverrideLevelSet()) {
            engine::Log::Info(ClassName(),
                              "NOTE: level will stay the same because an override level is set.");
        }
        engine::Log::Info(ClassName(), "Increasing level from " + std::to_string(LevelIndex()) + " -> " +
                                           std::to_string(next) + ", level progression from " + from +
                                           " -> " + to + ".");
        SetLevelIndex(next);
    }
    // Every branch ends here, so the progression rises even when the index stays. SetLevelIndex
    // has saved at most the new index with the old progression, so the save below is what records
    // the new count.
    StoreLevelProgression(std::max(progression + 1, 1));
    if (!IsOverrideLevelSet()) OnSave();
}

}  // namespace game
