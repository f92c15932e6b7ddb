#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelWrapper.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractGeneratedLevel;

// The authored level list (content/settings/LevelManagementSettings.json). The running game reads
// only `orderedLevels`; the other lists describe where the entries came from.
struct LevelManagementSettings {
    static void Register(engine::TypeRegistry& types);

    // Content folder whose scenes are the scene levels.
    std::string levelSceneFolderPath = "scenes";
    // Scene that hosts generated levels.
    std::string generatedLevelScenePath;
    // Scene paths found in the folder (display only).
    std::vector<std::string> sceneLevels;
    std::vector<std::shared_ptr<AbstractGeneratedLevel>> generatedLevels;
    bool automaticallyRegenerateOrderedLevels = true;
    // Sort the list in natural order (AlphanumComparer) when it is rebuilt.
    bool useAlphanumericOrdering = true;
    // The play order.
    std::vector<LevelWrapper> orderedLevels;

    const std::string& LevelSceneFolderPath() const { return levelSceneFolderPath; }
    // The generated-level host scene's file name without its extension.
    std::string GeneratedLevelSceneName() const;
    const std::vector<std::string>& SceneLevels() const { return sceneLevels; }
    void SetSceneLevels(std::vector<std::string> levels) { sceneLevels = std::move(levels); }
    const std::vector<std::shared_ptr<AbstractGeneratedLevel>>& GeneratedLevels() const {
        return generatedLevels;
    }
    void SetGeneratedLevels(std::vector<std::shared_ptr<AbstractGeneratedLevel>> levels) {
        generatedLevels = std::move(levels);
    }
    const std::vector<LevelWrapper>& OrderedLevels() const { return orderedLevels; }
    void SetOrderedLevels(std::vector<LevelWrapper> levels) { orderedLevels = std::move(levels); }
    const std::vector<LevelWrapper>& GetOrderedLevels() const { return orderedLevels; }
    bool AutomaticallyRegenerateOrderedLevels() const { return automaticallyRegenerateOrderedLevels; }
    bool UseAlphanumericOrdering() const { return useAlphanumericOrdering; }

    // A development override: the level to load in place of the indexed one. While one is set the
    // level counters are not saved, so trying a level leaves the player's progress alone.
    const std::optional<LevelWrapper>& OverrideLoadLevel() const { return overrideLoadLevel; }
    void SetOverrideLoadLevel(std::optional<LevelWrapper> level);
    bool IsOverrideLoadLevelSet() const { return isOverrideLoadLevelSet; }

    // Where the run starts when it is asked to start at a level of the list (`--level`); the level
    // counters move there once, when the level manager starts.
    const std::optional<int>& StartLevelIndex() const { return startLevelIndex; }
    void SetStartLevelIndex(std::optional<int> index) { startLevelIndex = index; }

    // Rebuilds `orderedLevels` from `sceneLevels` and the enabled generated levels, in natural
    // order when `useAlphanumericOrdering` is set; each entry keeps the flags of the entry of the
    // same level it replaces.
    void RegenerateOrderedLevels();

  private:
    std::optional<LevelWrapper> overrideLoadLevel;
    bool isOverrideLoadLevelSet = false;
    std::optional<int> startLevelIndex;
};

}  // namespace game
