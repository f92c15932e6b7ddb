#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class JointConstraint;
class JointRecord;
class Rigidbody;
struct JointFrames;

// Base of the ragdoll joints: ties the Rigidbody on this object to
// `connectedBody` (or to the world when empty) at an anchor point. The joint's
// rest pose is the pose the two bodies have when the joint is made (when it
// and both bodies are enabled); limits are measured from there. Bodies joined
// this way do not collide with each other unless "enableCollision" is set.
class Joint : public Component {
  public:
    ~Joint() override;

    // Authored "connectedBody"; a change takes effect from the next step.
    const Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
    void SetConnectedBody(Ref<Rigidbody> body);
    // Where content and prefab copies write the reference, in place, before the joint first
    // connects (for the type registry).
    static Ref<Rigidbody> Joint::*ConnectedBodyField() { return &Joint::connectedBody_; }

    // Authored: "anchor" (local to this object, default origin), "axis" (local,
    // default +X: the hinge axis or the twist axis), "autoConfigureConnectedAnchor"
    // (true: the connected anchor is where the anchor is when the joint is made),
    // "connectedAnchor" (local to the connected body's object, or world without
    // one), "enableCollision" (false).
    vec3 Anchor() const { return anchor_; }
    void SetAnchor(vec3 anchor);
    vec3 Axis() const { return axis_; }
    void SetAxis(vec3 axis);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    vec3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(vec3 connectedAnchor);
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enableCollision);

    // The body on this object (nullptr: the joint waits for one).
    Rigidbody* Body() const;
    // True while the joint holds its bodies together in the world.
    bool IsConnected() const;
    // The anchor in world space, as the joint's own body stands.
    vec3 WorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Joint() = default;
    // Orientation of the joint's frame in this object's space, from the joint's axes.
    virtual quat FrameRotation() const = 0;
    // Builds the physics constraint between the two bodies' joint frames.
    virtual std::unique_ptr<JointConstraint> MakeConstraint(const JointFrames& frames) const = 0;
    // A setting changed: the world remakes the constraint before its next step.
    void SettingsChanged();
    // The live constraint, or nullptr while the joint is not connected.
    JointConstraint* Constraint() const;

  private:
    friend class BulletWorld;

    // The anchor or an axis changed: the rest pose is taken afresh.
    void FramesChanged();

    Ref<Rigidbody> connectedBody_;
    vec3 anchor_{0.f};
    vec3 axis_{1.f, 0.f, 0.f};
    bool autoConfigureConnectedAnchor_ = true;
    vec3 connectedAnchor_{0.f};
    bool enableCollision_ = false;
    JointRecord* record_ = nullptr;  // owned by the world while registered
};

}  // namespace engine
