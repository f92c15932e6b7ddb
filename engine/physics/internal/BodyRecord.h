#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/internal/TransformStamp.h"

namespace engine {

class BulletWorld;
class ColliderRecord;
class Rigidbody;
class Transform;

// The simulation's side of one registered Rigidbody. The simulated body sits at
// the centre of mass, `offset` away from the object's own frame; its shape is
// the one solid collider (placed by the offset), a compound of several, or an
// empty shape when it has none.
class alignas(64) BodyRecord {
    bool kinematic_ = false;  // first, on the line a push reads anyway (see IsKinematic)

  public:
    BodyRecord(BulletWorld& world, Rigidbody& rigidbody);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    // Records (and their simulated bodies) come from arenas, in the order they are made: the
    // per-step look at every body then walks memory in order.
    static void* operator new(size_t size);
    static void operator delete(void* record, size_t size) noexcept;
    BodyRecord& operator=(const BodyRecord&) = delete;

    // A pose in half the room of a btTransform.
    struct Pose {
        btVector3 origin{0, 0, 0};
        btQuaternion rotation = btQuaternion::getIdentity();
        Pose() = default;
        Pose(const btVector3& origin, const btQuaternion& rotation) : origin(origin), rotation(rotation) {}
        explicit Pose(const btTransform& pose) : origin(pose.getOrigin()), rotation(pose.getRotation()) {}
        btTransform Transform() const { return btTransform(rotation, origin); }
    };

    // What a step's look at a moved limb reads and writes comes first, in whole cache lines: the
    // change check reads the first alone, a push the first four. The rest follows.
    Transform& transform;  // the rigidbody's, kept at hand for the per-step look at every body
    std::unique_ptr<btRigidBody> rigid;
    TransformStamp stamp;
    bool inWorld = false;
    // Kept only where queries see it: an animated limb that collides with nothing finds no pairs
    // and costs the simulation nothing but its moves.
    bool queryOnly = false;
    // While the world holds the body in its list of moves to make (`movePosition`, `moveRotation`).
    bool moveQueued = false;
    bool movedThisStep = false;
    bool ridden = false;  // `triggers` is not empty
    // A kinematic body's last move: to `kinematicTarget` over the step `kinematicStep`, from
    // `referencePose`. Its velocity is worked out from them only when someone asks.
    Pose kinematicTarget;
    Pose referencePose;                               // object pose at the start of `referenceStep`
    btTransform offset = btTransform::getIdentity();  // object frame -> body frame
    uint64_t kinematicStep = 0;
    uint64_t referenceStep = 0;
    // The object's lossy scale when the parts on its own object were last compared with it
    // (none: a part joined since).
    std::optional<vec3> partsScale;
    // Where only queries see the body: the centre of its broadphase box when last made, and the
    // radius round the body's centre that holds its shape however it turns (negative: to be worked
    // out, the shape or the world changed).
    btVector3 boundsCentre{0, 0, 0};
    btScalar boundsRadius = -1.f;
    std::vector<ColliderRecord*> triggers;  // trigger colliders riding the body

    BulletWorld& world;
    Rigidbody& rigidbody;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;
    std::vector<ColliderRecord*> parts;         // solid colliders, in compound child order
    btVector3 compoundInertiaPerMass{0, 0, 0};  // principal inertia of the compound per unit mass
    size_t index = 0;                           // in the world's body list
    // Kinematic moves asked for the next step, in object space.
    std::optional<vec3> movePosition;
    std::optional<quat> moveRotation;
    uint64_t writtenStep = 0;  // the step whose pose was last written to the transform
    vec3 preStepVelocity{0.f};

    // As the component was when its flags were last applied (every change of it applies them).
    bool IsKinematic() const { return kinematic_; }
    bool IsDynamic() const { return !kinematic_; }
    // Kinematic and colliding with nothing: only queries need to see it.
    bool WantsQueryOnly() const;
    // The object's pose (position and rotation) as the simulation has it.
    btTransform ObjectPose() const;
    // Places the body so that its object stands at `objectPose`. A teleport
    // leaves no velocity behind for kinematic bodies; a move (kinematic only)
    // lets the step sweep the body there.
    void PlaceObject(const btTransform& objectPose, bool teleport);
    // Applies the component's settings to the simulated body.
    void ApplyMassProperties();
    void ApplyFlags();
    void ApplyDamping(float step);
    void ApplyGravity(const btVector3& worldGravity);
    void ApplyConstraints();
    void ApplyContinuousDetection();
    void ApplyMaterial();
    void ApplySleeping(float linear, float angular);
    // Velocity reported for the body (kinematic ones: from their moves).
    vec3 LinearVelocity(uint64_t currentStep) const;
    vec3 AngularVelocity(uint64_t currentStep) const;

  private:
    btVector3 LocalInertia() const;
    void KinematicVelocity(btVector3& linear, btVector3& angular) const;
    float dampingStep_ = 0.f;
    float sleepLinear_ = 0.f;
    float sleepAngular_ = 0.f;
};

}  // namespace engine
