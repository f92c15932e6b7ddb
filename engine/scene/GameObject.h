#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, active flag, a Transform and components.
// Game objects are owned by their parent (roots by their scene); create them
// through Scene::CreateGameObject or Runtime::Instantiate.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    // Objects come from one arena, in the order they are made (see BlockArena).
    static void* operator new(size_t size);
    static void operator delete(void* object, size_t size) noexcept;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    // Counts the layer changes of every object: the physics world looks at its colliders' layers
    // again only when this number has moved on.
    static uint64_t LayerChanges() { return layerChanges_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // Adds a component; on an active object in a loaded scene its OnCreate and
    // OnEnable run at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *component;
        Attach(std::move(component), HooksOf<T>());
        return ref;
    }
    // Adds an already-built component (used by the type registry's factories).
    Component& AddComponent(std::unique_ptr<Component> component, unsigned hooks = kHookAll);

    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
            }
            return nullptr;
        }
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) found.push_back(t);
        }
        return found;
    }
    // This object and its descendants, depth first in child order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `found`, emptied first, for callers that look every frame and keep their list.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added to this object, marked for destruction or removed,
    // and is never shared by two objects: whoever caches what an object holds compares it.
    uint64_t ComponentsStamp() const { return componentsStamp_; }

  private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    void ComponentsChanged();
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsStamp_ = 0;
};

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    if constexpr (std::is_same_v<T, Transform>) {
        out.push_back(const_cast<Transform*>(&transform_));
    } else {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
    }
    for (int i = 0; i < transform_.ChildCount(); ++i)
        transform_.GetChild(i).gameObject().CollectInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        }
    }
    for (int i = 0; i < transform_.ChildCount(); ++i) {
        if (T* t = transform_.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    found.clear();
    CollectInChildren(found, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
