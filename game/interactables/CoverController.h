#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/interactables/TriggerPlayerController.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// A cover wall: a box-shaped trigger volume along a low wall. Running into the wall within its
// length puts the player in cover (brushing past the volume, leaving it or standing beyond the
// wall's end does not), leaving the volume ends cover. The volume's local x runs along the wall (the player
// slides between its two ends), its local z points away from the wall (the way the player faces in cover). A
// movable cover carries the rigid body the player pushes; the neighbour links let a side break-out at an end
// step straight into the next cover.
class CoverController : public TriggerPlayerController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the cover volume (this object's box collider when empty).
    engine::Ref<engine::BoxCollider> collider;
    // Authored: the body a movable cover moves with (the volume's own body when empty).
    engine::Ref<engine::Rigidbody> attachedRigidbody;
    bool movable = false;
    bool useTransformedJoystickForBreakOut = false;
    engine::Ref<CoverController> transitionToLeft;
    engine::Ref<CoverController> transitionToRight;

    // The cover volume. A cover without a box collider is reported when it is created and never
    // starts cover; asking it for its volume is then a logic error.
    engine::BoxCollider& Collider() const;
    // The volume's transform: the frame every cover measure is taken in.
    engine::Transform& VolumeTransform() const;
    engine::Rigidbody* AttachedRigidbody() const;
    bool Movable() const { return movable; }
    CoverController* TransitionToLeft() const { return transitionToLeft.Get(); }
    CoverController* TransitionToRight() const { return transitionToRight.Get(); }

    // Where a break-out at either end puts the player: just past that end of the box, moved off
    // the centre plane by the tuned offset.
    engine::vec3 BaseBreakOutPosition() const;
    float BreakOutXOffset() const;
    engine::vec3 BreakOutPositionRight() const;
    engine::vec3 BreakOutPositionLeft() const;
    // Whether break-outs read the joystick in the cover's own axes: when authored so, or when the
    // cover is turned too far from facing back down the level for the screen axes to make sense.
    bool UseTransformedJoystickForBreakOut() const;

    // The player runs at the wall (within kMaxApproachAngle of straight at it) and stands
    // within its length: what takes him into cover.
    bool IsTakingCover(const HumanPlayerController& player) const;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    // A player already inside the volume who turns to run at the wall takes cover then.
    void Update() override;

    static constexpr float kMaxApproachAngle = 60.f;
    // Metres per second toward the wall: slower is standing, not running at it.
    static constexpr float kMinApproachSpeed = 0.5f;

  protected:
    void OnEnter(HumanPlayerController& player) override;
    void OnExit(HumanPlayerController& player) override;

  private:
    engine::vec3 BreakOutPosition(float side) const;

    const Settings* settings = nullptr;
    // The runner while he is inside the volume.
    engine::Ref<HumanPlayerController> playerInside;
};

}  // namespace game
