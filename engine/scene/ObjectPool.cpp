/*
 * Recycles copies of one original: Make builds an inactive copy and puts it on the idle_ stack,
 * Take pops, resets and activates one, and Return deactivates it and pushes it back. copies_ lists
 * the copies made, idle_ just those waiting, and the PooledObject marker links a copy to its pool.
 * Take needs a current Runtime.
 */
#include "engine/scene/ObjectPool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/PooledObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

ObjectPool::ObjectPool(const GameObject& original, Maker make)
    : original_(original), make_(std::move(make)) {}

ObjectPool::~ObjectPool() {
    Runtime* runtime = Runtime::Current();
    for (const Ref<GameObject>& copy : copies_) {
        if (!copy) continue;
        auto* marker = copy->GetComponent<PooledObject>();
        if (!marker) continue;
        // Without the link, a copy still out is destroyed by its later Release.
        marker->pool_ = nullptr;
        if (marker->idle_ && runtime) runtime->Destroy(*copy);
    }
}

int ObjectPool::Size() const {
    // copies_ keeps Refs to destroyed copies, so its length can exceed the number that exist.
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(),
                                          [](const Ref<GameObject>& copy) { return bool(copy); }));
}

void ObjectPool::Reserve(int count) {
    for (int made = Size(); made < count; ++made) Make();
}

GameObject& ObjectPool::Make() {
    InstantiateOptions options;
    options.inactive = true;
    GameObject& copy = make_(options);
    auto& marker = copy.AddComponent<PooledObject>();
    marker.pool_ = this;
    marker.idle_ = true;
    copies_.emplace_back(&copy);
    // Returning never allocates: the waiting list has room for every copy there is.
    idle_.reserve(copies_.size());
    idle_.emplace_back(&copy);
    return copy;
}

GameObject& ObjectPool::Take(const vec3& position, const quat& rotation) {
    // Copies that went with their scene are forgotten.
    while (!idle_.empty() && !idle_.back()) idle_.pop_back();
    // Make pushes its copy onto idle_, so back() is valid either way.
    if (idle_.empty()) Make();
    GameObject& copy = *idle_.back();
    idle_.pop_back();
    auto& marker = *copy.GetComponent<PooledObject>();
    marker.idle_ = false;
    marker.releaseAt_ = -1.f;
    // The reset refuses an active root, so it comes before SetActive. The pose follows it because
    // the reset writes the original's local position and rotation.
    Runtime::Current()->ResetToOriginal(original_, copy);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    copy.SetActive(true);
    return copy;
}

void ObjectPool::Return(GameObject& object) {
    auto* marker = object.GetComponent<PooledObject>();
    if (!marker || marker->pool_ != this)
        throw std::logic_error("'" + object.Name() + "' was not taken from the pool of '" + original_.Name() +
                               "'");
    if (marker->idle_) throw std::logic_error("'" + object.Name() + "' is already back in its pool");
    // Set before SetActive(false), so a Release made while the object deactivates finds it idle
    // and stops.
    marker->idle_ = true;
    marker->releaseAt_ = -1.f;
    object.SetActive(false);
    idle_.emplace_back(&object);
}

}  // namespace engine
