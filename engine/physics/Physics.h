#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Scene queries and world settings, answered by the current PhysicsWorld.
// Without a world every query finds nothing. Queries see the world as the last
// step (or SyncTransforms) left it. Layer masks are 32-bit masks of layers.
class Physics {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest hit along the ray (direction need not be unit). A ray that
    // starts inside a collider does not hit that collider.
    static std::optional<RaycastHit> Raycast(
        vec3 origin, vec3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        vec3 origin, vec3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `hits`, emptied first: a caller that casts every frame keeps one list and
    // allocates nothing once it has grown.
    static void RaycastAll(vec3 origin, vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the direction: the first collider it touches, or every
    // one, nearest first. A collider the sphere already overlaps at the start is
    // hit at distance 0, with the normal against the sweep and the point on the
    // collider nearest the start.
    static std::optional<RaycastHit> SphereCast(
        vec3 origin, float radius, vec3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        vec3 origin, float radius, vec3 direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                              std::vector<RaycastHit>& hits, uint32_t layerMask = kDefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        vec3 center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void OverlapSphere(vec3 center, float radius, std::vector<Collider*>& colliders,
                              uint32_t layerMask = kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Contacts between two particular colliders (both kept until either is destroyed).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The layer collision matrix, as the physics settings authored it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static vec3 Gravity();
    static void SetGravity(vec3 gravity);
    // Whether queries asked with UseGlobal report trigger volumes.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Pushes transforms moved by code to the world now rather than at the next step.
    static void SyncTransforms();
};

}  // namespace engine
