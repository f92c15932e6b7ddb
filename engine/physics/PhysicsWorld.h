#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

class BulletWorld;
class Collider;

// The rigid-body world of the running game: one at a time, reached through
// Current() (and Physics' static queries). It joins the current runtime's frame
// loop: before every fixed step, and again right before stepping, it pushes
// transforms that code moved to their bodies; it steps the simulation by
// Time::FixedDeltaTime(), writes the simulated poses back to the transforms
// (parents before children, so ragdoll bones nested under other bodies land
// where the simulation put them) and then delivers the contact and trigger
// callbacks of the step. Bodies, colliders and joints join it as they are
// enabled; the ones already live when it is made join at once.
class PhysicsWorld : public FrameSystem {
  public:
    static constexpr int kFrameOrder = 100;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    void ApplySettings(const PhysicsSettings& settings);
    vec3 Gravity() const;
    void SetGravity(vec3 gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    // The lists are emptied and filled, so a caller that asks every frame keeps its own.
    void RaycastAll(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    void SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance, uint32_t layerMask,
                       QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
    std::optional<RaycastHit> SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                         uint32_t layerMask, QueryTriggerInteraction triggers);
    void OverlapSphere(vec3 center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& colliders);

    // Pushes transforms moved by code to their bodies.
    void SyncTransforms();
    // One step of `step` seconds: sync, simulate, write back, callbacks. The frame
    // loop calls it from FixedStep; tools and benchmarks may call it directly.
    void Simulate(float step);

    int BodyCount() const;
    int ColliderCount() const;
    int ConnectedJointCount() const;
    int ContactPairCount() const;

    void BeforeFixedStep() override;
    void FixedStep() override;

    // The implementation, for the physics components.
    BulletWorld& Backend() { return *backend_; }

  private:
    std::unique_ptr<BulletWorld> backend_;
};

}  // namespace engine
