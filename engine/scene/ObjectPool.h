#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
struct InstantiateOptions;

// Copies of one original (a prefab template) kept for reuse, so that what a level spawns again
// and again (bullets, hit effects) costs no construction, no destruction and no heap once the
// level has loaded. A copy is taken, reset to the original's state, placed and activated; when
// it is done it is returned (PooledObject::Release), deactivated and kept for the next take.
// Taking from an empty pool makes a new copy: the pool grows to the most ever out at once.
class ObjectPool {
  public:
    // Makes one copy with the options it is given (they ask for an inactive root): a container's
    // InstantiatePrefab, so copies are injected, or Runtime::Instantiate.
    using Maker = std::function<GameObject&(const InstantiateOptions&)>;

    ObjectPool(const GameObject& original, Maker make);
    // Copies still waiting in the pool are destroyed; copies still out are destroyed when they
    // are released.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const GameObject& Original() const { return original_; }
    // Copies in existence, out or waiting.
    int Size() const;
    int IdleCount() const { return static_cast<int>(idle_.size()); }

    // Makes waiting copies until the pool holds at least `count` in all.
    void Reserve(int count);
    // A waiting copy (a new one when none waits), reset to the original's state, placed at the
    // given world pose and activated.
    GameObject& Take(const vec3& position, const quat& rotation);
    // Deactivates a copy that was taken from this pool and keeps it for the next take. An object
    // of another pool, or one already back, is an error.
    void Return(GameObject& object);

  private:
    GameObject& Make();

    const GameObject& original_;
    Maker make_;
    std::vector<Ref<GameObject>> copies_;
    std::vector<Ref<GameObject>> idle_;
};

}  // namespace engine
