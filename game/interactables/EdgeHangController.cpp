/*
 * Checks a ledge's parts at creation, offers the ledge to a player who enters its volume, and
 * plays the climb on the ledge's own animator. The end of the climb travels from the relay's
 * Finish event through OnFinish() to this ledge's Finish event. OnCreate has to run before Start,
 * because it may be what finds the relay that Start subscribes to.
 */
#include "game/interactables/EdgeHangController.h"

#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/interactables/EdgeHangAnimatorRelay.h"
#include "game/player/HumanPlayerController.h"

namespace game {

namespace {

constexpr const char* kClimbTrigger = "climb";

}  // namespace

engine::Transform& EdgeHangController::HangPoint() const {
    if (!hangPoint) throw std::logic_error("the ledge '" + gameObject().Name() + "' has no hang point");
    return *hangPoint;
}

engine::Transform& EdgeHangController::Point() const {
    if (!point) throw std::logic_error("the ledge '" + gameObject().Name() + "' has no climb point");
    return *point;
}

engine::BoxCollider& EdgeHangController::Collider() const {
    if (!collider) throw std::logic_error("the ledge '" + gameObject().Name() + "' has no BoxCollider");
    return *collider;
}

// Names the first gap in this order, so a ledge lacking several parts reports one at a time. The
// animator is tested before the relay because the relay is looked up through it.
std::string EdgeHangController::MissingPart() const {
    if (!collider) return "BoxCollider volume";
    if (!hangPoint) return "'hangPoint'";
    if (!animator) return "climb 'animator'";
    if (!point) return "climb 'point'";
    if (!relay) return "EdgeHangAnimatorRelay on the climb animator";
    return {};
}

void EdgeHangController::OnCreate() {
    if (!collider) collider = GetComponent<engine::BoxCollider>();
    if (!relay && animator) relay = animator->gameObject().GetComponent<EdgeHangAnimatorRelay>();
    const std::string missing = MissingPart();
    if (!missing.empty()) {
        engine::Log::Error("EdgeHangController", "the ledge '" + gameObject().Name() + "' lacks its " +
                                                     missing + ": the player cannot hang there");
        // An incomplete ledge skips the base class's OnCreate as well, and OnEnter turns the
        // player away through IsComplete().
        return;
    }
    collider->SetIsTrigger(true);
    TriggerPlayerController::OnCreate();
}

void EdgeHangController::Start() {
    if (!relay) return;
    // The callback captures this ledge, so the token is kept for OnDestroy to remove it before the
    // ledge is gone.
    relaySubscription = relay->Finish.Subscribe([this] { OnFinish(); });
}

void EdgeHangController::OnDestroy() {
    if (relay && relaySubscription != 0) relay->Finish.Unsubscribe(relaySubscription);
    relaySubscription = 0;
    TriggerPlayerController::OnDestroy();
}

void EdgeHangController::Play(const engine::vec3& startPosition) {
    if (!animator) return;
    // The animator is moved first, so the clip starts from where the player hangs.
    animator->transform().SetPosition(startPosition);
    animator->SetTrigger(kClimbTrigger);
}

void EdgeHangController::OnEnter(HumanPlayerController& player) {
    if (!IsComplete()) return;
    player.TryStartEdgeHangState(*this);
}

void EdgeHangController::OnExit(HumanPlayerController& /*player*/) {}

void EdgeHangController::Register(engine::TypeRegistry& types) {
    types.Component<EdgeHangController>("EdgeHangController")
        .Field<engine::Ref<engine::ColliderRelay>>("colliderRelay", &EdgeHangController::colliderRelay)
        .Field("hangPoint", &EdgeHangController::hangPoint)
        .Field("point", &EdgeHangController::point)
        .Field("animator", &EdgeHangController::animator)
        .Field("relay", &EdgeHangController::relay)
        .Field("collider", &EdgeHangController::collider);
}

}  // namespace game
