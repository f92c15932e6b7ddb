/*
 * Keeps the two saved level counters and loads and unloads level scenes. Load calls go through
 * StartLoad into LoadLevelTask, which reserves a unique id, binds it with the counters into the
 * new scene's container, waits, and finds the level root by that id. Found roots are kept in
 * loadedLevels until UnloadLevel removes them. Inject must run before OnCreate, which reads the
 * settings and preferences and fixes the override flag; while that flag is set, nothing here
 * writes to the preferences.
 */
#include "game/level/AbstractLevelManagementController.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PreferencesStore.h"
#include "game/level/AbstractGeneratedLevel.h"
#include "game/level/LevelManagementSettings.h"
#include "game/publisher/AbstractProgressionHandler.h"

namespace game {

namespace {

// Far past any real progress, and far enough below the int limit that "next level" arithmetic on a
// hand-edited save cannot overflow.
constexpr int kMostLevels = 1'000'000'000;

// The engine's time since start in the shortest form that reads back as the same number.
std::string FormatTime(float seconds) {
    char text[32];
    const auto result = engine::FloatToChars(text, text + sizeof text, seconds);
    // No terminator is written into the buffer, so the string's end comes from result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace

void AbstractLevelManagementController::Inject(engine::Injector& in) {
    container = &in.GetContainer();
    levelManagementSettings = &in.Resolve<LevelManagementSettings>();
    abstractProgressionHandler = &in.Resolve<AbstractProgressionHandler>();
    preferences = &in.Resolve<engine::PreferencesStore>();
    abstractProgressionHandler->SetLevelManagementController(this);
}

void AbstractLevelManagementController::OnCreate() {
    isOverrideLevelSet = levelManagementSettings->IsOverrideLoadLevelSet();
    if (isOverrideLevelSet) {
        engine::Log::Info(ClassName(), "An override level (\"" +
                                           levelManagementSettings->OverrideLoadLevel()->LevelName() +
                                           "\") is set and will be loaded.");
    }
    // A save can be edited to hold anything: a negative index would never load a level. An index past
    // the end of the list is repaired when the level loads.
    levelIndex = std::clamp(preferences->GetInt(LevelIndexKey, 0), 0, kMostLevels);
    // Progression counts from 1, so a missing entry reads as 1 and a saved 0 or negative value is
    // raised to 1.
    levelProgression = std::clamp(preferences->GetInt(LevelProgressionKey, 1), 1, kMostLevels);
    if (const auto start = levelManagementSettings->StartLevelIndex(); start && !isOverrideLevelSet) {
        // The counters read as if the levels before it had been played once.
        levelIndex = *start;
        // Starting at index 4 with a saved progression of 1 gives 5, while a saved 9 stays 9: the
        // start level never lowers the progression.
        levelProgression = std::max(levelProgression, *start + 1);
        OnSave();
    }
}

void AbstractLevelManagementController::OnDestroy() {
    if (!isOverrideLevelSet) OnSave();
}

void AbstractLevelManagementController::SetLevelProgression(int value) {
    levelProgression = std::max(value, 1);
    if (!isOverrideLevelSet) OnSave();
}

std::vector<AbstractLevel*> AbstractLevelManagementController::LoadedLevels() const {
    std::vector<AbstractLevel*> levels;
    // Entries whose level has been destroyed stay in the list until the next UnloadLevel, so they
    // are skipped here. The result keeps the order in which loads finished.
    for (const auto& level : loadedLevels) {
        if (level) levels.push_back(level.Get());
    }
    return levels;
}

AbstractLevel& AbstractLevelManagementController::FirstLoadedLevel() const {
    const auto levels = LoadedLevels();
    if (levels.empty()) throw std::out_of_range("no level is loaded");
    return *levels.front();
}

void AbstractLevelManagementController::TriggerProgressionEvent(AbstractLevel& level, int status) {
    abstractProgressionHandler->OnLevelProgression(level, status);
}

void AbstractLevelManagementController::LoadCurrentLevel(LoadedCallback callback) {
    // The stored index may lie past the end of the list; GetLevelAtIndex deals with that on the
    // way.
    LoadLevel(levelIndex, std::move(callback));
}

void AbstractLevelManagementController::LoadLevel(int index, LoadedCallback callback) {
    // GetLevelAtIndex can throw, for example on an empty list. Callers of the callback form get a
    // log line instead of the exception.
    try {
        LoadLevel(GetLevelAtIndex(index), std::move(callback));
    } catch (const std::exception& e) {
        engine::Log::Error(ClassName(), e.what());
    }
}

void AbstractLevelManagementController::LoadLevel(const LevelWrapper& levelWrapper, LoadedCallback callback) {
    // The name is copied into a string because the failure callback can run long after this call
    // has returned.
    const std::string owner(ClassName());
    StartLoad(levelWrapper, std::move(callback), [owner](std::exception_ptr error) {
        engine::Log::Error(owner, engine::PromiseRejections::Describe(error));
    });
}

void AbstractLevelManagementController::StartLoad(LevelWrapper levelWrapper, LoadedCallback onLoaded,
                                                  FailedCallback onFailed) {
    StartTask(LoadLevelTask(std::move(levelWrapper), std::move(onLoaded), std::move(onFailed)));
}

// Builds the id that ties a load to its level root. If "Forest" is loaded twice at time 12.5, the
// ids are "Forest 12.5" and "Forest 12.5 (2)"; the loop counts up until the id is free among the
// loads still running.
std::string AbstractLevelManagementController::NewLevelId(const LevelWrapper& levelWrapper) {
    const std::string base = levelWrapper.LevelName() + " " + FormatTime(engine::Time::Now());
    // Two loads of one level in the same frame would share the time: tell them apart.
    std::string id = base;
    for (int n = 2; std::find(idsInUse.begin(), idsInUse.end(), id) != idsInUse.end(); ++n) {
        id = base + " (" + std::to_string(n) + ")";
    }
    idsInUse.push_back(id);
    return id;
}

// The parameters are taken by value so that they live in the coroutine's frame; references to the
// caller's arguments could dangle after the co_await.
engine::Task AbstractLevelManagementController::LoadLevelTask(LevelWrapper levelWrapper,
                                                              LoadedCallback onLoaded,
                                                              FailedCallback onFailed) {
    const std::string levelId = NewLevelId(levelWrapper);
    engine::Log::Info(ClassName(), "Loading level " + levelWrapper.LevelName() + " (scene name = \"" +
                                       levelWrapper.SceneName() + "\"). Assigned name in scene = \"" +
                                       levelId + "\".");
    // The level is given the controller's counters as they stand here, before the wait, so a
    // change made while the scene loads doesn't reach it.
    const int index = levelIndex;
    const int progression = levelProgression;
    auto generated = levelWrapper.GeneratedLevel();
    engine::SceneLoader loader(container);
    auto operation = loader.LoadSceneAsync(
        levelWrapper.SceneName(), engine::LoadSceneMode::Additive,
        [levelId, name = levelWrapper.LevelName(), index, progression, generated](engine::Container& level) {
            level.Bind<std::string>().WithId("Id").FromValue(levelId);
            level.Bind<std::string>().WithId("Name").FromValue(name);
            level.Bind<int>().WithId("LevelIndex").FromValue(index);
            level.Bind<int>().WithId("LevelProgression").FromValue(progression);
            // Bound only when the wrapper carries a generated level, so code in other level scenes
            // can't count on finding it.
            if (generated) level.Bind<AbstractGeneratedLevel>().FromInstance(generated);
        });
    // A named wait: a temporary holding a capture would not outlive the suspension safely.
    engine::WaitUntil loaded{[operation] { return operation->IsDone(); }};
    co_await loaded;
    // Released before the failure check, so that a failed load gives its id back too.
    std::erase(idsInUse, levelId);
    if (operation->Failed()) {
        onFailed(std::make_exception_ptr(
            LevelLoadError("Level scene \"" + levelWrapper.SceneName() +
                           "\" did not load: " + engine::FormatErrors(operation->Errors()))));
        co_return;
    }
    AbstractLevel* found = nullptr;
    // A missing or doubled level root must reach onFailed, not escape from the task. onLoaded is
    // called outside this block, so an exception thrown by the callback isn't reported as a failed
    // load.
    try {
        found = &FindLoadedLevel(levelId);
    } catch (...) {
        onFailed(std::current_exception());
        co_return;
    }
    // Registered before the callback runs, so that the callback already finds the level in
    // LoadedLevels.
    loadedLevels.emplace_back(found);
    onLoaded(*found);
}

// Searches all loaded scenes, since several levels can be loaded side by side. The id was injected
// into the root during the load, so roots from other loads don't match; no match means the scene
// has no level root, and two mean it holds more than one.
AbstractLevel& AbstractLevelManagementController::FindLoadedLevel(const std::string& levelId) const {
    std::vector<AbstractLevel*> matches;
    for (AbstractLevel* level : engine::Runtime::Current()->Scenes().FindObjectsOfType<AbstractLevel>()) {
        if (level->LevelInstanceId() == levelId) matches.push_back(level);
    }
    if (matches.size() != 1) {
        throw LevelLoadError("Expected one level root with the id \"" + levelId +
                             "\" in the loaded scenes, found " + std::to_string(matches.size()));
    }
    return *matches.front();
}

engine::Promise<> AbstractLevelManagementController::UnloadLevel(AbstractLevel& level) {
    engine::Log::Info(ClassName(), "Unloading level " + level.LevelInstanceId());
    // The level leaves the list before its scene starts to unload, so LoadedLevels no longer
    // offers it meanwhile. Entries for destroyed levels are dropped in the same pass.
    std::erase_if(loadedLevels, [&level](const engine::Ref<AbstractLevel>& loaded) {
        return !loaded || loaded.Get() == &level;
    });
    engine::Promise<> unloaded;
    engine::Scene* scene = level.gameObject().GetScene();
    // The lambda's copy of the promise shares its state with the returned one, so resolving the
    // copy completes the caller's promise.
    engine::Runtime::Current()->Scenes().UnloadSceneAsync(*scene)->OnCompleted(
        [unloaded](engine::SceneOperation&) mutable { unloaded.Resolve(); });
    return unloaded;
}

engine::Promise<> AbstractLevelManagementController::UnloadAllLevels() {
    std::vector<std::function<engine::Promise<>()>> steps;
    // LoadedLevels returns a separate list, which matters because each UnloadLevel erases from
    // loadedLevels. A step runs only after the one before it, so it tests its Ref again in case
    // the level has gone by then.
    for (AbstractLevel* level : LoadedLevels()) {
        engine::Ref<AbstractLevel> ref(level);
        steps.push_back([this, ref] { return ref ? UnloadLevel(*ref) : engine::Promise<>::Resolved(); });
    }
    return engine::Promise<>::Sequence(std::move(steps));
}

void AbstractLevelManagementController::Save() {
    if (!isOverrideLevelSet) OnSave();
}

// Writes without looking at the override flag, so callers must check it first, as those in this
// class do.
void AbstractLevelManagementController::OnSave() {
    preferences->SetInt(LevelIndexKey, levelIndex);
    preferences->SetInt(LevelProgressionKey, levelProgression);
    preferences->Save();
}

void AbstractLevelManagementController::Clear() {
    if (isOverrideLevelSet) return;
    levelIndex = 0;
    preferences->SetInt(LevelIndexKey, 0);
    levelProgression = 1;
    preferences->SetInt(LevelProgressionKey, 1);
    preferences->Save();
    engine::Log::Info("LevelController", "Cleared level to 0, level progression to 1.");
}

std::optional<int> AbstractLevelManagementController::StartLevelIndex() const {
    // The null check lets this be called before Inject has run; the answer is then none.
    if (isOverrideLevelSet || !levelManagementSettings) return std::nullopt;
    return levelManagementSettings->StartLevelIndex();
}

// Stores the index as given, with no range check; DefaultLevelManagementController wraps it before
// calling here.
void AbstractLevelManagementController::SetLevelIndex(int index) {
    levelIndex = index;
    if (!isOverrideLevelSet) OnSave();
}

}  // namespace game
