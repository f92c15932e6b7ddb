/*
 * Creates gems through the factory and takes a gem from its launch to its payout. Update looks for
 * the player within reach, FixedUpdate pulls the gem toward him, and a first contact with the
 * ground starts a short delayed collection. Touch and landing both end in TryConsume, whose
 * isConsumed flag lets one of them pay. Inject has to run before these callbacks, because they use
 * the injected pointers unchecked.
 */
#include "game/interactables/GemController.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/async/PromiseTools.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/CurrencyController.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"

namespace game {

GemController& GemController::Factory::Create(const engine::vec3& position, const engine::vec3& velocity) {
    engine::InstantiateOptions options;
    options.parent = &levelController->RuntimeGeneratedRootTransform();
    options.position = position;
    engine::GameObject& object = container->InstantiatePrefab(settings->gemPrefab, options);
    auto* gem = object.GetComponent<GemController>();
    if (!gem)
        throw std::logic_error("the gem template '" + settings->gemPrefab.Path() + "' has no GemController");
    // Rigidbody() is filled in by the gem's Inject, so this line relies on the container having
    // injected the new object by now.
    gem->Rigidbody().SetVelocity(velocity);
    return *gem;
}

void GemController::Factory::Create(const engine::vec3& position, const engine::vec3& velocity, int amount) {
    for (int k = 0; k < amount; ++k) {
        // A lone gem keeps exactly the given velocity. An amount of 0 or less creates nothing.
        const engine::vec3 offset =
            amount == 1 ? engine::Vec3::Zero : engine::Flat(engine::Random::OnUnitSphere());
        const engine::vec3 launch = velocity + offset * SpreadFactor;
        if (k == 0) {
            Create(position, launch);
            continue;
        }
        // A level unloaded before its late gems are due takes the factory with it.
        engine::Ref<LevelController> level(levelController);
        // Gem k is due k * 0.1 s after the call, so a drop of 3 appears at 0, 0.1 and 0.2 s.
        // Position and launch are copied into the callback, which runs after this call has
        // returned.
        engine::PromiseTools::Duration(StaggerInterval * static_cast<float>(k))
            .Then([this, level, position, launch] {
                if (level) Create(position, launch);
            })
            .Done();
    }
}

void GemController::Factory::Create(const engine::vec3& position, int amount) {
    Create(position, settings->currencySpawnVelocity, amount);
}

void GemController::Factory::Inject(engine::Injector& in) {
    container = &in.GetContainer();
    settings = &in.Resolve<Settings>();
    levelController = &in.Resolve<LevelController>();
}

void GemController::Inject(engine::Injector& in) {
    rigidbody = GetComponent<engine::Rigidbody>();
    // Failing here is what lets Rigidbody() and FixedUpdate use the pointer without a check.
    if (!rigidbody) throw std::logic_error("the gem '" + gameObject().Name() + "' has no Rigidbody");
    settings = &in.Resolve<Settings>();
    currencyController = &in.Resolve<CurrencyController>();
    humanPlayerController = &in.Resolve<HumanPlayerController>();
}

engine::Rigidbody& GemController::Rigidbody() const {
    return *rigidbody;
}

void GemController::Update() {
    if (PlayerInReach()) TryConsume();
}

bool GemController::PlayerInReach() const {
    // Every gem looks every frame: they share one list of what is in reach.
    thread_local std::vector<engine::Collider*> inReach;
    engine::Physics::OverlapSphere(transform().Position(), triggerRadius, inReach);
    for (engine::Collider* collider : inReach) {
        // Compared with the injected player, so another character touching the gem does not
        // collect it.
        if (PlayerController::GetFromCollider(collider) == humanPlayerController) return true;
    }
    return false;
}

void GemController::FixedUpdate() {
    const engine::vec3 toPlayer = humanPlayerController->transform().Position() - transform().Position();
    const float distance = glm::length(toPlayer);
    // A distance of 0 has no direction and would divide by zero below.
    if (distance <= 0.f || distance > settings->currencyMagnetDistance) return;
    // Dividing by the distance leaves a direction of length 1, so the pull is equally strong
    // anywhere in range: an offset of (0, 0, 3) becomes (0, 0, 1). As an acceleration it does not
    // depend on the gem's mass.
    rigidbody->AddForce(toPlayer / distance * settings->currencyMagnetForce, engine::ForceMode::Acceleration);
}

void GemController::OnCollisionEnter(const engine::Collision& collision) {
    if (landed || !collision.collider) return;
    if (collision.gameObject().Layer() != engine::Layers::NameToLayer(PhysicsLayers::Ground)) return;
    // Set after the layer check, so hitting a wall first does not use up the landing, while later
    // bounces on the ground start no second task.
    landed = true;
    StartTask(ConsumeAfterLanding());
}

engine::Task GemController::ConsumeAfterLanding() {
    co_await engine::WaitForSeconds{LandingDelay};
    TryConsume();
}

void GemController::TryConsume() {
    if (isConsumed) return;
    // The flag goes up before the payout, so a call made during it cannot pay twice. The gem is
    // destroyed last because the payout still receives it.
    isConsumed = true;
    SoundEffects::Play(SoundNames::Gem);
    currencyController->AwardCurrencyForGem(*this);
    engine::Runtime::Current()->Destroy(gameObject());
}

void GemController::Register(engine::TypeRegistry& types) {
    types.Component<GemController>("GemController").Field("triggerRadius", &GemController::triggerRadius);
}

}  // namespace game
