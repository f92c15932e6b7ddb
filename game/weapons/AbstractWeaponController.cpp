/*
 * Times a gun's shots and casts its aim ray. Fire sets the reload clock below zero, Update adds
 * frame time until the clock reaches shootInterval, and OnReloaded is raised on the frame where
 * that happens. Fire does not ask CanShoot itself, so the caller has to check it first. Inject
 * must run before TryGetHit, which reads the settings.
 */
#include "game/weapons/AbstractWeaponController.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"

namespace game {

void AbstractWeaponController::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
}

void AbstractWeaponController::OnCreate() {
    // The first shot is available at once.
    reloadTime = shootInterval;
    // Starting as true keeps the first Update from raising OnReloaded for a gun that has not fired
    // yet.
    isReloaded = true;
}

engine::Transform& AbstractWeaponController::BulletPosition() const {
    if (!bulletPosition)
        throw std::logic_error("the weapon '" + gameObject().Name() + "' has no bulletPosition (its muzzle)");
    return *bulletPosition;
}

void AbstractWeaponController::Update() {
    reloadTime += engine::Time::DeltaTime();
    const bool wasReloaded = isReloaded;
    // CanShoot turns false as soon as Fire has run, while isReloaded follows only here, at the
    // next Update.
    isReloaded = CanShoot();
    if (isReloaded && !wasReloaded) OnReloaded();
}

bool AbstractWeaponController::TryGetHit(const engine::Ray& ray, Hit& hit) const {
    // Filled in before the cast, so a miss leaves no collider and, for a unit direction, a point
    // 100 units out.
    hit = Hit{nullptr, ray, ray.origin + ray.direction * MissDistance};
    const auto found =
        engine::Physics::Raycast(ray, settings->computerSightDistance, settings->ShootLayerMask.Value(),
                                 engine::QueryTriggerInteraction::Ignore);
    if (!found) return false;
    hit.collider = found->collider;
    hit.point = found->point;
    return true;
}

void AbstractWeaponController::Fire(const Hit& hit) {
    SoundEffects::Play(SoundNames::GunShot);
    OnFire(hit);
    reloadTime = -ReloadDelay;
}

void AbstractWeaponController::OnFire(const Hit& /*hit*/) {
    PlayMuzzleFlash();
}

void AbstractWeaponController::PlayMuzzleFlash() {
    if (muzzleParticles) muzzleParticles->Play();
}

}  // namespace game
