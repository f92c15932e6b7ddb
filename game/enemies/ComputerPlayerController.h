#pragma once

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class SignalBus;
}

namespace game {

// An enemy as the level sees it: control on and off, and a knock-out that the level counts for
// the fever bar (worth more when it came in a chain). Perception, behaviour and weapons come with
// the enemies' own issue.
class ComputerPlayerController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    std::string_view TypeName() const override { return "ComputerPlayerController"; }

    bool HasControl() const { return hasControl; }
    void SetControl(bool value) { hasControl = value; }
    // 1 for an enemy knocked out on its own; more when another knocked-out enemy struck it.
    int DeathInChain() const { return deathInChain; }
    void SetDeathInChain(int value) { deathInChain = value; }
    bool IsDead() const { return isDead; }
    // Knocks the enemy out once and tells the level.
    void Die();

    void Inject(engine::Injector& injector) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    int deathInChain = 1;
    bool hasControl = false;
    bool isDead = false;
};

}  // namespace game
