/*
 * Acts as the floor below a level: whatever enters the trigger is tried first as a character,
 * which dies, and then, through the object of its rigidbody, as a gem, on which TryConsume() is
 * called.
 */
#include "game/interactables/LevelEndController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/interactables/GemController.h"
#include "game/player/PlayerController.h"

namespace game {

void LevelEndController::OnTriggerEnter(engine::Collider& other) {
    if (PlayerController* character = PlayerController::GetFromCollider(&other)) character->Die();
    const engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    if (auto* gem = body->gameObject().GetComponent<GemController>()) gem->TryConsume();
}

void LevelEndController::Register(engine::TypeRegistry& types) {
    types.Component<LevelEndController>("LevelEndController");
}

}  // namespace game
