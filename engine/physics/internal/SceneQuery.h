#pragma once

#include <array>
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

    // `queryOnly` holds the bodies that nothing collides with but queries still see.
    SceneQuery(btCollisionWorld& world, btCollisionWorld& queryOnly) : worlds_{&world, &queryOnly} {}

    std::optional<RaycastHit> RaycastClosest(const vec3& origin, const vec3& direction, float maxDistance,
                                             const Filter& filter) const;
    // The lists below are emptied and filled: callers that ask every frame keep theirs, so a
    // steady frame allocates nothing.
    void RaycastAll(const vec3& origin, const vec3& direction, float maxDistance, const Filter& filter,
                    std::vector<RaycastHit>& hits) const;
    void SphereCastAll(const vec3& origin, float radius, const vec3& direction, float maxDistance,
                       const Filter& filter, std::vector<RaycastHit>& hits) const;
    void OverlapSphere(const vec3& center, float radius, const Filter& filter,
                       std::vector<Collider*>& colliders) const;

    // Queries reach this far at most ("infinite" distances).
    static constexpr float kMaxDistance = 1e4f;

  private:
    void Cast(const vec3& origin, const vec3& direction, float maxDistance, const Filter& filter, bool all,
              std::vector<RaycastHit>& hits) const;
    void OverlapRecords(const vec3& center, float radius, const Filter& filter,
                        std::vector<ColliderRecord*>& found) const;

    std::array<btCollisionWorld*, 2> worlds_;
};

}  // namespace engine
