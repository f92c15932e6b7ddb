#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class ContentLibrary;
class GameObject;
class Scene;
class SceneManager;
class Transform;
class TypeRegistry;

struct InstantiateOptions {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    std::optional<vec3> position;  // world pose of the copy's root
    std::optional<quat> rotation;
    Scene* scene = nullptr;  // default: the parent's scene, else the active scene
    // Runs on the finished copy before any of its components is created or
    // enabled: the place for injection.
    std::function<void(GameObject&)> beforeActivate;
    // The copy's root stays inactive, so none of its components is created until it is activated
    // (a pool's spare copies wait so).
    bool inactive = false;
};

// The running engine world: frame loop, scenes, content and object lifetimes.
// One exists at a time; engine code reaches it through Current().
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    FrameLoop& Loop() { return loop_; }
    SceneManager& Scenes() { return *scenes_; }
    TypeRegistry& Types() { return *types_; }
    ContentLibrary& Content() { return *content_; }

    // Copies an object tree (registered component fields included); references
    // inside the tree point into the copy, references outside keep their target.
    GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options = {});

    // Puts an inactive copy made by Instantiate back into its original's state: every object's local
    // pose, tag, layer and (below the root) active flag, every component's enabled flag and
    // registered fields. Components the copy gained after its original's are left as they are. A
    // copy whose tree no longer has its original's shape, or an active one, is an error.
    void ResetToOriginal(const GameObject& original, GameObject& copy);

    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after `delay` seconds of scaled time.
    void Destroy(GameObject& object, float delay);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void ProcessDestroyQueue();

    // Brings the lifecycle of an object tree / one component in line with its
    // activation: OnCreate, OnEnable, OnDisable as due.
    void RefreshActivation(GameObject& object);
    void RefreshComponent(Component& component);

    // Application events, delivered to every live component.
    void Pause(bool paused);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Content that turned out broken while the game ran (a level scene, a settings record): the
    // game cannot go on as authored, so the errors are kept for the program to report and the run
    // ends at the end of this frame instead of going on with a blank or half-built world.
    void FailOnContent(const ContentErrors& errors);
    const ContentErrors& ContentFailures() const { return contentFailures_; }

    // Every live component of the loaded scenes, in hierarchy order.
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);

  private:
    struct DelayedDestroy {
        Ref<GameObject> object;
        float at;
    };

    // Copies every registered field of the original's components onto those of a copy of the same
    // shape, references into the original redirected into the copy.
    void CopyFields(const GameObject& original, GameObject& copy);
    bool ShouldBeLive(const Component& component) const;
    void Deactivate(Component& component);
    void DestroyTree(GameObject& object);

    FrameLoop loop_;
    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    // What the end of the frame is destroying; the queues swap with these and keep their space.
    std::vector<Ref<GameObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    std::vector<DelayedDestroy> delayed_;
    bool quitRequested_ = false;
    bool quitting_ = false;
    ContentErrors contentFailures_;
};

// Shorthands for game code.
GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options = {});
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace engine
