/*
 * Builds level entries from a scene path or a generated level and settles which name each goes by.
 */
#include "game/level/LevelWrapper.h"

#include <filesystem>
#include <utility>

#include "engine/scene/TypeRegistry.h"
#include "game/level/AbstractGeneratedLevel.h"

namespace game {

// The path "scenes/Level12.json" gives the scene name "Level12". Members are initialised in
// declaration order, so sceneName must stay declared before scenePath, which moves the path away.
LevelWrapper::LevelWrapper(std::string path)
    : sceneName(std::filesystem::path(path).stem().string()),
      scenePath(std::move(path)),
      isConstructed(true) {}

LevelWrapper::LevelWrapper(std::shared_ptr<AbstractGeneratedLevel> level, std::string hostSceneName)
    : sceneName(std::move(hostSceneName)), isConstructed(true), generatedLevel(std::move(level)) {}

const std::string& LevelWrapper::LevelName() const {
    return generatedLevel ? generatedLevel->Name() : sceneName;
}

void LevelWrapper::CopySettingsFrom(const LevelWrapper& existingLevel) {
    enabledOnSecondPlaythrough = existingLevel.enabledOnSecondPlaythrough;
    repeatInfinitely = existingLevel.repeatInfinitely;
}

void LevelWrapper::Register(engine::TypeRegistry& types) {
    // The generated level and isConstructed are not registered, so an entry filled from content
    // counts as a scene level that code did not construct.
    types.Record<LevelWrapper>("LevelWrapper")
        .Field("enabledOnSecondPlaythrough", &LevelWrapper::enabledOnSecondPlaythrough)
        .Field("repeatInfinitely", &LevelWrapper::repeatInfinitely)
        .Field("sceneName", &LevelWrapper::sceneName)
        .Field("scenePath", &LevelWrapper::scenePath);
}

}  // namespace game
