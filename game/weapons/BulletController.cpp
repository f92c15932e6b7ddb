#include "game/weapons/BulletController.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/player/PlayerController.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"

namespace game {

BulletController& BulletController::Factory::Create(const engine::vec3& position,
                                                    const engine::vec3& direction) {
    engine::InstantiateOptions options;
    options.position = position;
    options.rotation = engine::LookRotation(direction);
    engine::GameObject& bullet = container->InstantiatePrefab(settings->bulletControllerPrefab, options);
    auto* controller = bullet.GetComponent<BulletController>();
    if (!controller)
        throw std::logic_error("the bullet template '" + settings->bulletControllerPrefab.Path() +
                               "' has no BulletController");
    return *controller;
}

void BulletController::Factory::Inject(engine::Injector& in) {
    container = &in.GetContainer();
    settings = &in.Resolve<Settings>();
}

void BulletController::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
}

engine::Transform& BulletController::RaycastPoint() const {
    return raycastPoint ? *raycastPoint : transform();
}

void BulletController::OnCreate() {
    lastPosition = RaycastPoint().Position();
}

void BulletController::Update() {
    if (isDestructed) return;
    transform().Translate(engine::Vec3::Forward * (settings->bulletSpeed * engine::Time::DeltaTime()));
    const engine::vec3 current = RaycastPoint().Position();
    if (HitFirstCharacter(lastPosition, current)) return;
    distanceTravelled += glm::length(current - lastPosition);
    lastPosition = current;
    if (distanceTravelled >= settings->bulletMaxDistanceBeforeDestruct) Destruct();
}

bool BulletController::HitFirstCharacter(const engine::vec3& from, const engine::vec3& to) {
    const engine::vec3 segment = to - from;
    const float length = glm::length(segment);
    if (length <= 0.f) return false;
    // Every bullet casts every frame: they share one list of hits. A hit is taken by value, since
    // what it sets off may cast again.
    thread_local std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(from, segment / length, length, hits, settings->ShootLayerMask.Value());
    for (const engine::RaycastHit hit : hits) {
        PlayerController* character = PlayerController::GetFromCollider(hit.collider);
        if (!character) continue;
        SoundEffects::Play(SoundNames::BulletHit);
        character->OnHit(hit.point, transform().Forward(), 1.f);
        Destruct();
        return true;
    }
    return false;
}

void BulletController::Destruct() {
    if (isDestructed) return;
    isDestructed = true;
    SpawnImpact();
    engine::Runtime::Current()->Destroy(gameObject());
}

void BulletController::SpawnImpact() const {
    if (!settings->bulletImpactParticles) return;
    engine::InstantiateOptions options;
    options.position = transform().Position();
    options.scene = gameObject().GetScene();
    engine::GameObject& impact =
        engine::Runtime::Current()->Instantiate(*settings->bulletImpactParticles.Root(), options);
    auto* view = impact.GetComponent<ParticleSystemView>();
    // An effect that plays on creation has already started and scheduled its own removal.
    if (view && !(view->destroyAfterPlayOnAwake && view->PlayOnAwake())) view->PlayAndDestroySmoothly();
}

void BulletController::Register(engine::TypeRegistry& types) {
    types.Component<BulletController>("BulletController")
        .Field("raycastPoint", &BulletController::raycastPoint);
}

}  // namespace game
