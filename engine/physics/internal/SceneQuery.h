#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ColliderRecord;

// Ray casts, sphere sweeps and sphere overlaps against a simulation world,
// answered per collider: layer mask and trigger choice apply to each part of a
// compound body on its own.
class SceneQuery {
  public:
    // What a query is allowed to report.
    struct Filter {
        uint32_t layerMask;
        bool hitTriggers;
        bool Accepts(const ColliderRecord& collider) const;
    };

    explicit SceneQuery(btCollisionWorld& world) : world_(world) {}

    std::optional<RaycastHit> RaycastClosest(const vec3& origin, const vec3& direction, float maxDistance,
                                             const Filter& filter) const;
    std::vector<RaycastHit> RaycastAll(const vec3& origin, const vec3& direction, float maxDistance,
                                       const Filter& filter) const;
    std::vector<RaycastHit> SphereCastAll(const vec3& origin, float radius, const vec3& direction,
                                          float maxDistance, const Filter& filter) const;
    std::vector<Collider*> OverlapSphere(const vec3& center, float radius, const Filter& filter) const;

    // Queries reach this far at most ("infinite" distances).
    static constexpr float kMaxDistance = 1e4f;

  private:
    std::vector<RaycastHit> Cast(const vec3& origin, const vec3& direction, float maxDistance,
                                 const Filter& filter, bool all) const;
    std::vector<ColliderRecord*> OverlapRecords(const vec3& center, float radius, const Filter& filter) const;

    btCollisionWorld& world_;
};

}  // namespace engine
