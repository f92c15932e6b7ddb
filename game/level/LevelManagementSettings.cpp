/*
 * Rebuilds the play order from its two sources while keeping the flags of entries already listed,
 * and holds the level override.
 */
#include "game/level/LevelManagementSettings.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/TypeRegistry.h"
#include "game/level/AbstractGeneratedLevel.h"
#include "game/level/AlphanumComparer.h"

namespace game {

std::string LevelManagementSettings::GeneratedLevelSceneName() const {
    return std::filesystem::path(generatedLevelScenePath).stem().string();
}

void LevelManagementSettings::SetOverrideLoadLevel(std::optional<LevelWrapper> level) {
    // Passing nullopt clears the level and the flag together, so the two cannot disagree.
    isOverrideLoadLevelSet = level.has_value();
    overrideLoadLevel = std::move(level);
}

void LevelManagementSettings::RegenerateOrderedLevels() {
    std::vector<LevelWrapper> levels;
    for (const std::string& path : sceneLevels) levels.emplace_back(path);
    for (const auto& generated : generatedLevels) {
        // Null and disabled entries are left out. The generated entries all share one host scene
        // name, so LevelName is what tells them apart.
        if (generated && generated->Enabled()) levels.emplace_back(generated, GeneratedLevelSceneName());
    }
    if (useAlphanumericOrdering) {
        // A stable sort keeps entries with equal names in insertion order, scene levels before
        // generated ones.
        std::stable_sort(levels.begin(), levels.end(), [](const LevelWrapper& a, const LevelWrapper& b) {
            return AlphanumComparer::Compare(a.LevelName(), b.LevelName()) < 0;
        });
    }
    for (LevelWrapper& level : levels) {
        const auto previous =
            std::find_if(orderedLevels.begin(), orderedLevels.end(), [&](const LevelWrapper& old) {
                // The kind is compared too, so a scene level and a generated level of the same
                // name do not take each other's flags. An entry without a match keeps its
                // defaults.
                return old.LevelName() == level.LevelName() &&
                       old.IsGeneratedLevel() == level.IsGeneratedLevel();
            });
        if (previous != orderedLevels.end()) level.CopySettingsFrom(*previous);
    }
    // Replaced last, because the search above still reads the old list.
    orderedLevels = std::move(levels);
}

void LevelManagementSettings::Register(engine::TypeRegistry& types) {
    types.Record<LevelManagementSettings>("LevelManagementSettings")
        .Field("levelSceneFolderPath", &LevelManagementSettings::levelSceneFolderPath)
        .Field("generatedLevelScenePath", &LevelManagementSettings::generatedLevelScenePath)
        .Field("sceneLevels", &LevelManagementSettings::sceneLevels)
        .Field("automaticallyRegenerateOrderedLevels",
               &LevelManagementSettings::automaticallyRegenerateOrderedLevels)
        .Field("useAlphanumericOrdering", &LevelManagementSettings::useAlphanumericOrdering)
        .Field("orderedLevels", &LevelManagementSettings::orderedLevels);
}

}  // namespace game
