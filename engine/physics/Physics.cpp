/*
 * A static front for the current PhysicsWorld that keeps no state of its own. Each call looks the
 * world up again, so it follows whichever one is current. Without a world, queries come back
 * empty, setters do nothing and settings read as the PhysicsSettings defaults. The calls that
 * return a list are built on the ones that fill a caller's list, which do the forwarding.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // An empty optional means either no world or no hit; callers cannot tell the two apart.
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    // The ray's direction goes through as given, without being normalized here.
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(vec3 origin, vec3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Passing hits as the fourth argument selects the overload that fills a list, so this is not a
    // recursive call.
    RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

void Physics::RaycastAll(vec3 origin, vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Emptied before the world is looked up, so a reused list never keeps hits from an earlier
    // cast, even when there is no world. Clearing a vector keeps its capacity for the next cast.
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    // Goes through the overload that returns a list, so each call starts with a new vector; a
    // caller that casts often can pass the ray's origin and direction to the filling overload.
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                              uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return std::nullopt;
    // The world takes the layer mask and trigger choice last, in the same order as for a ray.
    return world->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                                               uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // The list argument again picks the filling overload, which also handles a missing world.
    SphereCastAll(origin, radius, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

void Physics::SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                            std::vector<RaycastHit>& hits, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    // As in RaycastAll, stale hits are dropped whether or not a world exists.
    hits.clear();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits);
}

std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> colliders;
    OverlapSphere(center, radius, colliders, layerMask, triggers);
    return colliders;
}

void Physics::OverlapSphere(vec3 center, float radius, std::vector<Collider*>& colliders, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    // The pointers are not owned by the list. One kept for reuse should be refilled before it is
    // read, since colliders may have been destroyed in between.
    colliders.clear();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->OverlapSphere(center, radius, layerMask, triggers, colliders);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Without a world the request is dropped and not remembered for a later one, so the pair has
    // to be set once a world exists.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // No world reads as false, meaning the pair is not ignored.
    return world && world->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Changes the current world's matrix only; nothing is stored here to carry over to another
    // world.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

vec3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The fallback reads a default-constructed PhysicsSettings, so it gives the built-in gravity
    // and not one set earlier on a world that has gone.
    return world ? world->Gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(vec3 gravity) {
    // With no world the value is lost, and Gravity() goes on returning the default.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // This is the setting that UseGlobal queries refer to; the fallback follows the same rule as
    // Gravity().
    return world ? world->QueriesHitTriggers() : PhysicsSettings{}.queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    // Call this after moving objects from code and before a query in the same step, otherwise the
    // query still sees their old places.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
