#pragma once

#include <coroutine>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Task;
class Collider;
struct Collision;

// Which per-frame and contact hooks a component type overrides; lets the frame
// loop and the physics world call only components that have something to do.
enum UpdateHooks : unsigned {
    kHookNone = 0,
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggers = 1u << 3,    // any of OnTriggerEnter/Stay/Exit
    kHookCollisions = 1u << 4,  // any of OnCollisionEnter/Stay/Exit
    kHookAll = kHookUpdate | kHookFixedUpdate | kHookLateUpdate | kHookTriggers | kHookCollisions,
};

// Behaviour attached to a GameObject. The runtime calls its hooks:
//   OnCreate once, the first time the object is active in a loaded scene (after
//   injection); OnEnable/OnDisable each time it starts/stops being active and
//   enabled; Start once before its first Update; Update, FixedUpdate and
//   LateUpdate while active and enabled; OnDestroy when it goes away (only if
//   OnCreate ran). Inactive objects get no calls.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: receiving updates.
    bool IsActiveAndEnabled() const { return live_; }

    // The name this component's type is registered under, which content and log lines use (the
    // class name for a type the current registry does not know). A type's name is written once,
    // where the type registers itself.
    std::string_view TypeName() const;

    // Starts a frame task hosted by this component; it ends when the component is
    // destroyed or its object deactivated. Runs at once until its first wait.
    void StartTask(Task task);
    void StopAllTasks();

    template <typename T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts, delivered to components of the collider's object and of
    // its rigid body's object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Animation events call a named method on receivers of the animator's object;
    // a component answers the names it knows and returns false for the others.
    virtual bool OnAnimationEvent(std::string_view /*method*/, std::string_view /*argument*/) {
        return false;
    }

    unsigned Hooks() const { return hooks_; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Runtime;
    friend class FrameLoop;

    GameObject* gameObject_ = nullptr;
    unsigned hooks_ = kHookAll;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate ran
    bool started_ = false;  // Start ran
    bool live_ = false;     // OnEnable ran without a matching OnDisable
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
    int lateSlot_ = -1;
};

// Which hooks T overrides, found at compile time from its member types.
template <typename T>
constexpr unsigned HooksOf() {
    unsigned hooks = kHookNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        hooks |= kHookTriggers;
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        hooks |= kHookCollisions;
    return hooks;
}

}  // namespace engine
