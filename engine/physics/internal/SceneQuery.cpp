/*
 * Finds what rays, moving spheres and still spheres meet in the two worlds of worlds_, and turns
 * it into RaycastHit or Collider lists. The broadphase offers candidate objects, those with no
 * acceptable collider are dropped, and the rest are measured in closed form with the filter asked
 * again for the collider found. Where the closed forms do not cover a shape, a ray falls back to
 * Bullet's own test for that object alone, while an overlap or sweep is run again as a whole. A
 * sphere sweep depends on an overlap made first at its start, whose colliders the sweep then
 * leaves out.
 */
#include "engine/physics/internal/SceneQuery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/CollisionFilter.h"
#include "engine/physics/internal/PrimitiveQueries.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Overlaps count from this far apart: touching is overlapping.
constexpr float kOverlapTolerance = 1e-4f;

// A coarse test on the whole object before any geometry: one acceptable part is enough to let a
// compound body through. Whoever uses it must ask the filter again for the collider actually hit,
// or a part on an excluded layer would be reported because its sibling passed.
bool ObjectMayPass(const btBroadphaseProxy* proxy, const SceneQuery::Filter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object &&
           CollisionFilter::AnyCollider(*object, [&](const ColliderRecord& c) { return filter.Accepts(c); });
}

// Bullet gives the child's index within a compound in m_triangleIndex, and no shape info for a
// plain shape; -1 then means the object has no child to name.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A ray that starts inside a collider does not hit it.
bool StartsInside(const ColliderRecord& c, const vec3& origin) {
    // Compares distances rather than positions, so rounding in ClosestPoint is forgiven up to
    // 1e-5. An origin lying on the surface falls within that margin too and counts as inside.
    return glm::length(c.collider.ClosestPoint(origin) - origin) < 1e-5f;
}

// Every accepted collider along a ray, or only the nearest.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    struct Hit {
        ColliderRecord* collider;
        float fraction;
        btVector3 normal;
    };

    // The filter and the hit list are held by reference and must outlive the collector. Emptying
    // the list here lets Cast hand over the same one for every ray without old hits leaking in.
    RayCollector(const vec3& origin, const SceneQuery::Filter& filter, bool all, std::vector<Hit>& hits)
        : hits(hits), origin_(origin), filter_(filter), all_(all) {
        hits.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    // The returned fraction is the limit beyond which later hits may be dropped. A refused
    // collider returns the limit unchanged, so it cannot hide an accepted one behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderRecord* c =
            CollisionFilter::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
        // A fraction of 0 is what the closed-form test gives for a start inside, but the collider
        // itself has the last word. Testing the fraction first spares the closest-point search for
        // ordinary hits.
        if (result.m_hitFraction <= 0.f && StartsInside(*c, origin_)) return m_closestHitFraction;
        // Closed-form hits bring a world normal, while Bullet's own test may bring one in the
        // object's space, which still needs the body's rotation.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hit hit{c, result.m_hitFraction, normal};
        // The limit stays at 1 when everything is wanted, so a hit at 0.2 does not suppress one at
        // 0.7.
        if (all_) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // The list holds one hit at most here. After a hit at 0.2 the limit is 0.2: a later one at
        // 0.7 is dropped by Report, and one at 0.1 takes this place.
        hits.assign(1, hit);
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    std::vector<Hit>& hits;

  private:
    vec3 origin_;
    const SceneQuery::Filter& filter_;
    bool all_;
};

// What the broadphase needs to walk a callback along the segment from `from` to `to`.
void AimAlong(btBroadphaseRayCallback& walker, const btVector3& from, const btVector3& to) {
    // The two ends must differ, since a zero length has no direction. From (0, 0, 0) to (0, 0,
    // -10) the direction is (0, 0, -1), the inverses are BT_LARGE_FLOAT twice and then -1, the
    // signs are 0, 0, 1 and m_lambda_max is 10.
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        walker.m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        walker.m_signs[i] = walker.m_rayDirectionInverse[i] < 0;
    }
    walker.m_lambda_max = direction.dot(to - from);
}

// Walks the broadphase along a ray and tests each accepted object in closed form when it is made of
// our primitives, handing the hits to `results` as the simulation's own ray test would.
class PrimitiveRayWalker : public btBroadphaseRayCallback {
  public:
    PrimitiveRayWalker(const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& results)
        : from_(from), to_(to), results_(results) {
        AimAlong(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start, so the remaining objects need no
        // test. When all hits are collected the limit stays at 1 and this does not trigger.
        if (results_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!results_.needsCollision(object->getBroadphaseHandle())) return true;
        if (!TestPrimitives(*object)) {
            // The ray's ends are points, so both transforms carry no rotation. The results go to
            // the same collector, with the same limit, as the closed-form hits.
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                            btTransform(btQuaternion::getIdentity(), to_), object,
                                            object->getCollisionShape(), object->getWorldTransform(),
                                            results_);
        }
        return true;
    }

  private:
    // False when some shape is not one of ours, so the general test must run instead.
    bool TestPrimitives(const btCollisionObject& object) {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (!shape->isCompound()) {
            // A plain shape is reported without shape info, which ChildIndex later reads as -1.
            const PrimitiveRayHit hit = RayCastPrimitive(*shape, pose, from_, to_);
            if (hit.result == PrimitiveRayHit::Result::Unsupported) return false;
            if (hit.result == PrimitiveRayHit::Result::Hit) Report(object, nullptr, hit);
            return true;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // Every ray crosses compound bodies: their hits go through one list, kept between rays.
        thread_local std::vector<std::pair<int, PrimitiveRayHit>> hits;
        hits.clear();
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const PrimitiveRayHit hit = RayCastPrimitive(*compound->getChildShape(i),
                                                         pose * compound->getChildTransform(i), from_, to_);
            // Leaving here is clean only because no child has been reported yet: the general test
            // now covers the whole object, and hits already handed over would appear twice.
            if (hit.result == PrimitiveRayHit::Result::Unsupported) return false;
            if (hit.result == PrimitiveRayHit::Result::Hit) hits.emplace_back(i, hit);
        }
        for (const auto& [child, hit] : hits) {
            // Filled in the way Bullet describes a compound's child, so addSingleResult finds the
            // collider the same way whichever test produced the hit.
            btCollisionWorld::LocalShapeInfo info;
            info.m_shapePart = -1;
            info.m_triangleIndex = child;
            Report(object, &info, hit);
        }
        return true;
    }

    void Report(const btCollisionObject& object, btCollisionWorld::LocalShapeInfo* info,
                const PrimitiveRayHit& hit) {
        // The limit may have dropped since this hit was found, as an earlier child can lower it.
        // An equal fraction still passes, so of two equally near hits the later one is kept when
        // only the closest is wanted.
        if (hit.fraction > results_.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult result(&object, info, hit.worldNormal, hit.fraction);
        results_.addSingleResult(result, true);
    }

    btVector3 from_;
    btVector3 to_;
    btCollisionWorld::RayResultCallback& results_;
};

// Every accepted collider within a sphere, from the broadphase's candidates measured in closed
// form; reports when some candidate is not made of our primitives.
class PrimitiveOverlapWalker : public btBroadphaseAabbCallback {
  public:
    // `found` is emptied and filled: the caller's list, kept between queries.
    PrimitiveOverlapWalker(const btVector3& center, btScalar radius, const SceneQuery::Filter& filter,
                           std::vector<ColliderRecord*>& found)
        : found(found), center_(center), radius_(radius), filter_(filter) {
        found.clear();
    }

    // The broadphase matches boxes only, so a candidate may still lie outside the sphere; Measure
    // decides by the true distance.
    bool process(const btBroadphaseProxy* proxy) override {
        if (!ObjectMayPass(proxy, filter_)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            Measure(*shape, object->getWorldTransform(), CollisionFilter::ColliderOf(*object, -1));
            return !unsupported;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes() && !unsupported; ++i) {
            // A child's transform is relative to its body, so the body's pose is applied first to
            // bring the shape into the world.
            Measure(*compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i),
                    CollisionFilter::ColliderOf(*object, i));
        }
        return !unsupported;
    }

    std::vector<ColliderRecord*>& found;
    // Once set, the list may be incomplete and must not be used as the answer; OverlapRecords then
    // starts over with the general test.
    bool unsupported = false;

  private:
    void Measure(const btCollisionShape& shape, const btTransform& pose, ColliderRecord* c) {
        // Measured before the filter is asked, so a shape outside the closed forms sets the flag
        // even if its collider would have been refused.
        const auto distance = DistanceToPrimitive(shape, pose, center_);
        if (!distance) {
            unsupported = true;
            return;
        }
        // The distance is 0 inside the shape, so a sphere wholly within a collider counts. With
        // radius 0.5 a surface 0.50005 away is still accepted and one 0.501 away is not.
        if (*distance > radius_ + kOverlapTolerance || !c || !filter_.Accepts(*c)) return;
        // A collider is listed once even if several shapes lead to it.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    }

    btVector3 center_;
    btScalar radius_;
    const SceneQuery::Filter& filter_;
};

// A swept sphere along the broadphase's candidates, measured in closed form; reports when some
// candidate is not made of our primitives. Colliders in `skip` (touched at the start) are left out.
class PrimitiveSweepWalker : public btBroadphaseRayCallback {
  public:
    struct Hit {
        ColliderRecord* collider;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };

    // `hits` is emptied and filled: the caller's list, kept between sweeps.
    PrimitiveSweepWalker(const btVector3& from, const btVector3& to, btScalar radius,
                         const SceneQuery::Filter& filter, const std::vector<ColliderRecord*>& skip,
                         std::vector<Hit>& hits)
        : hits(hits), from_(from), to_(to), radius_(radius), filter_(filter), skip_(skip) {
        hits.clear();
        AimAlong(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // After one unsupported shape the whole sweep will be repeated by other means, so further
        // measuring would be wasted.
        if (unsupported || !ObjectMayPass(proxy, filter_)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!shape->isCompound()) {
            Sweep(*shape, object->getWorldTransform(), CollisionFilter::ColliderOf(*object, -1));
            return true;
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes() && !unsupported; ++i) {
            Sweep(*compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i),
                  CollisionFilter::ColliderOf(*object, i));
        }
        return true;
    }

    std::vector<Hit>& hits;
    bool unsupported = false;

  private:
    void Sweep(const btCollisionShape& shape, const btTransform& pose, ColliderRecord* c) {
        // The closed form holds for a sphere that starts clear of the shape. Colliders touched at
        // the start do not meet that condition, and their results are thrown away below through
        // skip_.
        const PrimitiveSweepHit hit = SweepSpherePrimitive(shape, pose, radius_, from_, to_);
        if (hit.result == PrimitiveRayHit::Result::Unsupported) {
            unsupported = true;
            return;
        }
        if (hit.result != PrimitiveRayHit::Result::Hit || !c || !filter_.Accepts(*c)) return;
        if (std::find(skip_.begin(), skip_.end(), c) != skip_.end()) return;
        // Hits are added in the order the broadphase offers them, not by distance; SphereCastAll
        // sorts them afterwards.
        hits.push_back({c, hit.fraction, hit.worldPoint, hit.worldNormal});
    }

    btVector3 from_;
    btVector3 to_;
    btScalar radius_;
    const SceneQuery::Filter& filter_;
    const std::vector<ColliderRecord*>& skip_;
};

// Every accepted collider a swept sphere meets on its way.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCollector(const SceneQuery::Filter& filter, const std::vector<ColliderRecord*>& skip)
        : filter_(filter), skip_(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    // The limit is returned unchanged whatever is found, so the sweep carries on past each hit and
    // gathers the farther ones as well.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderRecord* c =
            CollisionFilter::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
        // These already stand in the result at distance 0; without this check they would appear a
        // second time.
        if (std::find(skip_.begin(), skip_.end(), c) != skip_.end()) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits.push_back({c, result.m_hitFraction, result.m_hitPointLocal, normal});
        return m_closestHitFraction;
    }

    struct Hit {
        ColliderRecord* collider;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };
    std::vector<Hit> hits;

  private:
    const SceneQuery::Filter& filter_;
    const std::vector<ColliderRecord*>& skip_;
};

// Every accepted collider touching a probe object.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    // `found` is emptied and filled.
    OverlapCollector(const btCollisionObject& probe, const SceneQuery::Filter& filter,
                     std::vector<ColliderRecord*>& found)
        : found(found), probe_(probe), filter_(filter) {
        found.clear();
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    // Called for each contact point, so one collider may come up several times. The collider is
    // taken from the shape touched if that carries one, and otherwise looked up from the object
    // and the child index on the other side of the pair.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // A positive distance is a gap and a negative one is penetration, so only points farther
        // apart than the tolerance are dropped.
        if (point.getDistance() > kOverlapTolerance) return 0.f;
        // Bullet may put the probe on either side of the pair, so the side is checked before
        // reading shape and index; taking the wrong one would look up the probe itself.
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        auto* c = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        if (!c) c = CollisionFilter::ColliderOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
        if (!c || !filter_.Accepts(*c)) return 0.f;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.f;
    }

    std::vector<ColliderRecord*>& found;

  private:
    const btCollisionObject& probe_;
    const SceneQuery::Filter& filter_;
};

// Turns the caller's distance into a usable length: infinity becomes 10000, while zero and
// negative values become 0. The negated comparison sends NaN to 0 as well, which a plain "less or
// equal" test would let through.
float QueryLength(float maxDistance) {
    if (!(maxDistance > 0.f)) return 0.f;
    return std::min(maxDistance, SceneQuery::kMaxDistance);
}

// Nearest first, hits at equal distance in the order found (those touching at the start come
// first). In place: the few hits of a sweep do not need a sorting buffer of their own.
void SortByDistanceKeepingTies(std::vector<RaycastHit>& hits) {
    // An insertion sort whose strict comparison leaves equal neighbours alone. Distances 0, 0, 5,
    // 3 need a single swap, and the two zeros keep their order.
    for (size_t i = 1; i < hits.size(); ++i) {
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j)
            std::swap(hits[j], hits[j - 1]);
    }
}

// A template because the closed-form walker and the Bullet collector each have their own Hit type
// with the same field names. The distance is how far the sphere's centre travelled, not how far
// away the contact point is: fraction 0.5 of a length of 8 gives 4.
template <typename HitList>
void AddSweepHits(const HitList& found, float length, std::vector<RaycastHit>& hits) {
    for (const auto& h : found) {
        hits.push_back(
            {&h.collider->collider, ToVec3(h.point), ToVec3(h.normal.normalized()), h.fraction * length});
    }
}

}  // namespace

// Asked for each collider, so parts of one body can be treated differently. Detached colliders are
// refused whatever the mask says.
bool SceneQuery::Filter::Accepts(const ColliderRecord& c) const {
    if (c.role == ColliderRecord::Role::Detached) return false;
    if (c.IsTrigger() && !hitTriggers) return false;
    const int layer = c.collider.gameObject().Layer();
    // Bit number `layer` of the mask decides: for layer 3 the mask 8 gives 8 >> 3 = 1 and passes,
    // while mask 4 gives 0. The layer must lie in 0 to 31, the width of the mask.
    return (layerMask >> layer) & 1u;
}

std::optional<RaycastHit> SceneQuery::RaycastClosest(const vec3& origin, const vec3& direction,
                                                     float maxDistance, const Filter& filter) const {
    // Guards cast several rays a frame each: the closest ray reuses its lists.
    thread_local std::vector<RaycastHit> hits;
    // Cast empties the list first, so an empty list here means this ray hit nothing.
    Cast(origin, direction, maxDistance, filter, false, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void SceneQuery::RaycastAll(const vec3& origin, const vec3& direction, float maxDistance,
                            const Filter& filter, std::vector<RaycastHit>& hits) const {
    Cast(origin, direction, maxDistance, filter, true, hits);
}

void SceneQuery::Cast(const vec3& origin, const vec3& direction, float maxDistance, const Filter& filter,
                      bool all, std::vector<RaycastHit>& hits) const {
    hits.clear();
    const float length = QueryLength(maxDistance);
    const float directionLength = glm::length(direction);
    // No length or no direction gives an empty result, and keeps the division below and the
    // normalising in AimAlong away from zero.
    if (length <= 0.f || directionLength < 1e-8f) return;
    const vec3 unit = direction / directionLength;
    thread_local std::vector<RayCollector::Hit> found;
    RayCollector collector(origin, filter, all, found);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    PrimitiveRayWalker walker(from, to, collector);
    // One collector serves both worlds, so when only the closest hit is wanted, a hit in the first
    // world limits what the second may add.
    for (btCollisionWorld* world : worlds_) world->getBroadphase()->rayTest(from, to, walker);
    hits.reserve(found.size());
    for (const auto& h : found) {
        // Fractions run over the clamped length: 0.25 of a length of 40 is a distance of 10. The
        // point is rebuilt from the ray, so it lies exactly where the distance says.
        hits.push_back({&h.collider->collider, origin + unit * (h.fraction * length),
                        ToVec3(h.normal.normalized()), h.fraction * length});
    }
    // Hits at equal distance come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void SceneQuery::OverlapRecords(const vec3& center, float radius, const Filter& filter,
                                std::vector<ColliderRecord*>& found) const {
    // The box must reach as far as Measure accepts, tolerance included, or colliders just touching
    // the sphere would not be offered. A radius of 0 or less is raised to 0.0001, so such a query
    // acts almost like a point.
    const btScalar reach = std::max(radius, 1e-4f) + kOverlapTolerance;
    const btVector3 middle = ToBt(center);
    PrimitiveOverlapWalker walker(middle, std::max(radius, 1e-4f), filter, found);
    for (btCollisionWorld* world : worlds_) {
        world->getBroadphase()->aabbTest(middle - btVector3(reach, reach, reach),
                                         middle + btVector3(reach, reach, reach), walker);
    }
    if (!walker.unsupported) return;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // The collector's constructor empties `found`, which drops the partial list of the walker. The
    // probe is a temporary object that is not added to either world.
    OverlapCollector collector(probe, filter, found);
    for (btCollisionWorld* world : worlds_) world->contactTest(&probe, collector);
}

void SceneQuery::OverlapSphere(const vec3& center, float radius, const Filter& filter,
                               std::vector<Collider*>& colliders) const {
    // Pick-ups test their reach every frame: the records found go through one list.
    thread_local std::vector<ColliderRecord*> found;
    OverlapRecords(center, radius, filter, found);
    colliders.clear();
    for (ColliderRecord* c : found) colliders.push_back(&c->collider);
}

void SceneQuery::SphereCastAll(const vec3& origin, float radius, const vec3& direction, float maxDistance,
                               const Filter& filter, std::vector<RaycastHit>& hits) const {
    hits.clear();
    const float directionLength = glm::length(direction);
    if (directionLength < 1e-8f || radius <= 0.f) return;
    const vec3 unit = direction / directionLength;
    const float length = QueryLength(maxDistance);

    thread_local std::vector<ColliderRecord*> atStart;
    OverlapRecords(origin, radius, filter, atStart);
    // For a sphere already touching there is no travel to measure: the distance is 0, the point is
    // the collider's nearest to the centre, and the normal faces back against the sweep. A query
    // of zero length still reports these.
    for (ColliderRecord* c : atStart)
        hits.push_back({&c->collider, c->collider.ClosestPoint(origin), -unit, 0.f});
    if (length > 0.f) {
        const btVector3 start = ToBt(origin);
        const btVector3 end = ToBt(origin + unit * length);
        const btVector3 grow(radius, radius, radius);
        // The player's ground probe sweeps every frame: its list of candidates is reused.
        thread_local std::vector<PrimitiveSweepWalker::Hit> swept;
        PrimitiveSweepWalker walker(start, end, radius, filter, atStart, swept);
        // The box around the centre widens the ray to the sphere's size; a bare centre line would
        // miss objects that the sphere only grazes.
        for (btCollisionWorld* world : worlds_)
            world->getBroadphase()->rayTest(start, end, walker, -grow, grow);
        // The walker's hits may be incomplete, so they are ignored and both worlds are swept
        // again. Adding both lists would report colliders twice.
        if (walker.unsupported) {
            btSphereShape sphere(radius);
            const btTransform from(btQuaternion::getIdentity(), start);
            const btTransform to(btQuaternion::getIdentity(), end);
            SweepCollector collector(filter, atStart);
            for (btCollisionWorld* world : worlds_) world->convexSweepTest(&sphere, from, to, collector);
            AddSweepHits(collector.hits, length, hits);
        } else {
            AddSweepHits(walker.hits, length, hits);
        }
    }
    SortByDistanceKeepingTies(hits);
}

}  // namespace engine
