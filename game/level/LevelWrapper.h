#pragma once

#include <memory>
#include <string>

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractGeneratedLevel;

// One entry of the ordered level list: the scene to load and how the entry behaves once the list
// has been played through. Content authors entries by scene name; code builds them from a scene
// path or from a generated level.
class LevelWrapper {
  public:
    static void Register(engine::TypeRegistry& types);

    // An entry as content reads it (not built by code).
    LevelWrapper() = default;
    // A scene level: the scene name is the path's file name without its extension.
    explicit LevelWrapper(std::string scenePath);
    // A generated level hosted by the scene `sceneName`.
    LevelWrapper(std::shared_ptr<AbstractGeneratedLevel> generatedLevel, std::string sceneName);

    // Authored.
    // The level may be chosen again after the whole list has been played once.
    bool enabledOnSecondPlaythrough = true;
    // For a generated level: winning it keeps the level index where it is.
    bool repeatInfinitely = false;
    std::string sceneName;
    std::string scenePath;

    bool IsGeneratedLevel() const { return generatedLevel != nullptr; }
    bool IsSceneLevel() const { return !IsGeneratedLevel(); }
    // The generated level's name for a generated level, else the scene name.
    const std::string& LevelName() const;
    const std::string& SceneName() const { return sceneName; }
    const std::string& ScenePath() const { return scenePath; }
    const std::shared_ptr<AbstractGeneratedLevel>& GeneratedLevel() const { return generatedLevel; }
    bool IsConstructed() const { return isConstructed; }
    bool EnabledOnSecondPlaythrough() const { return enabledOnSecondPlaythrough; }
    void SetEnabledOnSecondPlaythrough(bool value) { enabledOnSecondPlaythrough = value; }
    bool RepeatInfinitely() const { return repeatInfinitely; }
    void SetRepeatInfinitely(bool value) { repeatInfinitely = value; }

    // Takes the two playthrough flags of an earlier entry of the same level, so a rebuilt list
    // keeps what the designer set.
    void CopySettingsFrom(const LevelWrapper& existingLevel);

  private:
    bool isConstructed = false;
    std::shared_ptr<AbstractGeneratedLevel> generatedLevel;
};

}  // namespace game
