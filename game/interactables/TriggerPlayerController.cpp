/*
 * Reduces raw trigger events to one OnEnter() and one OnExit() per player visit. Events from this
 * object's own collider and from the optional relay both end in OnTrigger(), which keeps only
 * human players; `coveredPlayers` then decides whether the event changes anything. Subclasses that
 * override Inject(), OnCreate() or OnDestroy() must call these versions, or the relay is not
 * hooked up or released.
 */
#include "game/interactables/TriggerPlayerController.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRelay.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerController.h"

namespace game {

std::vector<HumanPlayerController*> TriggerPlayerController::CoveredPlayers() const {
    std::vector<HumanPlayerController*> players;
    for (const auto& player : coveredPlayers) {
        // A player destroyed while inside leaves an empty reference behind until the next exit; it
        // is skipped here.
        if (player) players.push_back(player.Get());
    }
    return players;
}

void TriggerPlayerController::Inject(engine::Injector& injector) {
    if (!colliderRelay) colliderRelay = injector.TryResolve<engine::ColliderRelay>();
}

void TriggerPlayerController::OnCreate() {
    if (!colliderRelay) return;
    relaySubscription = colliderRelay->Trigger.Subscribe(
        [this](engine::Collider& other, bool enter) { OnTrigger(other, enter); });
}

void TriggerPlayerController::OnDestroy() {
    // The handler captures `this`, so it must not outlive the object. Zero means that nothing was
    // subscribed.
    if (colliderRelay && relaySubscription != 0) colliderRelay->Trigger.Unsubscribe(relaySubscription);
    relaySubscription = 0;
}

void TriggerPlayerController::OnTriggerEnter(engine::Collider& other) {
    OnTrigger(other, true);
}

void TriggerPlayerController::OnTriggerExit(engine::Collider& other) {
    OnTrigger(other, false);
}

void TriggerPlayerController::OnTrigger(engine::Collider& other, bool enter) {
    auto* player = dynamic_cast<HumanPlayerController*>(PlayerController::GetFromCollider(&other));
    if (!player) return;
    if (enter) {
        Enter(*player);
    } else {
        Exit(*player);
    }
}

void TriggerPlayerController::Enter(HumanPlayerController& player) {
    if (IsCovered(player)) return;
    // The player is listed only after OnEnter() and removed only after OnExit(), so
    // CoveredPlayers() lacks him during the first and still has him during the second.
    OnEnter(player);
    coveredPlayers.emplace_back(&player);
}

void TriggerPlayerController::Exit(HumanPlayerController& player) {
    // With two colliders inside, the first to leave reports the exit; the second finds the player
    // no longer listed and is ignored.
    if (!IsCovered(player)) return;
    OnExit(player);
    std::erase_if(coveredPlayers, [&player](const auto& covered) { return !covered || covered == &player; });
}

bool TriggerPlayerController::IsCovered(const HumanPlayerController& player) const {
    return std::any_of(coveredPlayers.begin(), coveredPlayers.end(),
                       [&player](const auto& covered) { return covered.Get() == &player; });
}

}  // namespace game
