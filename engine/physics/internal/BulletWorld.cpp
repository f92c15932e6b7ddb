#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/JointFrames.h"
#include "engine/physics/internal/JointRecord.h"
#include "engine/physics/internal/ObjectKinds.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The per-step looks at every body and collider are bound by memory, not arithmetic: with a few
// thousand animated limbs, their records, transforms and simulation objects no longer stay in the
// cache from one step to the next. The loops ask for the memory of the records a few places ahead
// (their records first, then what the records point at), so that the fetches overlap.
constexpr size_t kAhead = 8;

// What a moved body's push reads and writes of its record: the front (see BodyRecord).
constexpr size_t kRecordFront = 4 * 64;
void PrefetchMoveParts(const BodyRecord& body) {
    Prefetch(body, kRecordFront);
}

// How far a body only queries see may move before its broadphase box is made again (see
// BulletWorld::UpdateBounds): a few steps of a walking guard's limbs.
constexpr btScalar kQueryBoundsSlack = 0.15f;

// What the change check reads of a record: its first line (see BodyRecord).
constexpr size_t kRecordCheck = 64;

// A move reads and writes only the front of a simulated body (its poses, shape, broadphase handle,
// activation and the revision count a placement bumps): asking for all of it would only crowd out
// the fetches that matter.
constexpr size_t kBodyFront = 384;

// Touching materials meet halfway.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Parts of compound bodies are vetted one by one: each has its own layer.
bool PartsMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderRecord*>(b->getUserPointer());
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!ca || !cb || !world) return true;
    return world->Backend().Filter().CanTouch(*ca, *cb);
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-7f;
}

// The query-only tree never pairs anything.
struct NoPairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
};
NoPairs noPairs;

template <typename T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, T& record) {
    const size_t index = record.index;
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

// Contact and pair pools for a level's worth of touching bodies (a few hundred pairs), not the
// simulation's default of 4 096 each: laying those out cost every start 4 MB of memory. Past the
// pools the simulation allocates what it needs.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return pools;
}

}  // namespace

BulletWorld::BulletWorld(const PhysicsSettings& settings)
    : settings_(settings),
      configuration_(CollisionPools()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      queryWorld_(&dispatcher_, &queryBroadphase_, &configuration_),
      contacts_(filter_),
      queries_(world_, queryWorld_) {
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // Moved bodies find their new pairs once, in the step, instead of on every pose update: animated
    // limbs move every step and would search the tree once per limb.
    broadphase_.m_deferedcollide = true;
    queryBroadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&noPairs);
    queryBroadphase_.m_deferedcollide = true;
    // Static scenery keeps its bounds until it is moved.
    world_.setForceUpdateAllAabbs(false);
    previousChildCallback_ = gCompoundChildShapePairCallback;
    previousCompoundCallback_ = gCompoundCompoundChildShapePairCallback;
    previousFriction_ = gCalculateCombinedFrictionCallback;
    previousRestitution_ = gCalculateCombinedRestitutionCallback;
    previousSleepTime_ = gDeactivationTime;
    gCompoundChildShapePairCallback = &PartsMayTouch;
    gCompoundCompoundChildShapePairCallback = &PartsMayTouch;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    dampingStep_ = Time::FixedDeltaTime();
    layerChanges_ = GameObject::LayerChanges();
    ApplySettings(settings);
}

BulletWorld::~BulletWorld() {
    for (auto& joint : joints_) {
        Disconnect(*joint);
        joint->joint.record_ = nullptr;
    }
    contacts_.Clear();
    for (auto& body : bodies_) {
        body->rigidbody.velocity_ = body->LinearVelocity(step_);
        body->rigidbody.angularVelocity_ = body->AngularVelocity(step_);
        if (body->inWorld) RemoveFromWorld(*body);
        body->rigidbody.record_ = nullptr;
    }
    for (auto& collider : colliders_) {
        if (collider->inWorld) RemoveFromWorld(*collider);
        collider->collider.record_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    watched_.clear();
    colliders_.clear();
    gCompoundChildShapePairCallback = previousChildCallback_;
    gCompoundCompoundChildShapePairCallback = previousCompoundCallback_;
    gCalculateCombinedFrictionCallback = previousFriction_;
    gCalculateCombinedRestitutionCallback = previousRestitution_;
    gDeactivationTime = previousSleepTime_;
}

// ---- settings -------------------------------------------------------------

void BulletWorld::ApplySettings(const PhysicsSettings& settings) {
    settings_ = settings;
    world_.setGravity(ToBt(settings_.gravity));
    world_.getSolverInfo().m_numIterations = std::max(1, settings_.solverIterations);
    settings_.sleepLinearVelocity = std::max(0.f, settings_.sleepLinearVelocity);
    settings_.sleepAngularVelocity = std::max(0.f, settings_.sleepAngularVelocity);
    // No time at all would switch sleeping off altogether: one step is the shortest wait.
    settings_.sleepTime = std::max(Time::FixedDeltaTime(), settings_.sleepTime);
    gDeactivationTime = settings_.sleepTime;
    filter_.SetLayers(settings_.layers);
    for (auto& body : bodies_) {
        body->ApplyGravity(ToBt(settings_.gravity));
        body->ApplySleeping(settings_.sleepLinearVelocity, settings_.sleepAngularVelocity);
    }
    RefreshAllPairs();
}

void BulletWorld::SetGravity(vec3 gravity) {
    settings_.gravity = gravity;
    world_.setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        body->ApplyGravity(ToBt(gravity));
        body->rigid->activate();
    }
}

void BulletWorld::SetLayersCollide(int a, int b, bool collides) {
    filter_.SetLayersCollide(a, b, collides);
    RefreshAllPairs();
}

void BulletWorld::Ignore(Collider& a, Collider& b, bool ignore) {
    filter_.Ignore(a, b, ignore);
    if (a.record_) RefreshPairs(*a.record_);
    if (b.record_) RefreshPairs(*b.record_);
}

SceneQuery::Filter BulletWorld::QueryFilter(uint32_t layerMask, QueryTriggerInteraction triggers) const {
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
    return {layerMask, hitTriggers};
}

int BulletWorld::ConnectedJointCount() const {
    return static_cast<int>(
        std::count_if(joints_.begin(), joints_.end(), [](const auto& j) { return j->inWorld; }));
}

// ---- bodies ---------------------------------------------------------------

btTransform BulletWorld::ObjectPoseOf(const Transform& transform) const {
    return ToBt(transform.Position(), transform.Rotation());
}

void BulletWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.record_) return;
    bodies_.push_back(std::make_unique<BodyRecord>(*this, rigidbody));
    BodyRecord& body = *bodies_.back();
    body.index = bodies_.size() - 1;
    rigidbody.record_ = &body;
    body.ApplyFlags();
    body.ApplyDamping(dampingStep_);
    body.ApplyGravity(ToBt(settings_.gravity));
    body.ApplyContinuousDetection();
    body.ApplyMaterial();
    body.ApplySleeping(settings_.sleepLinearVelocity, settings_.sleepAngularVelocity);
    body.PlaceObject(ObjectPoseOf(rigidbody.transform()), true);
    if (body.IsDynamic()) {
        body.rigid->setLinearVelocity(ToBt(rigidbody.velocity_));
        body.rigid->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    }
    body.referencePose = BodyRecord::Pose(body.ObjectPose());
    body.stamp.Capture(rigidbody.transform());
    AddToWorld(body);
    orderDirty_ = true;
    jointsDirty_ = true;
    ReattachSubtree(rigidbody);
}

void BulletWorld::Remove(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    rigidbody.velocity_ = body->LinearVelocity(step_);
    rigidbody.angularVelocity_ = body->AngularVelocity(step_);
    // The colliders stay in the world: as static colliders, or on a body further up.
    for (ColliderRecord* rider : DropBody(rigidbody)) Attach(*rider);
    orderDirty_ = true;
}

void BulletWorld::Abandon(Rigidbody& rigidbody) {
    if (rigidbody.record_) DropBody(rigidbody);
}

std::vector<ColliderRecord*> BulletWorld::DropBody(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    DisconnectJointsOf(*body);
    rigidbody.record_ = nullptr;
    std::vector<ColliderRecord*> riders = body->parts;
    riders.insert(riders.end(), body->triggers.begin(), body->triggers.end());
    for (ColliderRecord* rider : riders) Detach(*rider, false);
    if (body->inWorld) RemoveFromWorld(*body);
    std::erase(order_, body);
    std::erase(written_, body);
    std::erase(moves_, body);
    std::erase(moved_, body);
    std::erase(writes_, body);
    EraseRecord(bodies_, *body);
    return riders;
}

void BulletWorld::KinematicChanged(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    const bool wasInWorld = body->inWorld;
    if (wasInWorld) RemoveFromWorld(*body);
    body->ApplyFlags();
    body->referencePose = BodyRecord::Pose(body->ObjectPose());
    body->referenceStep = step_ + 1;
    if (wasInWorld) AddToWorld(*body);
    for (ColliderRecord* trigger : body->triggers) RefreshPairs(*trigger);
    jointsDirty_ = true;
    orderDirty_ = true;
}

void BulletWorld::DetectCollisionsChanged(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    RefreshPairs(*body);
    jointsDirty_ = true;
    for (ColliderRecord* trigger : body->triggers) RefreshPairs(*trigger);
}

void BulletWorld::BodySettingsChanged(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    body->ApplyMassProperties();
    body->ApplyDamping(dampingStep_);
    body->ApplyGravity(ToBt(settings_.gravity));
    body->ApplyContinuousDetection();
    body->rigid->activate();
}

void BulletWorld::Teleport(Rigidbody& rigidbody) {
    if (rigidbody.record_) PushBody(*rigidbody.record_);
}

void BulletWorld::MoveRequested(BodyRecord& body) {
    if (body.moveQueued) return;
    body.moveQueued = true;
    moves_.push_back(&body);
}

void BulletWorld::AddToWorld(BodyRecord& body) {
    const bool wasQueryOnly = body.queryOnly;
    body.queryOnly = body.WantsQueryOnly();
    if (body.queryOnly) {
        queryWorld_.addCollisionObject(body.rigid.get());
        body.boundsRadius = -1.f;
    } else {
        // Its moves while only queries saw it neither woke it nor left a pose to step from (see
        // BodyRecord::PlaceObject).
        if (wasQueryOnly) {
            body.rigid->activate(true);
            body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
        }
        world_.addRigidBody(body.rigid.get());
    }
    body.inWorld = true;
}

void BulletWorld::RemoveFromWorld(BodyRecord& body) {
    if (body.queryOnly) {
        queryWorld_.removeCollisionObject(body.rigid.get());
    } else {
        world_.removeRigidBody(body.rigid.get());
        WakeAround(*body.rigid);
    }
    body.inWorld = false;
}

btCollisionWorld& BulletWorld::WorldOf(const BodyRecord& body) {
    return body.queryOnly ? queryWorld_ : world_;
}

void BulletWorld::RefreshPairs(BodyRecord& body) {
    // Taking the body out and back in drops its pairs and lets the filter judge them afresh;
    // a sleeping body wakes to find out what it touches now.
    if (!body.inWorld) return;
    RemoveFromWorld(body);
    AddToWorld(body);
    if (body.IsDynamic()) body.rigid->activate(true);
}

void BulletWorld::RefreshPairs(ColliderRecord& record) {
    if (record.role == ColliderRecord::Role::Part) return RefreshPairs(*record.body);
    if (!record.inWorld) return;
    RemoveFromWorld(record);
    AddToWorld(record);
}

void BulletWorld::WakeAround(const btCollisionObject& object) {
    // Sleeping bodies resting on or against something that moved, changed or went wake up to
    // notice: the simulation would leave them hanging in the air.
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btRigidBody* rigid = btRigidBody::upcast(other);
            if (other != self && rigid && !rigid->isStaticOrKinematicObject() && !rigid->isActive())
                rigid->activate(true);
            return true;
        }
    } waker;
    waker.self = &object;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase_.aabbTest(min - margin, max + margin, waker);
}

void BulletWorld::RefreshAllPairs() {
    for (auto& body : bodies_) RefreshPairs(*body);
    for (auto& collider : colliders_) {
        if (collider->object) RefreshPairs(*collider);
    }
}

void BulletWorld::RebuildShape(BodyRecord& body) {
    const btTransform objectPose = body.ObjectPose();
    const bool wasInWorld = body.inWorld;
    if (wasInWorld) RemoveFromWorld(body);
    const auto previousCompound = std::move(body.compound);
    if (body.parts.empty()) {
        body.rigid->setCollisionShape(&body.emptyShape);
        body.offset = btTransform::getIdentity();
    } else if (body.parts.size() == 1) {
        ColliderRecord& part = *body.parts.front();
        part.childIndex = -1;
        body.rigid->setCollisionShape(part.shape.get());
        body.offset = part.relative;
    } else {
        BuildCompound(body);
    }
    body.ApplyMassProperties();
    body.ApplyMaterial();
    body.ApplyContinuousDetection();
    body.PlaceObject(objectPose, true);
    if (wasInWorld) AddToWorld(body);
    RemakeJointsOf(body);
}

void BulletWorld::BuildCompound(BodyRecord& body) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts.size()));
    std::vector<btScalar> masses;
    float total = 0.f;
    for (ColliderRecord* part : body.parts) {
        compound->addChildShape(part->relative, part->shape.get());
        masses.push_back(std::max(ShapeVolume(part->geometry), 1e-9f));
        total += masses.back();
    }
    for (btScalar& m : masses) m /= total;
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // The body sits at the centre of mass, on the principal axes; the parts around it.
    const btTransform toPrincipal = principal.inverse();
    for (size_t i = 0; i < body.parts.size(); ++i) {
        compound->updateChildTransform(static_cast<int>(i), toPrincipal * body.parts[i]->relative, false);
        body.parts[i]->childIndex = static_cast<int>(i);
    }
    compound->recalculateLocalAabb();
    body.offset = principal;
    body.compoundInertiaPerMass = inertia;
    body.rigid->setCollisionShape(compound.get());
    body.compound = std::move(compound);
}

void BulletWorld::SortBodies() {
    order_.clear();
    for (auto& body : bodies_) {
        if (body->IsDynamic()) order_.push_back(body.get());
    }
    std::stable_sort(order_.begin(), order_.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->stamp.Depth() < b->stamp.Depth();
    });
    nestedBodies_ = false;
    for (const auto& body : bodies_) {
        for (const Transform* t = body->transform.Parent(); t && !nestedBodies_; t = t->Parent()) {
            const Rigidbody* above = t->gameObject().GetComponent<Rigidbody>();
            nestedBodies_ = above && above->record_;
        }
    }
    orderDirty_ = false;
}

// ---- colliders ------------------------------------------------------------

void BulletWorld::Add(Collider& collider) {
    if (collider.record_) return;
    colliders_.push_back(std::make_unique<ColliderRecord>(collider));
    ColliderRecord& record = *colliders_.back();
    record.index = colliders_.size() - 1;
    collider.record_ = &record;
    record.BuildShape();
    record.layer = collider.gameObject().Layer();
    record.stamp.Capture(collider.transform());
    Watch(record, true);
    Attach(record);
}

void BulletWorld::Remove(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    // Exits run game code, which may come back here for this collider.
    collider.record_ = nullptr;
    contacts_.Remove(*record);
    Detach(*record, true);
    Watch(*record, false);
    EraseRecord(colliders_, *record);
}

void BulletWorld::Abandon(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    collider.record_ = nullptr;
    contacts_.Drop(*record);
    Detach(*record, true);
    Watch(*record, false);
    EraseRecord(colliders_, *record);
    filter_.Forget(collider);
}

void BulletWorld::Forget(const Collider& collider) {
    filter_.Forget(collider);
}

bool BulletWorld::ShouldDetach(const Collider& collider) const {
    const GameObject& object = collider.gameObject();
    return collider.IsDestroying() || object.IsDestroying() || !object.ActiveInHierarchy();
}

BodyRecord* BulletWorld::ResolveBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
        const Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>();
        if (rigidbody && rigidbody->Enabled()) return rigidbody->record_;
    }
    return nullptr;
}

void BulletWorld::Attach(ColliderRecord& record) {
    using Role = ColliderRecord::Role;
    Collider& collider = record.collider;
    if (ShouldDetach(collider)) {
        record.role = Role::Detached;
        return;
    }
    BodyRecord* body = ResolveBody(collider);
    record.body = body;
    if (body) UpdateRelative(record);
    if (collider.IsTrigger()) {
        record.role = Role::Trigger;
        MakeOwnObject(record);
        if (body) {
            body->triggers.push_back(&record);
            body->ridden = true;
        }
        AddToWorld(record);
    } else if (body) {
        record.role = Role::Part;
        body->parts.push_back(&record);
        const bool follows = &collider.gameObject() == &body->rigidbody.gameObject();
        Watch(record, !follows);
        if (follows) body->partsScale.reset();
        RebuildShape(*body);
    } else {
        record.role = Role::Static;
        MakeOwnObject(record);
        AddToWorld(record);
    }
}

void BulletWorld::Detach(ColliderRecord& record, bool rebuildBody) {
    using Role = ColliderRecord::Role;
    BodyRecord* body = record.body;
    if (record.inWorld) RemoveFromWorld(record);
    if (record.role == Role::Part && body) {
        std::erase(body->parts, &record);
        if (rebuildBody) RebuildShape(*body);
    }
    if (record.role == Role::Trigger && body) {
        std::erase(body->triggers, &record);
        body->ridden = !body->triggers.empty();
    }
    record.object.reset();
    Watch(record, true);
    record.role = Role::Detached;
    record.body = nullptr;
    record.childIndex = -1;
}

void BulletWorld::Reattach(ColliderRecord& record) {
    Detach(record, true);
    // Under a new parent the scale may differ; nothing points at the shape now.
    const ColliderGeometry geometry = ColliderGeometry::Of(record.collider);
    if (!geometry.SameSize(record.geometry)) {
        record.BuildShape();
    } else {
        record.geometry = geometry;
    }
    Attach(record);
}

void BulletWorld::ReattachSubtree(Rigidbody& rigidbody) {
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderRecord* record = collider->record_;
        if (!record) continue;
        const bool detachedButWanted =
            record->role == ColliderRecord::Role::Detached && !ShouldDetach(*collider);
        if (detachedButWanted || ResolveBody(*collider) != record->body) Reattach(*record);
    }
}

void BulletWorld::MakeOwnObject(ColliderRecord& record) {
    const Collider& collider = record.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setUserPointer(&record);
    object->setUserIndex(kColliderObject);
    object->setFriction(collider.Friction());
    object->setRestitution(collider.Bounciness());
    int flags = record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers watch sleeping bodies too; solid scenery sleeps like the simulation's own static bodies.
    object->forceActivationState(collider.IsTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setWorldTransform(record.body ? record.body->ObjectPose() * record.relative : record.WorldPose());
    record.object = std::move(object);
}

void BulletWorld::Watch(ColliderRecord& record, bool watch) {
    if (record.watched == watch) return;
    record.watched = watch;
    if (watch) {
        // Whoever hands the collider back to the per-step look has just placed it.
        record.stamp.Capture(record.collider.transform());
        record.watchIndex = watched_.size();
        watched_.push_back(&record);
        return;
    }
    ColliderRecord* last = watched_.back();
    watched_[record.watchIndex] = last;
    last->watchIndex = record.watchIndex;
    watched_.pop_back();
}

void BulletWorld::FollowBody(BodyRecord& body) {
    // The parts on the body's own object moved with it; only a new scale changes their shapes.
    const vec3 scale = body.transform.LossyScale();
    if (scale == body.partsScale) return;
    body.partsScale = scale;
    for (ColliderRecord* part : body.parts) {
        if (!part->watched && part->scale != scale) ReplaceShape(*part);
    }
}

void BulletWorld::UpdateRelative(ColliderRecord& record) {
    const btTransform bodyObject = ObjectPoseOf(record.body->transform);
    record.relative = bodyObject.inverse() * record.WorldPose();
}

void BulletWorld::AddToWorld(ColliderRecord& record) {
    if (!record.object || record.inWorld) return;
    world_.addCollisionObject(record.object.get());
    record.inWorld = true;
}

void BulletWorld::RemoveFromWorld(ColliderRecord& record) {
    if (!record.object || !record.inWorld) return;
    world_.removeCollisionObject(record.object.get());
    record.inWorld = false;
    if (!record.collider.IsTrigger()) WakeAround(*record.object);
}

void BulletWorld::PlaceRiders(BodyRecord& body) {
    if (!body.ridden) return;
    const btTransform objectPose = body.ObjectPose();
    for (ColliderRecord* trigger : body.triggers) {
        trigger->object->setWorldTransform(objectPose * trigger->relative);
        if (trigger->inWorld) world_.updateSingleAabb(trigger->object.get());
    }
}

void BulletWorld::ReplaceShape(ColliderRecord& record) {
    using Role = ColliderRecord::Role;
    // The old shape stays alive until nothing in the simulation points at it.
    const auto previous = std::move(record.shape);
    record.BuildShape();
    if (record.role == Role::Part) {
        UpdateRelative(record);
        RebuildShape(*record.body);
        return;
    }
    if (!record.object) return;
    const bool wasInWorld = record.inWorld;
    RemoveFromWorld(record);
    record.object->setCollisionShape(record.shape.get());
    if (record.body) UpdateRelative(record);
    record.object->setWorldTransform(record.body ? record.body->ObjectPose() * record.relative
                                                 : record.WorldPose());
    if (wasInWorld) AddToWorld(record);
}

void BulletWorld::ShapeChanged(Collider& collider) {
    if (collider.record_) ReplaceShape(*collider.record_);
}

void BulletWorld::TriggerChanged(Collider& collider) {
    if (collider.record_) Reattach(*collider.record_);
}

void BulletWorld::MaterialChanged(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    if (record->role == ColliderRecord::Role::Part) {
        record->body->ApplyMaterial();
    } else if (record->object) {
        record->object->setFriction(collider.Friction());
        record->object->setRestitution(collider.Bounciness());
    }
}

// ---- joints ---------------------------------------------------------------

void BulletWorld::Add(Joint& joint) {
    if (joint.record_) return;
    joints_.push_back(std::make_unique<JointRecord>(joint));
    joints_.back()->index = joints_.size() - 1;
    joint.record_ = joints_.back().get();
    jointsDirty_ = true;
}

void BulletWorld::Remove(Joint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    Disconnect(*record);
    joint.record_ = nullptr;
    EraseRecord(joints_, *record);
}

void BulletWorld::JointChanged(Joint& joint, bool frames) {
    JointRecord* record = joint.record_;
    if (!record) return;
    record->remake = true;
    if (frames) record->framesCaptured = false;
    jointsDirty_ = true;
}

void BulletWorld::DisconnectJointsOf(const BodyRecord& body) {
    for (auto& joint : joints_) {
        if (joint->own != &body && joint->connected != &body) continue;
        Disconnect(*joint);
        joint->own = nullptr;
        joint->connected = nullptr;
    }
    jointsDirty_ = true;
}

void BulletWorld::RemakeJointsOf(const BodyRecord& body) {
    for (auto& joint : joints_) {
        if (joint->own == &body || joint->connected == &body) {
            joint->remake = true;
            jointsDirty_ = true;
        }
    }
}

void BulletWorld::ConnectJoints() {
    // Everything a joint hangs on marks the joints when it changes: bodies coming and going, their
    // kinematic switches, the joints' own settings and connected bodies.
    if (!jointsDirty_) return;
    for (size_t i = 0; i < joints_.size(); ++i) {
        JointRecord& jr = *joints_[i];
        Joint& joint = jr.joint;
        const Rigidbody* target = joint.ConnectedBody().Get();
        const Rigidbody* ownBody = joint.Body();
        BodyRecord* own = ownBody ? ownBody->record_ : nullptr;
        BodyRecord* connected = target ? target->record_ : nullptr;
        const bool ready = own && (target ? connected != nullptr : !joint.ConnectedBody().WasSet());
        if (!ready) {
            Disconnect(jr);
            continue;
        }
        if (jr.inWorld && !jr.remake && jr.own == own && jr.connected == connected) {
            UpdateJointEnabled(jr);
            continue;
        }
        Disconnect(jr);
        if (!jr.framesCaptured || jr.framesFor != target) CaptureFrames(jr, *own, connected);
        Connect(jr, *own, connected);
    }
    jointsDirty_ = false;
}

void BulletWorld::CaptureFrames(JointRecord& jr, BodyRecord& own, BodyRecord* connected) {
    Joint& joint = jr.joint;
    const Transform& ownTransform = own.rigidbody.transform();
    const vec3 anchor = joint.Anchor() * ownTransform.LossyScale();
    jr.ownObjectFrame = ToBt(anchor, joint.FrameRotation());
    const btTransform world = ObjectPoseOf(ownTransform) * jr.ownObjectFrame;
    if (connected) {
        const Transform& connectedTransform = connected->rigidbody.transform();
        const vec3 scale = connectedTransform.LossyScale();
        jr.connectedObjectFrame = ObjectPoseOf(connectedTransform).inverse() * world;
        if (joint.AutoConfigureConnectedAnchor()) {
            const vec3 local = ToVec3(jr.connectedObjectFrame.getOrigin());
            joint.connectedAnchor_ = {scale.x != 0.f ? local.x / scale.x : 0.f,
                                      scale.y != 0.f ? local.y / scale.y : 0.f,
                                      scale.z != 0.f ? local.z / scale.z : 0.f};
        } else {
            jr.connectedObjectFrame.setOrigin(ToBt(joint.ConnectedAnchor() * scale));
        }
    } else {
        jr.connectedObjectFrame = world;
        if (joint.AutoConfigureConnectedAnchor()) {
            joint.connectedAnchor_ = ToVec3(world.getOrigin());
        } else {
            jr.connectedObjectFrame.setOrigin(ToBt(joint.ConnectedAnchor()));
        }
    }
    jr.framesCaptured = true;
    jr.framesFor = connected ? &connected->rigidbody : nullptr;
}

void BulletWorld::Connect(JointRecord& jr, BodyRecord& own, BodyRecord* connected) {
    const btTransform connectedFrame =
        connected ? connected->offset.inverse() * jr.connectedObjectFrame : jr.connectedObjectFrame;
    JointFrames frames{*own.rigid, connected ? *connected->rigid : btTypedConstraint::getFixedBody(),
                       own.offset.inverse() * jr.ownObjectFrame, connectedFrame};
    jr.constraint = jr.joint.MakeConstraint(frames);
    const bool separate = !jr.joint.EnableCollision();
    // Joined bodies that were already touching drop their contacts now.
    if (separate && own.inWorld && !own.queryOnly) {
        broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(own.rigid->getBroadphaseHandle(),
                                                                   &dispatcher_);
    }
    jr.inWorld = true;
    jr.own = &own;
    jr.connected = connected;
    jr.remake = false;
    UpdateJointEnabled(jr);
}

void BulletWorld::Disconnect(JointRecord& jr) {
    if (!jr.inWorld) return;
    if (jr.inSolver) world_.removeConstraint(&jr.constraint->Get());
    jr.constraint.reset();
    jr.inWorld = false;
    jr.inSolver = false;
}

void BulletWorld::UpdateJointEnabled(JointRecord& jr) {
    // Between two bodies that only follow their transforms there is nothing to hold: the joint
    // leaves the solver (which would otherwise look at it every step) until one end goes limp.
    const bool hold = jr.own->IsDynamic() || (jr.connected && jr.connected->IsDynamic());
    if (hold == jr.inSolver) return;
    if (hold) {
        world_.addConstraint(&jr.constraint->Get(), !jr.joint.EnableCollision());
    } else {
        world_.removeConstraint(&jr.constraint->Get());
    }
    jr.inSolver = hold;
}

// ---- the step -------------------------------------------------------------

void BulletWorld::RecordKinematicMove(BodyRecord& body, const btVector3& origin,
                                      const btQuaternion& rotation) {
    const uint64_t upcoming = step_ + 1;
    if (body.referenceStep != upcoming) {
        body.referencePose = BodyRecord::Pose(body.ObjectPose());
        body.referenceStep = upcoming;
    }
    body.kinematicTarget = BodyRecord::Pose(origin, rotation);
    body.kinematicStep = upcoming;
}

void BulletWorld::PushBody(BodyRecord& body) {
    const btVector3 origin = ToBt(body.transform.Position());
    const btQuaternion rotation = ToBt(body.transform.Rotation());
    const btTransform pose(rotation, origin);
    if (body.IsKinematic()) RecordKinematicMove(body, origin, rotation);
    body.PlaceObject(pose, true);
    PlaceRiders(body);
    UpdateBounds(body);
    body.stamp.Capture(body.transform);
    FollowBody(body);
}

void BulletWorld::UpdateBounds(BodyRecord& body) {
    if (!body.inWorld) return;
    if (!body.queryOnly) {
        world_.updateSingleAabb(body.rigid.get());
        return;
    }
    // Only queries see the body, and they test its exact shape: its box may be loose. It is a
    // cube round the sphere that holds the shape however it turns, grown by a slack, and it is
    // left as it is while the body stays within that slack of where the box was made. An
    // animated limb then touches its shape and broadphase entry only every few steps.
    const btVector3& centre = body.rigid->getWorldTransform().getOrigin();
    if (body.boundsRadius >= 0.f &&
        centre.distance2(body.boundsCentre) <= kQueryBoundsSlack * kQueryBoundsSlack)
        return;
    if (body.boundsRadius < 0.f) {
        btVector3 middle;
        btScalar radius = 0.f;
        body.rigid->getCollisionShape()->getBoundingSphere(middle, radius);
        body.boundsRadius = middle.length() + radius;
    }
    const btScalar reach = body.boundsRadius + kQueryBoundsSlack;
    const btVector3 extent(reach, reach, reach);
    queryBroadphase_.setAabb(body.rigid->getBroadphaseHandle(), centre - extent, centre + extent,
                             queryWorld_.getDispatcher());
    body.boundsCentre = centre;
}

void BulletWorld::PushCollider(ColliderRecord& record, TransformStamp::Change change) {
    using Role = ColliderRecord::Role;
    Collider& collider = record.collider;
    if (change == TransformStamp::Change::Reparented) {
        Reattach(record);
        record.stamp.Capture(collider.transform());
        return;
    }
    const ColliderGeometry geometry = ColliderGeometry::Of(collider);
    if (!geometry.SameSize(record.geometry) || collider.transform().LossyScale() != record.scale) {
        ReplaceShape(record);
    } else if (record.role == Role::Part) {
        record.geometry = geometry;
        const btTransform before = record.relative;
        UpdateRelative(record);
        if (!SamePose(before, record.relative)) RebuildShape(*record.body);
    } else if (record.object) {
        record.geometry = geometry;
        if (record.body) UpdateRelative(record);
        if (!record.body && record.inWorld && !record.collider.IsTrigger()) WakeAround(*record.object);
        record.object->setWorldTransform(record.body ? record.body->ObjectPose() * record.relative
                                                     : record.WorldPose());
        if (record.inWorld) world_.updateSingleAabb(record.object.get());
        if (!record.body && record.inWorld && !record.collider.IsTrigger()) WakeAround(*record.object);
    } else {
        record.geometry = geometry;
    }
    record.stamp.Capture(collider.transform());
}

void BulletWorld::CheckLayers() {
    if (GameObject::LayerChanges() == layerChanges_) return;
    layerChanges_ = GameObject::LayerChanges();
    for (auto& record : colliders_) {
        const int layer = record->collider.gameObject().Layer();
        if (layer == record->layer) continue;
        record->layer = layer;
        RefreshPairs(*record);
    }
}

void BulletWorld::SyncTransforms() {
    SyncPoses();
    // Joints are looked at in full just before a step; between steps, only when something marked them.
    if (jointsDirty_) ConnectJoints();
    if (orderDirty_) SortBodies();
}

void BulletWorld::SyncPoses() {
    // The look at every body is skipped while no transform anywhere changed (between the look
    // before a step's fixed updates and the one the step itself makes, say). The count is taken
    // first, so a change made while pushing is seen by the next look.
    const uint64_t changes = Transform::ChangeCount();
    const bool unchanged = changes == posesSyncedAt_;
    posesSyncedAt_ = changes;
    if (!unchanged) {
        FindMovedBodies();
        PushMovedBodies();
    }
    CheckLayers();
    if (unchanged) return;
    for (size_t i = 0; i < watched_.size();) {
        if (i + 2 * kAhead < watched_.size()) Prefetch(*watched_[i + 2 * kAhead]);
        if (i + kAhead < watched_.size()) Prefetch(watched_[i + kAhead]->collider.transform());
        ColliderRecord& record = *watched_[i];
        const auto change = record.stamp.Compare();
        if (change != TransformStamp::Change::None) PushCollider(record, change);
        // A collider that became a part of its own object's body left the list: its place holds
        // the next one to look at.
        if (i < watched_.size() && watched_[i] == &record) ++i;
    }
}

void BulletWorld::FindMovedBodies() {
    // Only what the change check reads is fetched ahead here: most bodies of a still crowd have
    // not moved, and asking for all a push touches would only crowd out the fetches that matter.
    pushes_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (i + 2 * kAhead < bodies_.size()) Prefetch(*bodies_[i + 2 * kAhead], kRecordCheck);
        if (i + kAhead < bodies_.size()) {
            const Transform& ahead = bodies_[i + kAhead]->transform;
            PrefetchBytes(ahead.ChangeCheckFields(), Transform::kChangeCheckBytes);
        }
        BodyRecord* body = bodies_[i].get();
        const auto change = body->stamp.Compare();
        if (change == TransformStamp::Change::None) continue;
        if (change == TransformStamp::Change::Reparented) orderDirty_ = true;
        pushes_.push_back(body);
    }
}

void BulletWorld::PushMovedBodies() {
    for (size_t i = 0; i < pushes_.size(); ++i) {
        // The record furthest ahead, then what a push reads through it.
        if (i + 2 * kAhead < pushes_.size()) PrefetchMoveParts(*pushes_[i + 2 * kAhead]);
        if (i + kAhead < pushes_.size()) {
            const BodyRecord& ahead = *pushes_[i + kAhead];
            PrefetchBytes(ahead.transform.ChangeCheckFields(), Transform::kWorldPoseBytes);
            Prefetch(*ahead.rigid, kBodyFront);
        }
        // Each fetch is asked for a few places after what it is read through, so no look ahead
        // waits for memory itself.
        // Its shape and broadphase entry are read only where the simulation sees the body: a
        // body only queries see seldom needs its box made again (see UpdateBounds).
        if (i + kAhead / 2 < pushes_.size() && !pushes_[i + kAhead / 2]->queryOnly) {
            const btCollisionObject& ahead = *pushes_[i + kAhead / 2]->rigid;
            const char* shape = reinterpret_cast<const char*>(ahead.getCollisionShape());
            __builtin_prefetch(shape);
            __builtin_prefetch(shape + 64);
            if (const auto* proxy = static_cast<const btDbvtProxy*>(ahead.getBroadphaseHandle()))
                Prefetch(*proxy);
        }
        if (i + kAhead / 4 < pushes_.size() && !pushes_[i + kAhead / 4]->queryOnly) {
            const btCollisionObject& ahead = *pushes_[i + kAhead / 4]->rigid;
            if (const auto* proxy = static_cast<const btDbvtProxy*>(ahead.getBroadphaseHandle()))
                __builtin_prefetch(proxy->leaf);
        }
        PushBody(*pushes_[i]);
    }
}

void BulletWorld::ApplyMoves() {
    for (BodyRecord* queued : moves_) {
        BodyRecord& body = *queued;
        body.moveQueued = false;
        if (!body.movePosition && !body.moveRotation) continue;
        btTransform pose = body.ObjectPose();
        if (body.movePosition) pose.setOrigin(ToBt(*body.movePosition));
        if (body.moveRotation) pose.setRotation(ToBt(*body.moveRotation));
        body.movePosition.reset();
        body.moveRotation.reset();
        const bool kinematic = body.IsKinematic();
        if (kinematic) RecordKinematicMove(body, pose.getOrigin(), pose.getRotation());
        body.PlaceObject(pose, !kinematic);
        PlaceRiders(body);
        if (body.queryOnly) UpdateBounds(body);
        if (!body.movedThisStep) moved_.push_back(&body);
        body.movedThisStep = true;
    }
    moves_.clear();
}

void BulletWorld::WriteObject(BodyRecord& body) {
    const btTransform pose = body.ObjectPose();
    body.transform.SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
    body.writtenStep = step_;
    written_.push_back(&body);
}

void BulletWorld::GatherWrites() {
    // The simulated bodies (sorted parents first) and the kinematic ones placed by their moves.
    writes_.assign(order_.begin(), order_.end());
    const size_t simulated = writes_.size();
    for (BodyRecord* body : moved_) {
        if (body->IsKinematic()) writes_.push_back(body);
    }
    moved_.clear();
    if (writes_.size() == simulated) return;
    // Parents first: a stable counting sort by depth, which keeps the simulated bodies ahead of the
    // moved ones at each depth. Its lists are kept from step to step, where a library stable sort
    // and merge would borrow a buffer from the heap every step.
    thread_local std::vector<BodyRecord*> gathered;
    thread_local std::vector<size_t> firstAtDepth;
    gathered.swap(writes_);
    int deepest = 0;
    for (const BodyRecord* body : gathered) deepest = std::max(deepest, body->stamp.Depth());
    firstAtDepth.assign(static_cast<size_t>(deepest) + 2, 0);
    for (const BodyRecord* body : gathered) ++firstAtDepth[static_cast<size_t>(body->stamp.Depth()) + 1];
    for (size_t depth = 1; depth < firstAtDepth.size(); ++depth)
        firstAtDepth[depth] += firstAtDepth[depth - 1];
    writes_.resize(gathered.size());
    for (BodyRecord* body : gathered)
        writes_[firstAtDepth[static_cast<size_t>(body->stamp.Depth())]++] = body;
}

void BulletWorld::WriteBack() {
    if (orderDirty_) SortBodies();
    written_.clear();
    GatherWrites();
    for (BodyRecord* body : writes_) {
        if ((body->IsDynamic() && body->rigid->isActive()) || body->movedThisStep) WriteObject(*body);
    }
    // A body below a written one moved with its parent's transform: put it back
    // where the simulation has it.
    if (nestedBodies_) {
        for (BodyRecord* body : writes_) {
            if (body->writtenStep == step_ || !body->IsDynamic()) continue;
            if (body->stamp.Changed()) WriteObject(*body);
        }
    }
    for (BodyRecord* body : written_) {
        body->movedThisStep = false;
        body->stamp.Capture(body->transform);
        for (ColliderRecord* part : body->parts) part->stamp.Capture(part->collider.transform());
        for (ColliderRecord* trigger : body->triggers) trigger->stamp.Capture(trigger->collider.transform());
        PlaceRiders(*body);
    }
}

void BulletWorld::Simulate(float step) {
    SyncPoses();
    ConnectJoints();
    if (orderDirty_) SortBodies();
    ApplyMoves();
    if (step <= 0.f) return;
    if (step != dampingStep_) {
        dampingStep_ = step;
        for (auto& body : bodies_) body->ApplyDamping(step);
    }
    // Contacts read how fast their bodies came in; limbs that touch nothing (outside the
    // simulation's world) need not work it out.
    // Kinematic bodies count as static there: go through everything in it, not its moving bodies.
    const btCollisionObjectArray& simulated = world_.getCollisionObjectArray();
    for (int i = 0; i < simulated.size(); ++i) {
        if (simulated[i]->getUserIndex() != kBodyObject) continue;
        auto* body = static_cast<BodyRecord*>(simulated[i]->getUserPointer());
        body->preStepVelocity = body->LinearVelocity(step_);
    }
    world_.stepSimulation(step, 0, step);
    ++step_;
    WriteBack();
    // Queries between steps see where the bodies are now, not where they started.
    world_.updateAabbs();
    contacts_.Update(dispatcher_, step_);
}

}  // namespace engine
