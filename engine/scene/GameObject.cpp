/*
 * Implements a scene node that owns its components and, through its transform, its children.
 * Changes to the active flag or the components update the object first and then tell the current
 * Runtime, if there is one, so objects can also be built without it.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/BlockArena.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// One counter serves all objects, so a stamp is not repeated between them; the first is 1.
uint64_t NextComponentsStamp() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

void* GameObject::operator new(size_t size) {
    return BlockArena::Of<GameObject>().Allocate(size);
}

void GameObject::operator delete(void* object, size_t size) noexcept {
    BlockArena::Of<GameObject>().Free(object, size);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), componentsStamp_(NextComponentsStamp()) {
    // The transform is a member and skips Attach, so its owner and hooks are set here.
    transform_.gameObject_ = this;
    transform_.hooks_ = kHookNone;
}

void GameObject::ComponentsChanged() {
    componentsStamp_ = NextComponentsStamp();
}

GameObject::~GameObject() {
    // Children go first so nothing below outlives its parent's components.
    transform_.children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    // Setting the same layer again leaves the counter alone, sparing its readers needless work.
    if (layer_ != layer) ++layerChanges_;
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (int i = 0; i < transform_.ChildCount(); ++i) {
        transform_.GetChild(i).gameObject().SetLayerRecursively(layer);
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Runtime* runtime = Runtime::Current()) runtime->RefreshActivation(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, unsigned hooks) {
    Component& ref = *component;
    Attach(std::move(component), hooks);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    component->gameObject_ = this;
    component->hooks_ = hooks;
    Component& ref = *component;
    components_.push_back(std::move(component));
    ComponentsChanged();
    // Comes last, because callbacks run from here may already look the component up on this
    // object.
    if (Runtime* runtime = Runtime::Current()) runtime->RefreshComponent(ref);
}

}  // namespace engine
