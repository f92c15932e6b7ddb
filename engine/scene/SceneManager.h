#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ContentLibrary;
class Runtime;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. It completes on a later frame, as an engine
// would; Completed is raised then (at once if subscribed after completion).
class SceneOperation {
  public:
    bool IsDone() const { return done_; }
    bool Failed() const { return !errors_.empty(); }
    const ContentErrors& Errors() const { return errors_; }
    Scene* GetScene() const { return scene_; }
    void OnCompleted(std::function<void(SceneOperation&)> callback);

  private:
    friend class SceneManager;
    void Complete();

    bool done_ = false;
    Scene* scene_ = nullptr;
    ContentErrors errors_;
    std::vector<std::function<void(SceneOperation&)>> callbacks_;
};

// The build list (content/build.json) and the loaded scenes.
class SceneManager : public FrameSystem {
  public:
    using BeforeActivate = std::function<void(Scene&)>;

    SceneManager(Runtime& runtime, ContentLibrary& content);
    ~SceneManager() override;

    // Reads build.json: {"scenes": [{"name": ..., "path": ...}, ...]} by build index.
    bool LoadBuildList(ContentErrors& errors);
    int BuildSceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::string& BuildSceneName(int index) const;

    // Loads by name (build list first, then scenes/<name>) or build index. The
    // scene is built and activated at the start of a later frame;
    // `beforeActivate` runs on it first (scene contexts install there).
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode,
                                                   BeforeActivate beforeActivate = nullptr);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode,
                                                   BeforeActivate beforeActivate = nullptr);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    // An empty scene that is loaded at once (tests, run-time scenes).
    Scene& CreateScene(const std::string& name);

    Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int index) const { return *scenes_[static_cast<size_t>(index)]; }

    // Components of type T across the loaded scenes, in hierarchy order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& scene : scenes_) {
            for (GameObject* root : RootsOf(*scene)) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), part.begin(), part.end());
            }
        }
        return found;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    Event<Scene&> SceneLoaded;
    Event<Scene&> SceneUnloaded;

    void BeginFrame() override;
    void UnloadAll();

  private:
    struct Request {
        std::shared_ptr<SceneOperation> operation;
        std::string name;
        std::string path;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        BeforeActivate beforeActivate;
        Scene* unload = nullptr;
        uint64_t requestedFrame = 0;
    };

    static std::vector<GameObject*> RootsOf(const Scene& scene);
    void Perform(Request& request);
    void Unload(Scene& scene);

    Runtime& runtime_;
    ContentLibrary& content_;
    struct BuildEntry {
        std::string name;
        std::string path;
    };
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
};

}  // namespace engine
