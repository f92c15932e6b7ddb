#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/level/AbstractLevel.h"
#include "game/level/LevelWrapper.h"

namespace engine {
class Container;
class PreferencesStore;
}  // namespace engine

namespace game {

class AbstractProgressionHandler;
struct LevelManagementSettings;

// A level that did not load: no such scene, no level root in it, or two of them.
class LevelLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The level counters and the loading of level scenes. The level index is the entry of the ordered
// list to play now; the level progression counts every level the player has reached (from 1, never
// below). Both are saved the moment they change, under "Level Index" and "Level Progression".
//
// A load brings the level's scene in beside the main scene, as a child context of the main
// scene's container with the load's identity bound for the level root (its unique instance id, its
// name, index and progression), then finds that root. Which entry comes next is the subclass's
// choice (DefaultLevelManagementController).
class AbstractLevelManagementController : public engine::Component, public engine::Injectable {
  public:
    static constexpr std::string_view LevelIndexKey = "Level Index";
    static constexpr std::string_view LevelProgressionKey = "Level Progression";
    static constexpr std::string_view AssetMenu = "Level Management";

    using LoadedCallback = std::function<void(AbstractLevel&)>;
    using FailedCallback = std::function<void(std::exception_ptr)>;

    int LevelIndex() const { return levelIndex; }
    // The entry of the list this run was started at (--level); none without one or under an
    // override level.
    std::optional<int> StartLevelIndex() const;
    // The setter is SetLevelIndex (the subclass decides how an index outside the list wraps).
    int LevelProgression() const { return levelProgression; }
    // Stores max(value, 1) and saves.
    void SetLevelProgression(int value);

    const LevelManagementSettings& GetLevelManagementSettings() const { return *levelManagementSettings; }
    std::vector<AbstractLevel*> LoadedLevels() const;
    // The first loaded level; an error when none is loaded.
    AbstractLevel& FirstLoadedLevel() const;
    template <typename T>
    T& GetLoadedLevel(size_t index) const {
        auto levels = LoadedLevels();
        T* level = index < levels.size() ? dynamic_cast<T*>(levels[index]) : nullptr;
        if (!level) throw std::out_of_range("no loaded level of the asked type at " + std::to_string(index));
        return *level;
    }

    void TriggerProgressionEvent(AbstractLevel& level, int status);

    // Callback forms: start the load task on this component. A failed load is logged and the
    // callback is not called.
    void LoadCurrentLevel(LoadedCallback callback);
    void LoadLevel(int index, LoadedCallback callback);
    void LoadLevel(const LevelWrapper& levelWrapper, LoadedCallback callback);

    // Promise forms: resolve with the level as a T, reject when the load fails or the level is of
    // another type.
    template <typename T>
    engine::Promise<T*> LoadCurrentLevel() {
        return LoadLevel<T>(levelIndex);
    }
    template <typename T>
    engine::Promise<T*> LoadLevel(int index);
    template <typename T>
    engine::Promise<T*> LoadLevel(const LevelWrapper& levelWrapper);

    // Resolves when the scene holding the level has unloaded.
    engine::Promise<> UnloadLevel(AbstractLevel& level);
    // Unloads every loaded level, one after the other.
    engine::Promise<> UnloadAllLevels();

    void Save();
    // Back to index 0 and progression 1, saved at once.
    void Clear();

    virtual LevelWrapper GetLevelAtIndex(int index) = 0;
    // An endless sequence: each call returns the next of the entries that the coming wins would
    // play, starting with the current one. The counters are read at the first call.
    virtual std::function<LevelWrapper()> GetLevelWrapperEnumeratorFromCurrent() = 0;
    virtual void OnSave();
    virtual void SetLevelIndex(int index);
    // Advances the counters after a won level.
    virtual void IncreaseLevel() = 0;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnDestroy() override;

  protected:
    bool IsOverrideLevelSet() const { return isOverrideLevelSet; }
    void StoreLevelIndex(int index) { levelIndex = index; }
    void StoreLevelProgression(int value) { levelProgression = value; }
    engine::PreferencesStore& Preferences() const { return *preferences; }
    // The class name that log lines carry.
    virtual std::string_view ClassName() const = 0;

  private:
    void StartLoad(LevelWrapper levelWrapper, LoadedCallback onLoaded, FailedCallback onFailed);
    engine::Task LoadLevelTask(LevelWrapper levelWrapper, LoadedCallback onLoaded, FailedCallback onFailed);
    std::string NewLevelId(const LevelWrapper& levelWrapper);
    AbstractLevel& FindLoadedLevel(const std::string& levelId) const;

    engine::Container* container = nullptr;
    const LevelManagementSettings* levelManagementSettings = nullptr;
    AbstractProgressionHandler* abstractProgressionHandler = nullptr;
    engine::PreferencesStore* preferences = nullptr;
    std::vector<engine::Ref<AbstractLevel>> loadedLevels;
    std::vector<std::string> idsInUse;
    int levelIndex = 0;
    int levelProgression = 1;
    bool isOverrideLevelSet = false;
};

template <typename T>
engine::Promise<T*> AbstractLevelManagementController::LoadLevel(int index) {
    try {
        return LoadLevel<T>(GetLevelAtIndex(index));
    } catch (...) {
        return engine::Promise<T*>::Rejected(std::current_exception());
    }
}

template <typename T>
engine::Promise<T*> AbstractLevelManagementController::LoadLevel(const LevelWrapper& levelWrapper) {
    engine::Promise<T*> promise;
    StartLoad(
        levelWrapper,
        [promise](AbstractLevel& level) mutable {
            T* typed = dynamic_cast<T*>(&level);
            if (!typed) {
                promise.Reject(
                    LevelLoadError("level " + level.LevelInstanceId() + " is not of the expected type"));
                return;
            }
            promise.Resolve(typed);
        },
        [promise](std::exception_ptr error) mutable { promise.Reject(std::move(error)); });
    return promise;
}

}  // namespace game
