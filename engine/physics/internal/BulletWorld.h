#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/CollisionFilter.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/SceneQuery.h"

namespace engine {

class BodyRecord;
class Collider;
class ColliderRecord;
class Joint;
class JointRecord;
class Rigidbody;
class Transform;

// The simulation behind PhysicsWorld: owns the dynamics world and a record for
// every registered body, collider and joint, keeps them in step with the scene
// (attachment of colliders to bodies, shapes, poses, layers, joints), steps it
// and hands the results back (poses, contacts, query hits).
class BulletWorld {
  public:
    explicit BulletWorld(const PhysicsSettings& settings);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Registration, from the components' enable and disable hooks.
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(const Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    // A component destroyed while still registered: leave without any callbacks.
    void Abandon(Rigidbody& rigidbody);
    void Abandon(Collider& collider);

    // Changes made through the components' setters.
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void MaterialChanged(Collider& collider);
    void KinematicChanged(Rigidbody& rigidbody);
    void DetectCollisionsChanged(Rigidbody& rigidbody);
    void BodySettingsChanged(Rigidbody& rigidbody);
    // A joint setting changed; with `frames`, its anchor or axes did and the
    // rest pose is taken afresh.
    void JointChanged(Joint& joint, bool frames);
    // The body's object was placed by code through the body: place the body now.
    void Teleport(Rigidbody& rigidbody);
    // A kinematic move (or a placement through the body) was asked for the next step.
    void MoveRequested(BodyRecord& body);

    void ApplySettings(const PhysicsSettings& settings);
    vec3 Gravity() const { return settings_.gravity; }
    void SetGravity(vec3 gravity);
    bool QueriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
    bool LayersCollide(int a, int b) const { return filter_.LayersCollide(a, b); }
    void SetLayersCollide(int a, int b, bool collides);
    bool IsIgnored(const Collider& a, const Collider& b) const { return filter_.IsIgnored(a, b); }
    void Ignore(Collider& a, Collider& b, bool ignore);
    const CollisionFilter& Filter() const { return filter_; }

    SceneQuery::Filter QueryFilter(uint32_t layerMask, QueryTriggerInteraction triggers) const;
    const SceneQuery& Queries() const { return queries_; }

    void SyncTransforms();
    void Simulate(float step);
    uint64_t StepCount() const { return step_; }

    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int ConnectedJointCount() const;
    int ContactPairCount() const { return contacts_.PairCount(); }

  private:
    btTransform ObjectPoseOf(const Transform& transform) const;
    BodyRecord* ResolveBody(const Collider& collider) const;
    bool ShouldDetach(const Collider& collider) const;

    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record, bool rebuildBody);
    void Reattach(ColliderRecord& record);
    void ReattachSubtree(Rigidbody& rigidbody);
    void MakeOwnObject(ColliderRecord& record);
    void UpdateRelative(ColliderRecord& record);
    void Watch(ColliderRecord& record, bool watch);
    void FollowBody(BodyRecord& body);
    void ReplaceShape(ColliderRecord& record);
    void PlaceRiders(BodyRecord& body);
    void RebuildShape(BodyRecord& body);
    void BuildCompound(BodyRecord& body);

    void AddToWorld(BodyRecord& body);
    void RemoveFromWorld(BodyRecord& body);
    void AddToWorld(ColliderRecord& record);
    void RemoveFromWorld(ColliderRecord& record);
    void RefreshPairs(BodyRecord& body);
    void RefreshPairs(ColliderRecord& record);
    void RefreshAllPairs();
    void WakeAround(const btCollisionObject& object);

    // Brings every moved body and collider to its transform's pose.
    void SyncPoses();
    // The body's broadphase box, after it was placed.
    void UpdateBounds(BodyRecord& body);
    void FindMovedBodies();  // into pushes_
    void PushMovedBodies();
    void PushBody(BodyRecord& body);
    void CheckLayers();
    void RecordKinematicMove(BodyRecord& body, const btVector3& origin, const btQuaternion& rotation);
    btCollisionWorld& WorldOf(const BodyRecord& body);
    void PushCollider(ColliderRecord& record, TransformStamp::Change change);
    void ApplyMoves();
    void WriteBack();
    void WriteObject(BodyRecord& body);
    void GatherWrites();
    void SortBodies();

    void ConnectJoints();
    void Connect(JointRecord& record, BodyRecord& own, BodyRecord* connected);
    void Disconnect(JointRecord& record);
    void CaptureFrames(JointRecord& record, BodyRecord& own, BodyRecord* connected);
    void UpdateJointEnabled(JointRecord& record);
    void DisconnectJointsOf(const BodyRecord& body);
    // Takes a registered body out of the world; returns the colliders that rode on it, detached.
    std::vector<ColliderRecord*> DropBody(Rigidbody& rigidbody);
    void RemakeJointsOf(const BodyRecord& body);

    PhysicsSettings settings_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // Bodies that only queries need to see (animated limbs that collide with nothing), in their
    // own tree: they move every step and overlap each other all the time, and in the simulation's
    // tree they would be searched for pairs that the filter then turns away.
    btDbvtBroadphase queryBroadphase_;
    btCollisionWorld queryWorld_;
    CollisionFilter filter_;
    ContactTracker contacts_;
    SceneQuery queries_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<ColliderRecord*> watched_;  // colliders with a transform of their own to look at
    std::vector<BodyRecord*> order_;  // the bodies that simulate (not kinematic), parents before children
    std::vector<BodyRecord*> written_;
    std::vector<BodyRecord*> moves_;   // bodies with a kinematic move asked for the next step
    std::vector<BodyRecord*> moved_;   // bodies placed by their moves this step, parents first
    std::vector<BodyRecord*> writes_;  // this step's candidates for writing back, parents first
    std::vector<BodyRecord*> pushes_;  // bodies whose transforms moved since the last look
    // Transform::ChangeCount() when the bodies and watched colliders were last looked at: while it
    // holds, none of them moved.
    uint64_t posesSyncedAt_ = 0;
    uint64_t layerChanges_ = 0;  // of every object, when the colliders' layers were last read
    bool orderDirty_ = false;
    bool nestedBodies_ = false;
    bool jointsDirty_ = false;
    float dampingStep_ = 0.f;
    uint64_t step_ = 0;

    // The simulation's process-wide hooks, restored when this world goes.
    btShapePairCallback previousChildCallback_ = nullptr;
    btShapePairCallback previousCompoundCallback_ = nullptr;
    CalculateCombinedCallback previousFriction_ = nullptr;
    CalculateCombinedCallback previousRestitution_ = nullptr;
    btScalar previousSleepTime_ = 0.f;
};

}  // namespace engine
