/*
 * Flies pooled bullets and tests the path each one covers in a frame for characters. PrepareGun
 * reserves copies while guns are set up, Create takes one out, OnEnable resets it for a new
 * flight, and Update moves it until it hits a character or runs out of range. Both ends go through
 * Destruct, which asks the factory for an impact effect and gives the bullet back to its pool. The
 * factory must be injected before use, since its pools are built on first demand from the
 * settings' templates.
 */
#include "game/weapons/BulletController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/PooledObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/player/PlayerController.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"

namespace game {

// Defined here because the header only forward-declares ObjectPool, and the unique_ptr members
// need the complete type to delete their pools.
BulletController::Factory::Factory() = default;
BulletController::Factory::~Factory() = default;

void BulletController::Factory::Inject(engine::Injector& in) {
    container = &in.GetContainer();
    settings = &in.Resolve<Settings>();
}

engine::ObjectPool& BulletController::Factory::Pool(std::unique_ptr<engine::ObjectPool>& pool,
                                                    const engine::Prefab& prefab, const char* what) {
    if (pool) return *pool;
    if (!prefab)
        throw std::logic_error(std::string("the ") + what + " template '" + prefab.Path() +
                               "' is not loaded");
    // The lambda outlives this call. It keeps the container's pointer and the prefab's address, so
    // the container and the settings that hold the prefab must live as long as the pool may build
    // copies.
    engine::Container* into = container;
    const engine::Prefab* from = &prefab;
    pool = std::make_unique<engine::ObjectPool>(
        *prefab.Root(), [into, from](const engine::InstantiateOptions& options) -> engine::GameObject& {
            return into->InstantiatePrefab(*from, options);
        });
    return *pool;
}

engine::ObjectPool& BulletController::Factory::Bullets() {
    return Pool(bullets, settings->bulletControllerPrefab, "bullet");
}

engine::ObjectPool& BulletController::Factory::Impacts() {
    return Pool(impacts, settings->bulletImpactParticles, "bullet impact");
}

BulletController& BulletController::Factory::Create(const engine::vec3& position,
                                                    const engine::vec3& direction) {
    engine::GameObject& bullet = Bullets().Take(position, engine::LookRotation(direction));
    auto* controller = bullet.GetComponent<BulletController>();
    if (!controller)
        throw std::logic_error("the bullet template '" + settings->bulletControllerPrefab.Path() +
                               "' has no BulletController");
    return *controller;
}

void BulletController::Factory::SpawnImpact(const engine::vec3& position) {
    if (!settings->bulletImpactParticles) return;
    engine::GameObject& impact = Impacts().Take(position, engine::kIdentity);
    auto* view = impact.GetComponent<ParticleSystemView>();
    // An effect that plays as it is enabled has already started and scheduled its own end.
    if (view && !(view->destroyAfterPlayOnAwake && view->PlayOnAwake())) view->PlayAndDestroySmoothly();
}

void BulletController::Factory::PrepareGun(float shotInterval) {
    // A gun has out at once every bullet it fired during one bullet's flight, and every impact it
    // left during one effect's life; one more of each covers a shot landing on the frame another ends.
    const float interval = std::max(shotInterval, 0.05f);
    const auto atOnce = [interval](float lifetime) {
        // A bullet with a range of 30 and a speed of 10 flies for 3 seconds; at one shot in 1.5
        // seconds that gives ceil(3 / 1.5) + 1 = 3 bullets.
        return static_cast<int>(std::ceil(lifetime / interval)) + 1;
    };
    engine::ObjectPool& flying = Bullets();
    // The room is added to the pool's present size, so the needs of several guns add up.
    flying.Reserve(flying.Size() + atOnce(settings->bulletMaxDistanceBeforeDestruct /
                                          std::max(settings->bulletSpeed, 0.01f)));
    if (!settings->bulletImpactParticles) return;
    const auto* view = settings->bulletImpactParticles.Root()->GetComponent<ParticleSystemView>();
    engine::ObjectPool& effects = Impacts();
    // An effect without a ParticleSystemView counts as lasting 0 seconds, which still asks for 0 +
    // 1 = 1 copy.
    effects.Reserve(effects.Size() + atOnce(view ? view->LongestLifetime() : 0.f));
}

void BulletController::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
    factory = &in.Resolve<Factory>();
}

engine::Transform& BulletController::RaycastPoint() const {
    return raycastPoint ? *raycastPoint : transform();
}

void BulletController::OnEnable() {
    // The new count tells a gun that remembers an earlier flight that this one is not its own.
    ++flight;
    isDestructed = false;
    distanceTravelled = 0.f;
    // Without this, the first segment of a reused bullet would start where its last flight ended
    // and could hit characters far from the muzzle. The bullet must therefore be in place before
    // it is enabled.
    lastPosition = RaycastPoint().Position();
}

void BulletController::Update() {
    if (isDestructed) return;
    transform().Translate(engine::Vec3::Forward * (settings->bulletSpeed * engine::Time::DeltaTime()));
    const engine::vec3 current = RaycastPoint().Position();
    // The whole segment since the last frame is tested, not just the new position, so a fast
    // bullet cannot jump over a character. At speed 60 and 1/60 s a frame, the segment is 1 unit
    // long.
    if (HitFirstCharacter(lastPosition, current)) return;
    distanceTravelled += glm::length(current - lastPosition);
    lastPosition = current;
    if (distanceTravelled >= settings->bulletMaxDistanceBeforeDestruct) Destruct();
}

bool BulletController::HitFirstCharacter(const engine::vec3& from, const engine::vec3& to) {
    const engine::vec3 segment = to - from;
    const float length = glm::length(segment);
    // A bullet that has not moved, as when scaled time stands still, has no direction, and the
    // division below would be by zero.
    if (length <= 0.f) return false;
    // Every bullet casts every frame: they share one list of hits. A hit is taken by value, since
    // what it sets off may cast again.
    thread_local std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(from, segment / length, length, hits, settings->ShootLayerMask.Value());
    for (const engine::RaycastHit hit : hits) {
        PlayerController* character = PlayerController::GetFromCollider(hit.collider);
        // Colliders that belong to no character are passed over, so scenery on the shoot layers
        // does not stop a bullet.
        if (!character) continue;
        SoundEffects::Play(SoundNames::BulletHit);
        character->OnHit(hit.point, transform().Forward(), 1.f);
        Destruct();
        // The loop must end here: OnHit may have led to another cast that refilled the shared
        // list, and going on would read a changed vector.
        return true;
    }
    return false;
}

void BulletController::Destruct() {
    if (isDestructed) return;
    // Set before the calls below, so a second Destruct in the same flight leaves no second impact
    // and does not release the bullet twice. OnEnable clears it for the next flight.
    isDestructed = true;
    factory->SpawnImpact(transform().Position());
    engine::PooledObject::Release(gameObject());
}

void BulletController::Register(engine::TypeRegistry& types) {
    types.Component<BulletController>("BulletController")
        .Field("raycastPoint", &BulletController::raycastPoint);
}

}  // namespace game
