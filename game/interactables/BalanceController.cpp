/*
 * Starts and stops the player's balance state as he enters and leaves the beam's volume. OnCreate
 * settles which box collider is the volume, and the other methods depend on that result.
 */
#include "game/interactables/BalanceController.h"

#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/player/HumanPlayerController.h"

namespace game {

engine::BoxCollider& BalanceController::Collider() const {
    if (!collider) throw std::logic_error("the beam '" + gameObject().Name() + "' has no BoxCollider");
    return *collider;
}

void BalanceController::OnCreate() {
    // An authored collider wins; the object's own is only the fallback.
    if (!collider) collider = GetComponent<engine::BoxCollider>();
    if (!collider) {
        engine::Log::Error("BalanceController", "the beam '" + gameObject().Name() +
                                                    "' has no BoxCollider for its volume: the player "
                                                    "cannot balance there");
        return;
    }
    // As a trigger the box reports the player without blocking him.
    collider->SetIsTrigger(true);
    TriggerPlayerController::OnCreate();
}

void BalanceController::OnEnter(HumanPlayerController& player) {
    // Keeps the player out of a state that may ask for Collider(), which throws on such a beam.
    if (!collider) return;
    player.TryStartBalanceState(*this);
}

void BalanceController::OnExit(HumanPlayerController& player) {
    player.TryStopBalanceState(*this);
}

void BalanceController::Register(engine::TypeRegistry& types) {
    types.Component<BalanceController>("BalanceController")
        .Field<engine::Ref<engine::ColliderRelay>>("colliderRelay", &BalanceController::colliderRelay)
        .Field("collider", &BalanceController::collider);
}

}  // namespace game
