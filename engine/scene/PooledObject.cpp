/*
 * Ends objects by returning pooled copies and destroying the rest; a delayed return is stored as a
 * due time that Update checks against Time::Now().
 */
#include "engine/scene/PooledObject.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Runtime.h"

namespace engine {

void PooledObject::Release(GameObject& object, float delay) {
    auto* pooled = object.GetComponent<PooledObject>();
    if (!pooled || !pooled->pool_) {
        if (Runtime* runtime = Runtime::Current()) runtime->Destroy(object, delay);
        return;
    }
    if (pooled->idle_) return;
    if (delay > 0.f) {
        // A second delayed call replaces the due time: 2 s asked at 10 is due at 12, and 5 s asked
        // at 11 moves it to 16.
        pooled->releaseAt_ = Time::Now() + delay;
        return;
    }
    pooled->pool_->Return(object);
}

void PooledObject::Update() {
    if (releaseAt_ < 0.f || Time::Now() < releaseAt_) return;
    releaseAt_ = -1.f;
    Release(gameObject());
}

}  // namespace engine
