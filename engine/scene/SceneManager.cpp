/*
 * Queues scene loads and unloads and carries them out at the start of a later frame. The async
 * calls push a Request and hand back its shared SceneOperation; BeginFrame takes out the requests
 * that are due, and Perform builds, activates and announces a scene or tears one down. A load that
 * fails puts its errors on the operation and also reports them to the runtime, which ends the run.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void SceneOperation::Complete() {
    // Set before the callbacks run, so one that subscribes again is called at once. The list is
    // moved out first, which keeps the loop valid whatever the callbacks do.
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c(*this);
}

SceneManager::SceneManager(Runtime& runtime, ContentLibrary& content)
    : runtime_(runtime), content_(content) {}

SceneManager::~SceneManager() = default;

// A bad entry is reported and skipped while the rest are still checked, so one pass names all the
// bad entries. After a false return the list may be partial and its indices shifted: with entry 0
// rejected, entry 1 sits at index 0.
bool SceneManager::LoadBuildList(ContentErrors& errors) {
    buildList_.clear();
    auto doc = content_.ReadJson("build", errors);
    if (!doc) return false;
    ContentReader r("build", runtime_.Types(), &content_);
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        r.Error("build.json is an object with a \"scenes\" array");
    } else {
        ContentReader::Scope s(r, "scenes");
        const auto& scenes = (*doc)["scenes"];
        for (size_t i = 0; i < scenes.size(); ++i) {
            ContentReader::Scope item(r, i);
            const auto& e = scenes[i];
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") ||
                !e["path"].is_string()) {
                r.Error("a build entry is {\"name\": ..., \"path\": ...}");
                continue;
            }
            std::string problem;
            if (!content_.Resolve(e["path"].get<std::string>(), problem)) {
                ContentReader::Scope p(r, "path");
                r.Error(problem);
                continue;
            }
            buildList_.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
        }
    }
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return !r.HasErrors();
}

const std::string& SceneManager::BuildSceneName(int index) const {
    // Static, so the reference returned for an index out of range stays valid.
    static const std::string none;
    if (index < 0 || index >= BuildSceneCount()) return none;
    return buildList_[static_cast<size_t>(index)].name;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode,
                                                             BeforeActivate beforeActivate) {
    Request request;
    request.operation = std::make_shared<SceneOperation>();
    request.name = name;
    request.path = "scenes/" + name;
    // There is no break, so of two entries with the same name the later one wins. Without a match
    // the path stays under scenes/ and the build index stays -1.
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) {
            request.path = buildList_[i].path;
            request.buildIndex = static_cast<int>(i);
        }
    }
    request.mode = mode;
    request.beforeActivate = std::move(beforeActivate);
    request.requestedFrame = Time::FrameCount();
    auto op = request.operation;
    requests_.push_back(std::move(request));
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode,
                                                             BeforeActivate beforeActivate) {
    // A bad index still yields an operation that fails on a later frame, so callers handle it like
    // any other failed load. The mark is -2 because -1 already means a scene outside the build
    // list.
    if (buildIndex < 0 || buildIndex >= BuildSceneCount()) {
        auto op = std::make_shared<SceneOperation>();
        op->errors_.push_back({"build", "", 0, "no scene at build index " + std::to_string(buildIndex)});
        Request request;
        request.operation = op;
        request.buildIndex = -2;  // completes as failed
        request.requestedFrame = Time::FrameCount();
        requests_.push_back(std::move(request));
        return op;
    }
    return LoadSceneAsync(buildList_[static_cast<size_t>(buildIndex)].name, mode, std::move(beforeActivate));
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    Request request;
    request.operation = std::make_shared<SceneOperation>();
    request.operation->scene_ = &scene;
    request.unload = &scene;
    request.requestedFrame = Time::FrameCount();
    auto op = request.operation;
    requests_.push_back(std::move(request));
    return op;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, "", -1));
    Scene& scene = *scenes_.back();
    // Loaded from the start, so objects created in it get their lifecycle calls without a load
    // request.
    scene.loaded_ = true;
    if (!active_) active_ = &scene;
    return scene;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (scene.IsLoaded()) active_ = &scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<GameObject*> SceneManager::RootsOf(const Scene& scene) {
    return scene.RootObjects();
}

void SceneManager::BeginFrame() {
    // Requests made this frame complete on a later one.
    std::vector<Request> due;
    // Due requests are moved out, in order, before any is performed, because callbacks may queue
    // more and change requests_. A request made in frame 10 is left alone while the count is 10
    // and performed at 11.
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->requestedFrame < Time::FrameCount()) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : due) Perform(request);
}

void SceneManager::Perform(Request& request) {
    SceneOperation& op = *request.operation;
    if (request.buildIndex == -2) {
        runtime_.FailOnContent(op.errors_);
        op.Complete();
        return;
    }
    if (request.unload) {
        // The scene may have gone since the request, for example through a second unload of it.
        // The pointer is only compared by address until it is found in the list; otherwise the
        // operation just completes.
        const bool known = std::any_of(scenes_.begin(), scenes_.end(),
                                       [&](const auto& s) { return s.get() == request.unload; });
        op.scene_ = nullptr;
        if (known) Unload(*request.unload);
        op.Complete();
        return;
    }
    auto scene = std::make_unique<Scene>(request.name, request.path, request.buildIndex);
    // Built outside scenes_ and before UnloadAll, so a failed build leaves the present scenes in
    // place.
    if (!content_.BuildScene(request.path, *scene, op.errors_)) {
        runtime_.FailOnContent(op.errors_);
        op.Complete();
        return;
    }
    if (request.mode == LoadSceneMode::Single) UnloadAll();
    scenes_.push_back(std::move(scene));
    // The Scene lives on the heap, so this reference survives growth of scenes_ when callbacks add
    // scenes.
    Scene& loaded = *scenes_.back();
    op.scene_ = &loaded;
    // The runtime keeps failures from the whole run. The count marks where this scene's begin:
    // with 2 before and 3 after, the one at index 2 is copied to the operation.
    const size_t failuresBefore = runtime_.ContentFailures().size();
    if (request.beforeActivate) request.beforeActivate(loaded);
    // Content read while the scene was set up (its settings records) turned out broken: the scene
    // never starts, rather than running on defaults the game was not authored for.
    if (runtime_.ContentFailures().size() > failuresBefore) {
        const auto& failures = runtime_.ContentFailures();
        op.errors_.insert(op.errors_.end(), failures.begin() + static_cast<std::ptrdiff_t>(failuresBefore),
                          failures.end());
        op.scene_ = nullptr;
        Unload(loaded);
        op.Complete();
        return;
    }
    // The loaded flag and the active scene are set before activation, since objects of a scene
    // that is not loaded get no lifecycle calls and OnCreate may ask for the active scene.
    loaded.loaded_ = true;
    if (!active_ || request.mode == LoadSceneMode::Single) active_ = &loaded;
    for (GameObject* root : loaded.RootObjects()) {
        if (root) runtime_.RefreshActivation(*root);
    }
    SceneLoaded(loaded);
    op.Complete();
}

// The scene must be in scenes_, as the iterator is used unchecked. SceneUnloaded is raised after
// the objects are gone but while the Scene still exists, and the position is looked up after that
// because handlers may change the list. If the active scene goes, the first remaining one takes
// over, or none.
void SceneManager::Unload(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) runtime_.DestroyImmediate(*root);
    scene.loaded_ = false;
    SceneUnloaded(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> held = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Each Unload erases its scene, which ends the loop; the last one leaves active_ null.
void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
}

}  // namespace engine
