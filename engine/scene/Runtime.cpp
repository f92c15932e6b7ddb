/*
 * Runs the life of scene objects, from copying a template through activation to destruction.
 * Instantiate builds an inactive copy, fills its fields, then lets RefreshActivation fire the
 * create and enable hooks; ResetToOriginal reuses the same field copy on an existing tree. Destroy
 * queues its target, and ProcessDestroyQueue later does the work through DestroyImmediate. A
 * component's created_ and live_ flags record which hooks have run, so a refresh can be repeated
 * without firing them twice.
 */
#include "engine/scene/Runtime.h"

#include <cassert>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
Runtime* current = nullptr;

// Pairs original and copy by position: component i with component i, child i with child i. The
// child trees must have the same shape; extra components at the end of the copy, such as a pool's
// marker, get no pair.
void MapTree(const GameObject& original, GameObject& copy, CloneMap& map) {
    map.Add(original, copy);
    map.Add(original.transform(), copy.transform());
    const auto& from = original.Components();
    const auto& to = copy.Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) map.Add(*from[i], *to[i]);
    for (int i = 0; i < original.transform().ChildCount(); ++i) {
        MapTree(original.transform().GetChild(i).gameObject(), copy.transform().GetChild(i).gameObject(),
                map);
    }
}
}  // namespace

Runtime::Runtime()
    : loop_(*this),
      types_(std::make_unique<TypeRegistry>()),
      content_(std::make_unique<ContentLibrary>(*types_, ContentLibrary::DefaultRoot())) {
    assert(!current && "only one Runtime at a time");
    // Set before the scene manager is built, so code run from its constructor can already call
    // Current().
    current = this;
    Time::Reset();
    scenes_ = std::make_unique<SceneManager>(*this, *content_);
    loop_.AddSystem(*scenes_, -1000);
}

Runtime::~Runtime() {
    // Scenes go first, while content, types and Current() still work for whatever runs during
    // unloading.
    scenes_->UnloadAll();
    loop_.RemoveSystem(*scenes_);
    content_->ClearCache();
    content_.reset();
    current = nullptr;
}

Runtime* Runtime::Current() {
    return current;
}

GameObject& Runtime::Instantiate(const GameObject& original, const InstantiateOptions& options) {
    Scene* scene = options.scene;
    if (!scene && options.parent) scene = options.parent->gameObject().GetScene();
    if (!scene) scene = scenes_->GetActiveScene();
    if (!scene) scene = &scenes_->CreateScene("Untitled");

    // Build the copy first without any lifecycle: its root stays inactive until
    // every field is copied and the caller has injected it.
    struct Builder {
        TypeRegistry& types;
        GameObject& Copy(const GameObject& from, Scene& into, Transform* parent, bool isRoot) {
            GameObject& to = into.CreateGameObject(from.Name(), parent);
            to.activeSelf_ = isRoot ? false : from.activeSelf_;
            to.SetTag(from.Tag());
            to.SetLayer(from.Layer());
            const Transform& ft = from.transform();
            to.transform().localPosition_ = ft.LocalPosition();
            to.transform().localRotation_ = ft.LocalRotation();
            to.transform().localScale_ = ft.LocalScale();
            // The local fields are written directly, so the world pose has to be marked stale
            // here.
            to.transform().MarkWorldStale();
            for (const auto& c : from.Components()) {
                const Component& component = *c;
                const TypeInfo* info = types.FindFor(component);
                if (!info || !info->addTo) {
                    throw std::runtime_error("cannot copy '" + from.Name() + "': component type " +
                                             typeid(component).name() + " is not registered");
                }
                Component& made = info->addTo(to);
                made.enabled_ = c->enabled_;
            }
            for (int i = 0; i < ft.ChildCount(); ++i) {
                Copy(ft.GetChild(i).gameObject(), into, &to.transform(), false);
            }
            return to;
        }
    };
    Builder builder{*types_};
    GameObject* root = &builder.Copy(original, *scene, options.parent, true);
    CopyFields(original, *root);
    // An explicit pose wins over worldPositionStays, and giving just one half leaves the other at
    // its copied local value. With neither, a root template at x = 2 lands at x = 12 under an
    // unrotated, unscaled parent at x = 10; worldPositionStays puts it back at 2.
    if (options.position || options.rotation) {
        if (options.position) root->transform().SetPosition(*options.position);
        if (options.rotation) root->transform().SetRotation(*options.rotation);
    } else if (options.parent && options.worldPositionStays) {
        root->transform().SetPosition(original.transform().Position());
        root->transform().SetRotation(original.transform().Rotation());
    }
    if (options.beforeActivate) options.beforeActivate(*root);
    // An inactive original gives an inactive copy, and options.inactive can switch the copy off
    // but not on.
    root->activeSelf_ = original.activeSelf_ && !options.inactive;
    RefreshActivation(*root);
    return *root;
}

void Runtime::CopyFields(const GameObject& original, GameObject& copy) {
    // Spawning copies the same templates again and again: the map and the walk keep their lists.
    // Nothing here instantiates while they are in use (hooks run only after the copy).
    thread_local CloneMap map;
    thread_local std::vector<std::pair<const GameObject*, GameObject*>> stack;
    map.Clear();
    // The whole tree is mapped before the first field is copied, so a reference to an object
    // further on in the tree can already be resolved to its counterpart.
    MapTree(original, copy, map);
    stack.assign(1, {&original, &copy});
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        const auto& fc = from->Components();
        const auto& tc = to->Components();
        for (size_t i = 0; i < fc.size(); ++i)
            types_->FindFor(*fc[i])->CopyFields(tc[i].get(), fc[i].get(), map);
        for (int i = 0; i < from->transform().ChildCount(); ++i) {
            stack.push_back(
                {&from->transform().GetChild(i).gameObject(), &to->transform().GetChild(i).gameObject()});
        }
    }
}

// Walks both trees in step and overwrites the copy, which keeps its objects and components. A
// mismatch throws when the walk reaches it, after earlier parts were reset. created_ is left
// alone, so reactivating the copy runs OnEnable again but not OnCreate.
void Runtime::ResetToOriginal(const GameObject& original, GameObject& copy) {
    const auto reset = [](const auto& self, const GameObject& from, GameObject& to, bool isRoot) -> void {
        const Transform& ft = from.transform();
        Transform& tt = to.transform();
        // The copy may have more components than the original, since a pool adds its marker at the
        // end, but not fewer; child counts must match exactly.
        if (ft.ChildCount() != tt.ChildCount() || from.Components().size() > to.Components().size())
            throw std::logic_error("cannot reset '" + to.Name() + "' to '" + from.Name() +
                                   "': its children or components are no longer those of its original");
        if (!isRoot) to.activeSelf_ = from.activeSelf_;
        if (to.Tag() != from.Tag()) to.SetTag(from.Tag());
        if (to.Layer() != from.Layer()) to.SetLayer(from.Layer());
        tt.localPosition_ = ft.LocalPosition();
        tt.localRotation_ = ft.LocalRotation();
        tt.localScale_ = ft.LocalScale();
        tt.MarkWorldStale();
        const auto& fc = from.Components();
        const auto& tc = to.Components();
        for (size_t i = 0; i < fc.size(); ++i) {
            const Component& fromPart = *fc[i];
            const Component& toPart = *tc[i];
            if (typeid(toPart) != typeid(fromPart))
                throw std::logic_error("cannot reset '" + to.Name() + "' to '" + from.Name() +
                                       "': its components are no longer those of its original");
            tc[i]->enabled_ = fromPart.enabled_;
        }
        for (int i = 0; i < ft.ChildCount(); ++i)
            self(self, ft.GetChild(i).gameObject(), tt.GetChild(i).gameObject(), false);
    };
    if (copy.activeSelf_)
        throw std::logic_error("cannot reset '" + copy.Name() + "' while it is active: deactivate it first");
    reset(reset, original, copy, true);
    CopyFields(original, copy);
}

bool Runtime::ShouldBeLive(const Component& component) const {
    const GameObject& object = component.gameObject();
    return component.enabled_ && !component.IsDestroying() && object.GetScene() &&
           object.GetScene()->IsLoaded() && object.ActiveInHierarchy();
}

void Runtime::RefreshComponent(Component& c) {
    if (&c == &c.gameObject().transform()) return;
    const GameObject& object = c.gameObject();
    const bool objectLive =
        !c.IsDestroying() && object.GetScene() && object.GetScene()->IsLoaded() && object.ActiveInHierarchy();
    // OnCreate needs just a live object, so a disabled component is created now and gets OnEnable
    // once it is enabled. The flag is set first so that a refresh from inside the hook cannot
    // create it twice.
    if (objectLive && !c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // Evaluated after OnCreate, which may have disabled the component or its object.
    const bool live = ShouldBeLive(c);
    if (live && !c.live_) {
        c.live_ = true;
        loop_.Register(c);
        c.OnEnable();
    } else if (!live && c.live_) {
        Deactivate(c);
    }
    // Disabling just the component leaves its tasks running; they stop once its object is inactive
    // or unloaded, or the component is being destroyed.
    if (!objectLive) loop_.StopTasks(c);
}

void Runtime::Deactivate(Component& c) {
    // Cleared before OnDisable, so a refresh from within the hook does not disable it again.
    c.live_ = false;
    loop_.Unregister(c);
    c.OnDisable();
}

void Runtime::RefreshActivation(GameObject& object) {
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
    for (int i = 0; i < object.transform().ChildCount(); ++i) {
        RefreshActivation(object.transform().GetChild(i).gameObject());
    }
}

void Runtime::Destroy(GameObject& object) {
    if (object.IsDestroying()) return;
    object.MarkDestroying();
    destroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(GameObject& object, float delay) {
    if (delay <= 0.f) return Destroy(object);
    // The object is not marked as destroying while the delay runs, so an immediate Destroy can
    // still overtake it.
    delayed_.push_back({Ref<GameObject>(&object), Time::Now() + delay});
}

void Runtime::Destroy(Component& component) {
    // A transform lives and dies with its object, so asking to destroy it alone does nothing.
    if (component.IsDestroying() || &component == &component.gameObject().transform()) return;
    component.MarkDestroying();
    component.gameObject().ComponentsChanged();
    destroyComponents_.emplace_back(&component);
}

void Runtime::DestroyTree(GameObject& object) {
    object.MarkDestroying();
    // Children go before the object's own components, so a parent's OnDestroy runs after those of
    // its children.
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        DestroyTree(object.transform().GetChild(i).gameObject());
    object.ComponentsChanged();
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.MarkDestroying();
        if (c.live_) Deactivate(c);
        loop_.StopTasks(c);
        // A component whose object was never active had no OnCreate, so it gets no OnDestroy
        // either.
        if (c.created_) c.OnDestroy();
    }
}

void Runtime::DestroyImmediate(GameObject& object) {
    DestroyTree(object);
    // Detaching hands over ownership, so the tree is freed when held is reset, after its hooks
    // have run.
    auto held = object.transform().DetachFromOwner();
    held.reset();
}

void Runtime::DestroyImmediate(Component& c) {
    if (&c == &c.gameObject().transform()) return;
    c.MarkDestroying();
    if (c.live_) Deactivate(c);
    loop_.StopTasks(c);
    if (c.created_) c.OnDestroy();
    // Taken before the erase, which frees c.
    GameObject& object = c.gameObject();
    std::erase_if(object.components_, [&](const auto& p) { return p.get() == &c; });
    object.ComponentsChanged();
}

void Runtime::ProcessDestroyQueue() {
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->object) {
            it = delayed_.erase(it);
        } else if (Time::Now() >= it->at) {
            // Due entries join the queue and are carried out by the loop below in this same call:
            // a delay of 2 asked at 10 ends the object at the first call from 12 on.
            Destroy(*it->object);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may queue more destruction; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Swapping gives hooks a separate list to add to, so the loop below does not walk a vector
        // that is growing. A target that already went with its parent reads as an empty Ref and is
        // skipped.
        destroyingComponents_.swap(destroyComponents_);
        for (auto& ref : destroyingComponents_) {
            if (ref) DestroyImmediate(*ref);
        }
        destroyingComponents_.clear();
        destroyingObjects_.swap(destroyObjects_);
        for (auto& ref : destroyingObjects_) {
            if (ref) DestroyImmediate(*ref);
        }
        destroyingObjects_.clear();
    }
}

void Runtime::FailOnContent(const ContentErrors& errors) {
    if (errors.empty()) return;
    Log::Error("Runtime", "content problems end the run:\n" + FormatErrors(errors));
    contentFailures_.insert(contentFailures_.end(), errors.begin(), errors.end());
    RequestQuit();
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // A snapshot of Refs, because callbacks may destroy or add components: those destroyed are
    // skipped and those added are not called.
    std::vector<Ref<Component>> live;
    for (int s = 0; s < scenes_->SceneCount(); ++s) {
        for (GameObject* root : scenes_->GetSceneAt(s).RootObjects()) {
            for (Component* c : root->GetComponentsInChildren<Component>()) {
                if (c->live_) live.emplace_back(c);
            }
        }
    }
    for (auto& ref : live) {
        if (ref) fn(*ref);
    }
}

void Runtime::Pause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Quit() {
    // Stops an OnApplicationQuit hook that calls Quit from starting a second round.
    if (quitting_) return;
    quitting_ = true;
    quitRequested_ = true;
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// Needs an existing Runtime, as do the two functions below.
GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options) {
    return Runtime::Current()->Instantiate(original, options);
}

void Destroy(GameObject& object) {
    Runtime::Current()->Destroy(object);
}
void Destroy(Component& component) {
    Runtime::Current()->Destroy(component);
}

}  // namespace engine
