/*
 * Senses the player, aims the gun and handles a knock-out for one enemy, while the states run by
 * its StateMachineController decide what it does over time. Inject has to come first, because
 * OnCreate and nearly all later calls use the resolved pointers unchecked. The precise flag and
 * the override aim point, set from outside, feed AimDirectionFrom, which serves both AimDirection
 * and the laser. Punches and flying bodies both end in ComputerDieState, and Die pays out once,
 * with deathInChain as the gem count.
 */
#include "game/enemies/ComputerPlayerController.h"

#include <algorithm>

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/async/PromiseTools.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/states/ComputerDieState.h"
#include "game/enemies/states/ComputerIdleState.h"
#include "game/enemies/states/ComputerLookAroundState.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/enemies/states/ComputerWalkState.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/interactables/GemController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"
#include "game/statemachine/StateMachineController.h"
#include "game/tutorial/TutorialView.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// The sight ray's vertical component is clamped to this while its horizontal part spans the whole
// way to the player, so the ray stays nearly level: a player far above or below is not seen.
constexpr float kSightRayMaxRise = 0.2f;
// How far past the player's aim point the sight ray reaches: more than any body is deep.
constexpr float kSightRayOvershoot = 1.f;
// Seconds a dead body spends in the first dead-body layer before it stops hitting living enemies.
constexpr float kDeadBodyFirstPhase = 1.f;

}  // namespace

void ComputerPlayerController::Inject(engine::Injector& in) {
    PlayerController::Inject(in);
    stateMachineController = &in.Resolve<StateMachineController>();
    humanPlayerController = &in.Resolve<HumanPlayerController>();
    signalBus = &in.Resolve<engine::SignalBus>();
    feedbackController = &in.Resolve<FeedbackController>();
    splineController = &in.Resolve<engine::SplineFollower>();
    gemControllerFactory = &in.Resolve<GemController::Factory>();
}

// The patrol follower is left disabled and without a path, so it does not move the enemy on its
// own before something gives it a path and turns it on. Clamp is the wrap mode it will then run
// with.
void ComputerPlayerController::OnCreate() {
    splineController->path = nullptr;
    splineController->wrapMode = engine::SplineFollower::WrapMode::Clamp;
    splineController->speed = Settings().patrolWalkSpeed;
    splineController->playOnStart = false;
    splineController->SetEnabled(false);
    shootLayerMask = Settings().ShootLayerMask.Value();
}

// The flag is stored before any state starts or stops, so code run by that change already reads
// the new value from HasControl. Giving control to a dead enemy sets the flag but starts nothing.
void ComputerPlayerController::SetControl(bool value) {
    hasControl = value;
    if (value) {
        TryStartIdleState();
        return;
    }
    stateMachineController->StopState();
}

void ComputerPlayerController::TryStartIdleState() {
    if (IsDead()) return;
    if (splinePath) {
        stateMachineController->StartState<ComputerWalkState>();
        return;
    }
    stateMachineController->StartState<ComputerIdleState>();
}

// Without an authored eye the enemy's own transform stands in, so sight then starts from its root
// position.
engine::Transform& ComputerPlayerController::EyePosition() const {
    return eyePosition ? *eyePosition : transform();
}

engine::Transform& ComputerPlayerController::CurrencySpawnPosition() const {
    return currencySpawnPosition ? *currencySpawnPosition : transform();
}

// The angle is filled in before the first early return, so a caller gets it even when the player
// is too far away or hidden. inSight says nothing about the view cone: a player behind the enemy's
// back can be in sight, and the caller has to compare the angle itself.
ComputerPlayerController::Sight ComputerPlayerController::IsHumanPlayerInSight() const {
    Sight sight;
    const engine::Transform* target = humanPlayerController->AimTarget();
    const engine::vec3 eye = EyePosition().Position();
    const engine::vec3 d =
        (target ? target->Position() : humanPlayerController->transform().Position()) - eye;
    // Range and angle are measured on the ground plane, so a height difference changes neither of
    // them.
    const engine::vec3 planar(d.x, 0.f, d.z);
    sight.angle = engine::Angle(planar, engine::Flat(transform().Forward()));
    const float sightDistance = Settings().computerSightDistance;
    if (glm::length(planar) >= sightDistance) return sight;
    // With the player 6 units ahead and 1.2 below the eye, the ray becomes (0, -0.2, 6). Its
    // length is about 6.0 plus the overshoot of 1, so 7.0 when the sight distance is 10.
    const engine::vec3 ray(d.x, std::clamp(d.y, -kSightRayMaxRise, kSightRayMaxRise), d.z);
    // Whatever lies beyond the player cannot be the first thing the ray meets, so the ray stops a
    // body's depth behind him: the same answer, with far less of the level to test.
    const float length = std::min(sightDistance, glm::length(ray) + kSightRayOvershoot);
    const auto hit =
        engine::Physics::Raycast(eye, ray, length, shootLayerMask, engine::QueryTriggerInteraction::Ignore);
    // The first collider met must belong to the player himself; a wall or another character in
    // between leaves inSight false.
    if (!hit || GetFromCollider(hit->collider) != humanPlayerController) return sight;
    sight.hit = *hit;
    sight.inSight = true;
    return sight;
}

// The hit is overwritten even when the answer is false, and then it may be an empty one. The angle
// must be strictly below the limit, so a player exactly on the edge of the cone is not seen.
bool ComputerPlayerController::IsHumanPlayerInSight(engine::RaycastHit& hit, float maxAngle) const {
    const Sight sight = IsHumanPlayerInSight();
    hit = sight.hit;
    return sight.inSight && sight.angle < maxAngle;
}

bool ComputerPlayerController::IsPointInViewArea(const engine::vec3& position) const {
    const engine::vec3 toPoint = engine::Flat(position - EyePosition().Position());
    return engine::Angle(toPoint, engine::Flat(transform().Forward())) < Settings().computerConeAngle;
}

bool ComputerPlayerController::IsLookingForPlayer() const {
    return stateMachineController->IsCurrent<ComputerShootPlayerState>() ||
           stateMachineController->IsCurrent<ComputerLookAroundState>();
}

// Without a weapon there is no muzzle to aim from, so the plain facing is returned.
engine::vec3 ComputerPlayerController::AimDirection() const {
    const game::AttributeWeaponController* weapon = Weapon();
    return weapon ? AimDirectionFrom(weapon->BulletPosition().Position()) : transform().Forward();
}

// Only the vertical part is replaced, so the shot keeps the enemy's heading even while it is still
// turning toward the player. An aim point offset (0, -3, 4) from the muzzle normalises to a y of
// -0.6, and a facing of (0, 0, 1) becomes (0, -0.6, 1). A point above the muzzle gives 0, a level
// shot.
engine::vec3 ComputerPlayerController::AimDirectionFrom(const engine::vec3& muzzle) const {
    engine::vec3 direction = transform().Forward();
    if (!setLaserPrecise || !overrideAimPoint) return direction;
    direction.y = std::min(engine::SafeNormalize(*overrideAimPoint - muzzle).y, 0.f);
    return direction;
}

// Depends on the override aim point and the precise flag, so it should run after they are set for
// the frame. Without a weapon the last aim point and hit stay as they were.
void ComputerPlayerController::UpdateAimPointAndLaser() {
    game::AttributeWeaponController* weapon = Weapon();
    if (!weapon) return;
    const engine::vec3 muzzle = weapon->BulletPosition().Position();
    const engine::Ray ray{muzzle, AimDirectionFrom(muzzle)};
    const bool hitSomething = weapon->TryGetHit(ray, aimRayHit);
    aimRayPoint =
        hitSomething ? aimRayHit.point : ray.origin + ray.direction * Settings().computerSightDistance;
    // Point 1 is the far end of the beam. It is converted to each line's local space, whereas the
    // pointer below is placed in world space. Either line may be missing.
    for (engine::LineRenderer* line : {weapon->Laser(), weapon->LaserGlow()}) {
        if (line) line->SetPosition(1, line->transform().InverseTransformPoint(aimRayPoint));
    }
    if (engine::ParticleSystem* pointer = weapon->LaserPointer())
        pointer->transform().SetPosition(aimRayPoint);
}

void ComputerPlayerController::IgnoreCollisions(engine::Collider& collider, bool enabled) {
    for (engine::Collider* own : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        engine::Physics::IgnoreCollision(collider, *own, enabled);
    }
}

// The ragdoll is switched on and pushed before the die state starts, so the body is already flying
// when that state takes over. The power multiplier scales the push on the body but not the one on
// the limb.
void ComputerPlayerController::OnHit(const engine::vec3& worldHitPoint, const engine::vec3& direction,
                                     float powerMultiplier) {
    PlayerController::OnHit(worldHitPoint, direction, powerMultiplier);
    EnableRagdollAndDoImpact(worldHitPoint, direction, Settings().kickImpactBody * powerMultiplier,
                             Settings().kickImpactLimb);
    const auto& effects = Settings().meleeImpactParticles;
    if (!effects.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(effects.size()));
        SpawnEffect(effects[static_cast<size_t>(pick)], worldHitPoint, direction);
    }
    stateMachineController->StartState<ComputerDieState>();
}

// Only a dead enemy's body knocks this one down; living enemies may bump into each other without
// effect, and so may the player.
void ComputerPlayerController::OnCollisionEnter(const engine::Collision& collision) {
    auto* other = dynamic_cast<ComputerPlayerController*>(GetFromCollider(collision.collider));
    if (!other || other == this || !other->IsDead()) return;
    const engine::vec3 point =
        collision.contacts.empty() ? transform().Position() : collision.contacts.front().point;
    ToggleRagdollEnabled(true);
    SoundEffects::Play(SoundNames::Chain);
    SpawnEffect(Settings().bulletImpactParticles, point, engine::Vec3::Forward);
    // The count is added before the die state starts, so it is complete when the gems are spawned.
    // A fresh enemy with 1, struck by a body that counts 2, ends with 3.
    deathInChain += other->DeathInChain();
    stateMachineController->StartState<ComputerDieState>();
}

// The guard keeps gems, haptics and the signal from being given twice when several causes bring
// the same enemy down.
void ComputerPlayerController::Die() {
    if (IsDead()) return;
    PlayerController::Die();
    stateMachineController->StopState();
    if (tutorialView) tutorialView->Finish();
    SpawnGems();
    feedbackController->Feedback(this, engine::HapticType::HeavyImpact, FeedbackTypes::ComputerPlayerDies);
    signalBus->TryFire(ComputerDieSignal{*this});
    MoveToLayer(PhysicsLayers::DeadPlayerFase1);
    // The body may be destroyed before the delay ends. The Ref then tests false and the callback
    // does nothing, where a captured raw pointer would dangle.
    engine::Ref<ComputerPlayerController> self(this);
    engine::PromiseTools::Duration(kDeadBodyFirstPhase)
        .Then([self] {
            if (self) self->MoveToLayer(PhysicsLayers::DeadPlayerFase2);
        })
        .Done();
}

// The inherited accessor has the same name as the weapon class and hides it inside this class,
// which is why the type is written with game:: here.
game::AttributeWeaponController* ComputerPlayerController::Weapon() const {
    return AttributeWeaponController();
}

// An unset prefab is skipped, so effects are optional in the settings. The copy goes into the
// enemy's own scene and faces along the given direction.
void ComputerPlayerController::SpawnEffect(const engine::Prefab& effect, const engine::vec3& position,
                                           const engine::vec3& forward) {
    if (!effect) return;
    engine::InstantiateOptions options;
    options.position = position;
    options.rotation = engine::LookRotation(engine::SafeNormalize(forward));
    options.scene = gameObject().GetScene();
    engine::GameObject& spawned = engine::Runtime::Current()->Instantiate(*effect.Root(), options);
    // A ParticleSystemView plays the effect and also takes care of removing it, so it is
    // preferred; a bare particle system is just started.
    if (auto* view = spawned.GetComponent<ParticleSystemView>()) {
        view->PlayAndDestroySmoothly();
        return;
    }
    if (auto* system = spawned.GetComponentInChildren<engine::ParticleSystem>()) system->Play();
}

void ComputerPlayerController::SpawnGems() {
    gemControllerFactory->Create(CurrencySpawnPosition().Position(), deathInChain);
}

// The change is recursive because the limbs carry colliders of their own. A name the engine does
// not know gives a negative index and leaves the layers alone.
void ComputerPlayerController::MoveToLayer(std::string_view layer) {
    const int index = engine::Layers::NameToLayer(layer);
    if (index < 0) return;
    gameObject().SetLayerRecursively(index);
}

// The quoted names are the keys for authored values, so renaming one also means changing the
// content that uses it.
void ComputerPlayerController::Register(engine::TypeRegistry& types) {
    auto enemy = types.Component<ComputerPlayerController>("ComputerPlayerController");
    PlayerController::RegisterFields(enemy)
        .Field("crouchWhenPlayerOutOfReach", &ComputerPlayerController::crouchWhenPlayerOutOfReach)
        .Field("splinePath", &ComputerPlayerController::splinePath)
        .Field("eyePosition", &ComputerPlayerController::eyePosition)
        .Field("currencySpawnPosition", &ComputerPlayerController::currencySpawnPosition)
        .Field("tutorialView", &ComputerPlayerController::tutorialView);
}

}  // namespace game
