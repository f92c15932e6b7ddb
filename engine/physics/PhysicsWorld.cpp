/*
 * Fronts the BulletWorld backend with the interface the game uses, and ties that backend's life to
 * the frame loop. Construction creates the backend, publishes the world through Current(), joins
 * the running loop and then adopts components that are already live; destruction leaves the loop
 * before the backend goes. Most calls after that are forwarded, with layer masks and trigger
 * choices first turned into a backend filter for queries. The loop drives it through
 * BeforeFixedStep and FixedStep.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {
// Not an owner: the constructor sets it and the destructor clears it.
PhysicsWorld* current = nullptr;

// Components that were live before the world existed join it: bodies first, so
// colliders find them, and joints last.
void Adopt(BulletWorld& world) {
    // Without a runtime there are no live components to collect, so the world starts empty.
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    std::vector<Ref<Component>> live;
    // Takes a snapshot before anything is added, so the three passes walk a fixed list rather than
    // the runtime's own. A Ref that no longer yields an object is skipped, as dynamic_cast of null
    // gives null.
    runtime->ForEachLiveComponent([&](Component& c) { live.emplace_back(&c); });
    for (auto& c : live) {
        if (auto* body = dynamic_cast<Rigidbody*>(c.Get())) world.Add(*body);
    }
    for (auto& c : live) {
        if (auto* collider = dynamic_cast<Collider*>(c.Get())) world.Add(*collider);
    }
    for (auto& c : live) {
        if (auto* joint = dynamic_cast<Joint*>(c.Get())) world.Add(*joint);
    }
}
}  // namespace

// No other PhysicsWorld may exist at this point. If no runtime is current, the world joins no loop
// and advances only when someone calls Simulate.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : backend_(std::make_unique<BulletWorld>(settings)) {
    assert(!current && "only one PhysicsWorld at a time");
    // Set before Adopt, so code reached while components are being added already finds this world
    // through Current().
    current = this;
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().AddSystem(*this, kFrameOrder);
    Adopt(*backend_);
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the loop first, so no fixed step can reach a world whose backend is gone.
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().RemoveSystem(*this);
    backend_.reset();
    // Cleared last: Current() still returns this world while the backend is being destroyed.
    current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    backend_->ApplySettings(settings);
}

vec3 PhysicsWorld::Gravity() const {
    return backend_->Gravity();
}

void PhysicsWorld::SetGravity(vec3 gravity) {
    backend_->SetGravity(gravity);
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return backend_->QueriesHitTriggers();
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    backend_->SetQueriesHitTriggers(hit);
}

// The backend stores whether layers collide, the opposite of what is asked here, so the getter and
// the setter below both negate.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !backend_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    backend_->SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return backend_->IsIgnored(a, b);
}

// Unlike the layer version, the flag is passed on as it is, because the backend records ignored
// pairs.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    backend_->Ignore(a, b, ignore);
}

// Like the other queries, passes the mask and the trigger choice through QueryFilter, so the
// backend decides in one place what a query may report.
std::optional<RaycastHit> PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    return backend_->Queries().RaycastClosest(origin, direction, maxDistance,
                                              backend_->QueryFilter(layerMask, triggers));
}

void PhysicsWorld::RaycastAll(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
    backend_->Queries().RaycastAll(origin, direction, maxDistance, backend_->QueryFilter(layerMask, triggers),
                                   hits);
}

void PhysicsWorld::SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                                 uint32_t layerMask, QueryTriggerInteraction triggers,
                                 std::vector<RaycastHit>& hits) {
    backend_->Queries().SphereCastAll(origin, radius, direction, maxDistance,
                                      backend_->QueryFilter(layerMask, triggers), hits);
}

// Runs the full cast and returns a copy of its first hit, so the answer depends on the order in
// which the backend lists hits. An empty list gives nullopt.
std::optional<RaycastHit> PhysicsWorld::SphereCast(vec3 origin, float radius, vec3 direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Kept between calls so that repeated casts reuse its memory, and one per thread so that
    // threads don't share it. The result is copied out, so later casts can't change it.
    thread_local std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void PhysicsWorld::OverlapSphere(vec3 center, float radius, uint32_t layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& colliders) {
    backend_->Queries().OverlapSphere(center, radius, backend_->QueryFilter(layerMask, triggers), colliders);
}

void PhysicsWorld::SyncTransforms() {
    backend_->SyncTransforms();
}

void PhysicsWorld::Simulate(float step) {
    backend_->Simulate(step);
}

int PhysicsWorld::BodyCount() const {
    return backend_->BodyCount();
}

int PhysicsWorld::ColliderCount() const {
    return backend_->ColliderCount();
}

int PhysicsWorld::ConnectedJointCount() const {
    return backend_->ConnectedJointCount();
}

int PhysicsWorld::ContactPairCount() const {
    return backend_->ContactPairCount();
}

// Only moves transforms to bodies; the step itself waits for FixedStep.
void PhysicsWorld::BeforeFixedStep() {
    backend_->SyncTransforms();
}

// Uses the fixed step length, not the frame's, so each step advances by the same amount that Time
// reports for fixed updates.
void PhysicsWorld::FixedStep() {
    backend_->Simulate(Time::FixedDeltaTime());
}

}  // namespace engine
