/*
 * Decides when a player inside the cover's volume takes cover, and where he stands when he breaks
 * out of it. Entering the volume is not enough: he must be within its width and moving toward the
 * wall. OnEnter therefore remembers him in playerInside, Update repeats the test each frame, and
 * OnExit forgets him. The geometry is measured in the space of the box collider that OnCreate
 * settles on.
 */
#include "game/interactables/CoverController.h"

#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

namespace {

// A cover facing straight back down the level has this yaw; its screen axes match the player's.
constexpr float kFacingBackYaw = 180.f;

}  // namespace

void CoverController::Inject(engine::Injector& injector) {
    TriggerPlayerController::Inject(injector);
    settings = &injector.Resolve<Settings>();
}

void CoverController::OnCreate() {
    // An authored collider wins, and it may sit on another object; only an empty field falls back
    // to this object's own box.
    if (!collider) collider = GetComponent<engine::BoxCollider>();
    if (!collider) {
        engine::Log::Error("CoverController",
                           "the cover '" + gameObject().Name() +
                               "' has no BoxCollider for its volume: the player cannot take "
                               "cover there");
        return;
    }
    collider->SetIsTrigger(true);
    TriggerPlayerController::OnCreate();
}

engine::BoxCollider& CoverController::Collider() const {
    if (!collider) throw std::logic_error("the cover '" + gameObject().Name() + "' has no BoxCollider");
    return *collider;
}

engine::Transform& CoverController::VolumeTransform() const {
    // The collider's transform, not this object's: the two differ when the authored collider
    // belongs to another object.
    return Collider().transform();
}

engine::Rigidbody* CoverController::AttachedRigidbody() const {
    // The authored body comes before the collider's own. Without a collider the result is null,
    // whereas Collider() would throw.
    if (attachedRigidbody) return attachedRigidbody.Get();
    return collider ? collider->AttachedRigidbody() : nullptr;
}

engine::vec3 CoverController::BaseBreakOutPosition() const {
    return Collider().Center() + engine::Vec3::Forward * settings->coverBreakOutPositionOffset.z;
}

float CoverController::BreakOutXOffset() const {
    return Collider().Size().x * 0.5f;
}

engine::vec3 CoverController::BreakOutPositionRight() const {
    return BreakOutPosition(1.f);
}

engine::vec3 CoverController::BreakOutPositionLeft() const {
    return BreakOutPosition(-1.f);
}

// `side` is 1 for right and -1 for left. The half width and the z offset go through TransformPoint
// and so follow the volume's scale; the x offset is added after it, along the volume's right. For
// an unscaled box 4 wide and an x offset of 0.5, the points lie 2.5 to either side of the centre.
engine::vec3 CoverController::BreakOutPosition(float side) const {
    const engine::Transform& volume = VolumeTransform();
    const engine::vec3 local = BaseBreakOutPosition() + engine::Vec3::Right * (side * BreakOutXOffset());
    return volume.TransformPoint(local) + volume.Right() * (side * settings->coverBreakOutPositionOffset.x);
}

bool CoverController::UseTransformedJoystickForBreakOut() const {
    if (useTransformedJoystickForBreakOut) return true;
    const float yaw = VolumeTransform().EulerAngles().y;
    // With a limit of 45, a yaw of 150 is 30 off and keeps the plain joystick, while a yaw of 90
    // is 90 off and forces the transformed one. The difference is not wrapped, so it counts on yaw
    // being given from 0 to 360.
    return std::abs(yaw - kFacingBackYaw) >= settings->coverMaxAngleUntilForcedTransformJoystick;
}

void CoverController::OnEnter(HumanPlayerController& player) {
    // Remembered even when the test fails, so that a player who walks in sideways can still take
    // cover once he turns to the wall.
    playerInside = &player;
    if (collider && IsTakingCover(player)) player.TryStartCover(*this);
}

void CoverController::Update() {
    HumanPlayerController* player = playerInside.Get();
    if (!collider || !player) return;
    // The RememberedCover test keeps this from asking again on every frame for a cover the player
    // already has in mind.
    if (player->RememberedCover() != this && IsTakingCover(*player)) player->TryStartCover(*this);
}

bool CoverController::IsTakingCover(const HumanPlayerController& player) const {
    const engine::Transform& volume = VolumeTransform();
    // In the volume's own space x runs along the cover, so it compares directly with the unscaled
    // box size whatever the cover's rotation or scale.
    const engine::vec3 local =
        volume.InverseTransformPoint(player.transform().Position()) - Collider().Center();
    if (std::abs(local.x) > Collider().Size().x * 0.5f) return false;
    const auto* body = player.GetComponent<engine::Rigidbody>();
    if (!body) return false;
    const engine::vec3 velocity = engine::Flat(body->Velocity());
    // The volume's forward points away from the wall, so its reverse is the direction of approach.
    // Height is flattened out of both vectors, so falling or climbing does not count as approach.
    const engine::vec3 intoWall = engine::SafeNormalize(-engine::Flat(volume.Forward()));
    const float towardWall = glm::dot(velocity, intoWall);
    // Comparing with speed times cosine tests the angle without computing it. If the limit were 45
    // degrees, a speed of 4 at 30 degrees off gives 3.46 against 2.83 and passes; at 60 degrees it
    // gives 2 and fails. A standing player would pass the angle test with 0 against 0, so the
    // minimum speed is what rules him out.
    return towardWall >= kMinApproachSpeed &&
           towardWall >= glm::length(velocity) * std::cos(glm::radians(kMaxApproachAngle));
}

void CoverController::OnExit(HumanPlayerController& player) {
    // Forgotten before the cover is stopped, so Update cannot start it again for a player who has
    // left.
    playerInside = {};
    player.TryStopCover(*this);
}

void CoverController::Register(engine::TypeRegistry& types) {
    types.Component<CoverController>("CoverController")
        .Field<engine::Ref<engine::ColliderRelay>>("colliderRelay", &CoverController::colliderRelay)
        .Field("collider", &CoverController::collider)
        .Field("attachedRigidbody", &CoverController::attachedRigidbody)
        .Field("movable", &CoverController::movable)
        .Field("useTransformedJoystickForBreakOut", &CoverController::useTransformedJoystickForBreakOut)
        .Field("transitionToLeft", &CoverController::transitionToLeft)
        .Field("transitionToRight", &CoverController::transitionToRight);
}

}  // namespace game
