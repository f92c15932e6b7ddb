#include "engine/physics/internal/SceneQuery.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/CollisionFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Overlaps count from this far apart: touching is overlapping.
constexpr float kOverlapTolerance = 1e-4f;

bool ObjectMayPass(const btBroadphaseProxy* proxy, const SceneQuery::Filter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object &&
           CollisionFilter::AnyCollider(*object, [&](const ColliderRecord& c) { return filter.Accepts(c); });
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A ray that starts inside a collider does not hit it.
bool StartsInside(const ColliderRecord& c, const vec3& origin) {
    return glm::length(c.collider.ClosestPoint(origin) - origin) < 1e-5f;
}

// Every accepted collider along a ray, or only the nearest.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(const vec3& origin, const SceneQuery::Filter& filter, bool all)
        : origin_(origin), filter_(filter), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderRecord* c =
            CollisionFilter::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
        if (result.m_hitFraction <= 0.f && StartsInside(*c, origin_)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hit hit{c, result.m_hitFraction, normal};
        if (all_) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    struct Hit {
        ColliderRecord* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

  private:
    vec3 origin_;
    const SceneQuery::Filter& filter_;
    bool all_;
};

// Every accepted collider a swept sphere meets on its way.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCollector(const SceneQuery::Filter& filter, const std::vector<ColliderRecord*>& skip)
        : filter_(filter), skip_(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderRecord* c =
            CollisionFilter::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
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
    OverlapCollector(const btCollisionObject& probe, const SceneQuery::Filter& filter)
        : probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectMayPass(proxy, filter_); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > kOverlapTolerance) return 0.f;
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        auto* c = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        if (!c) c = CollisionFilter::ColliderOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
        if (!c || !filter_.Accepts(*c)) return 0.f;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.f;
    }

    std::vector<ColliderRecord*> found;

  private:
    const btCollisionObject& probe_;
    const SceneQuery::Filter& filter_;
};

float QueryLength(float maxDistance) {
    if (!(maxDistance > 0.f)) return 0.f;
    return std::min(maxDistance, SceneQuery::kMaxDistance);
}

}  // namespace

bool SceneQuery::Filter::Accepts(const ColliderRecord& c) const {
    if (c.role == ColliderRecord::Role::Detached) return false;
    if (c.IsTrigger() && !hitTriggers) return false;
    const int layer = c.collider.gameObject().Layer();
    return (layerMask >> layer) & 1u;
}

std::optional<RaycastHit> SceneQuery::RaycastClosest(const vec3& origin, const vec3& direction,
                                                     float maxDistance, const Filter& filter) const {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, filter, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> SceneQuery::RaycastAll(const vec3& origin, const vec3& direction, float maxDistance,
                                               const Filter& filter) const {
    return Cast(origin, direction, maxDistance, filter, true);
}

std::vector<RaycastHit> SceneQuery::Cast(const vec3& origin, const vec3& direction, float maxDistance,
                                         const Filter& filter, bool all) const {
    const float length = QueryLength(maxDistance);
    const float directionLength = glm::length(direction);
    if (length <= 0.f || directionLength < 1e-8f) return {};
    const vec3 unit = direction / directionLength;
    RayCollector collector(origin, filter, all);
    world_.rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
    std::vector<RaycastHit> hits;
    hits.reserve(collector.hits.size());
    for (const auto& h : collector.hits) {
        hits.push_back({&h.collider->collider, origin + unit * (h.fraction * length),
                        ToVec3(h.normal.normalized()), h.fraction * length});
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<ColliderRecord*> SceneQuery::OverlapRecords(const vec3& center, float radius,
                                                        const Filter& filter) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(probe, filter);
    world_.contactTest(&probe, collector);
    return collector.found;
}

std::vector<Collider*> SceneQuery::OverlapSphere(const vec3& center, float radius,
                                                 const Filter& filter) const {
    std::vector<Collider*> colliders;
    for (ColliderRecord* c : OverlapRecords(center, radius, filter)) colliders.push_back(&c->collider);
    return colliders;
}

std::vector<RaycastHit> SceneQuery::SphereCastAll(const vec3& origin, float radius, const vec3& direction,
                                                  float maxDistance, const Filter& filter) const {
    const float directionLength = glm::length(direction);
    if (directionLength < 1e-8f || radius <= 0.f) return {};
    const vec3 unit = direction / directionLength;
    const float length = QueryLength(maxDistance);

    std::vector<RaycastHit> hits;
    const std::vector<ColliderRecord*> atStart = OverlapRecords(origin, radius, filter);
    for (ColliderRecord* c : atStart)
        hits.push_back({&c->collider, c->collider.ClosestPoint(origin), -unit, 0.f});
    if (length > 0.f) {
        btSphereShape sphere(radius);
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
        SweepCollector collector(filter, atStart);
        world_.convexSweepTest(&sphere, from, to, collector);
        for (const auto& h : collector.hits) {
            hits.push_back(
                {&h.collider->collider, ToVec3(h.point), ToVec3(h.normal.normalized()), h.fraction * length});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
