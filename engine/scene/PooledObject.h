#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class ObjectPool;

// Marks the root of a copy an ObjectPool made, so that whatever ends the object hands it back to
// its pool instead of destroying it. The pool adds it; content never authors it.
class PooledObject : public Component {
  public:
    // Ends `object` after `delay` seconds of scaled time: a pooled copy goes back to its pool, any
    // other object (or a copy whose pool is gone) is destroyed.
    static void Release(GameObject& object, float delay = 0.f);

    ObjectPool* Pool() const { return pool_; }
    // Waiting in its pool for the next take.
    bool IsIdle() const { return idle_; }

    void Update() override;

  private:
    friend class ObjectPool;

    ObjectPool* pool_ = nullptr;
    bool idle_ = false;
    float releaseAt_ = -1.f;  // scaled time of a delayed release; negative when none is due
};

}  // namespace engine
