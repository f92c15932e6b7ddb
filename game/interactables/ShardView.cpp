/*
 * Gives a broken-off piece its two phases. Creation opens a short hurting window and starts a task
 * that moves the shard to the debris layer after the same time; OnCollisionEnter() passes a hit on
 * to a living character only while that window is open.
 */
#include "game/interactables/ShardView.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/player/PlayerController.h"

namespace game {

void ShardView::OnCreate() {
    // Called for its side effect: the body is found or added now, even if no one has asked for it
    // yet.
    Rigidbody();
    // A shard made at 10.0 gets 10.5 here: it still hurts at 10.4 but not at 10.5, because
    // IsHurting() compares strictly.
    effectTime = engine::Time::Now() + kEffectDuration;
    engine::SceneObjects::SetLayerRecursive(gameObject(),
                                            engine::Layers::NameToLayer(PhysicsLayers::FlyingShard));
    StartTask(SettleAsDebris());
}

engine::Rigidbody& ShardView::Rigidbody() {
    if (!rigidbody) {
        rigidbody = GetComponent<engine::Rigidbody>();
        if (!rigidbody) rigidbody = &gameObject().AddComponent<engine::Rigidbody>();
        // Pieces fly fast and are small: they must not pass through a character in one step.
        rigidbody->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    }
    return *rigidbody;
}

bool ShardView::IsHurting() const {
    return engine::Time::Now() < effectTime;
}

engine::Task ShardView::SettleAsDebris() {
    co_await engine::WaitForSeconds{kEffectDuration};
    engine::SceneObjects::SetLayerRecursive(gameObject(),
                                            engine::Layers::NameToLayer(PhysicsLayers::DeadPlayerFase2));
}

void ShardView::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsHurting()) return;
    PlayerController* character = PlayerController::GetFromCollider(collision.collider);
    if (!character || character->IsDead()) return;
    // With no contact points reported, the shard's own position stands in for the point of impact.
    const engine::vec3 point =
        collision.contacts.empty() ? transform().Position() : collision.contacts.front().point;
    character->OnHit(point, engine::SafeNormalize(Rigidbody().Velocity()), 1.f);
}

void ShardView::Register(engine::TypeRegistry& types) {
    types.Component<ShardView>("ShardView");
}

}  // namespace game
