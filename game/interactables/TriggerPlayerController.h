#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class ColliderRelay;
}  // namespace engine

namespace game {

class HumanPlayerController;

// Base of every level object that reacts to the player walking into or out of its trigger volume
// (cover walls, ledges, beams, throwables). Each character is reported once on the way in and once
// on the way out, however many of its colliders cross the volume's surface; enemies and loose
// objects are ignored. The volume is this object's own trigger collider or, when the collider sits
// on another object, that object's ColliderRelay.
class TriggerPlayerController : public engine::Component, public engine::Injectable {
  public:
    // Authored (optional): the relay of a trigger collider on another object.
    engine::Ref<engine::ColliderRelay> colliderRelay;

    // The players inside the volume now, in the order they entered.
    std::vector<HumanPlayerController*> CoveredPlayers() const;

    // Takes a ColliderRelay bound in the container when none is authored.
    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    virtual void OnEnter(HumanPlayerController& player) = 0;
    virtual void OnExit(HumanPlayerController& player) = 0;

  private:
    void OnTrigger(engine::Collider& other, bool enter);
    void Enter(HumanPlayerController& player);
    void Exit(HumanPlayerController& player);
    bool IsCovered(const HumanPlayerController& player) const;

    std::vector<engine::Ref<HumanPlayerController>> coveredPlayers;
    engine::Event<engine::Collider&, bool>::Token relaySubscription = 0;
};

}  // namespace game
