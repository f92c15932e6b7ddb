#include "game/interactables/FinishController.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/CurrencyController.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/flow/Settings.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"

namespace game {

namespace {

constexpr float kCoinInterval = 0.01f;
constexpr float kShowerTail = 1.2f;

bool BelongsToPlayer(const engine::Collider& collider) {
    if (collider.gameObject().GetComponentInParent<HumanPlayerController>()) return true;
    const engine::Rigidbody* body = collider.AttachedRigidbody();
    return body && body->gameObject().GetComponentInParent<HumanPlayerController>();
}

}  // namespace

void FinishController::Inject(engine::Injector& in) {
    levelController = &in.Resolve<LevelController>();
    settings = &in.Resolve<Settings>();
    feedbackController = &in.Resolve<FeedbackController>();
    currencyController = &in.Resolve<CurrencyController>();
}

void FinishController::OnCreate() {
    GetSphereCollider().SetIsTrigger(true);
}

engine::SphereCollider& FinishController::GetSphereCollider() const {
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere)
        throw std::logic_error("the finish gate '" + gameObject().Name() + "' has no SphereCollider");
    return *sphere;
}

void FinishController::OnTriggerEnter(engine::Collider& other) {
    // A level that already ended (lost, or won another way) is not won again at the gate.
    if (finished || !levelController->IsActivated() || !BelongsToPlayer(other)) return;
    finished = true;
    levelController->FinishLevel(true);
}

void FinishController::HideTutorial() {}

void FinishController::PlayOpen() {
    if (isOpen) return;
    isOpen = true;
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>())
        animator->SetTrigger("open");
}

engine::Promise<> FinishController::SpawnCurrency(int amount) {
    engine::Promise<> done;
    StartTask(CoinShower(amount, done));
    return done;
}

engine::Task FinishController::CoinShower(int amount, engine::Promise<> done) {
    const engine::Transform& origin = spawnCurrencyPosition ? *spawnCurrencyPosition : transform();
    for (int i = 0; i < amount; ++i) {
        const engine::vec3 point =
            origin.Position() + engine::Random::InsideUnitSphere() * settings->finishGemOffsetCircle;
        currencyController->AwardBonusCurrency(point);
        feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackTypes::CurrencySpawn);
        co_await engine::WaitForSeconds{kCoinInterval};
    }
    co_await engine::WaitForSeconds{kShowerTail};
    done.Resolve();
}

}  // namespace game
