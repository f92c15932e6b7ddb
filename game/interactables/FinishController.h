#pragma once

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class CurrencyController;
class FeedbackController;
class LevelController;
struct Settings;

// The finish gate at the end of every level: touching its trigger sphere wins the level; the end
// sequence then opens it and showers coins from it. Its punches, gem pile and hints come with the
// interactables' own issue.
class FinishController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    std::string_view TypeName() const override { return "FinishController"; }

    // Authored: where the coins of the shower start (the gate itself when unset).
    engine::Ref<engine::Transform> spawnCurrencyPosition;

    // The gate's trigger sphere; the end sequence stops the player at its rim.
    engine::SphereCollider& GetSphereCollider() const;
    bool IsFinished() const { return finished; }
    bool IsOpen() const { return isOpen; }

    void HideTutorial();
    // Once only: the gate opens.
    void PlayOpen();
    // `amount` coins fly from the gate to the counter one after another; resolves 1.2 s after the
    // last one.
    engine::Promise<> SpawnCurrency(int amount);

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Task CoinShower(int amount, engine::Promise<> done);

    LevelController* levelController = nullptr;
    const Settings* settings = nullptr;
    FeedbackController* feedbackController = nullptr;
    CurrencyController* currencyController = nullptr;
    bool finished = false;
    bool isOpen = false;
};

}  // namespace game
