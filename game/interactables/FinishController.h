#pragma once

#include "engine/async/AnimationCurve.h"
#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SphereCollider;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class CurrencyController;
class FeedbackController;
class LevelController;
class TextHintEffect;
class TutorialView;
struct Settings;

// The chest-like finish gate at the end of every level. The player touching its trigger sphere
// wins the level, once; the level's end sequence then walks the player to the sphere's rim and
// uses the gate: punches squash its gem pile and shrink its glow, it opens once, showers coins
// from above itself and plays confetti, and its floating hint texts come and go with the bonus.
//
// Authored on the gate prefab: its parts (coin shower centre, gem pile, glow, body, confetti, hint
// texts) and how the pile and glow shrink over the punches.
class FinishController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    static void Register(engine::TypeRegistry& types);

    // Seconds between the coins of a shower, and from the last coin to the shower's end.
    static constexpr float CoinInterval = 0.01f;
    static constexpr float ShowerTail = 1.2f;
    static constexpr const char* OpenTrigger = "open";

    // Authored: where the coins of the shower start (the gate itself when unset).
    engine::Ref<engine::Transform> spawnCurrencyPosition;
    // Authored: the gem pile inside the gate, squashed vertically by punches.
    engine::Ref<engine::Transform> gems;
    // Authored: the glow, scaled down by punches.
    engine::Ref<engine::Transform> effect;
    // Authored: the gate's visible body, shaken by punches.
    engine::Ref<engine::Transform> view;
    // Authored: played by PlayConfetti.
    engine::Ref<engine::ParticleSystem> confetti;
    // Authored: the floating hint texts of the bonus sequence.
    engine::Ref<TextHintEffect> textHint;
    // Authored, optional: the level's hint still up when the runner reaches the gate (a teaching
    // level's "steer" card); reaching the gate finishes it.
    engine::Ref<TutorialView> tutorialView;
    // Authored: the gate's animator (the first one below the gate when unset).
    engine::Ref<engine::Animator> animator;
    // Authored: punches over which the shrink curve runs from 0 to 1.
    int gemsShrinkPunchCount = 10;
    // Authored: vertical scale of the gem pile at curve value 0 and 1.
    float gemsShrinkValueMin = 1.f;
    float gemsShrinkValueMax = 0.2f;
    // Authored: uniform scale of the glow at curve value 0 and 1.
    float effectShrinkValueMin = 1.f;
    float effectShrinkValueMax = 0.3f;
    // Authored: punch progress (0..1) to shrink progress.
    engine::AnimationCurve shrinkCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

    // The gate's trigger sphere; the end sequence stops the player at its rim.
    engine::SphereCollider& GetSphereCollider() const;
    bool IsFinished() const { return finished; }
    bool IsOpen() const { return isOpen; }
    int PunchCount() const { return punchCount; }

    void HideTutorial();
    // Once only: the gate opens.
    void PlayOpen();
    // A bonus punch: the pile squashes, the glow shrinks and the body jumps and tilts.
    void PlayPunch();
    // `amount` coins fly from around the shower centre to the counter one after another; resolves
    // 1.2 s after the last one. Stops (leaving the promise pending) if the gate goes away.
    engine::Promise<> SpawnCurrency(int amount);
    void PlayConfetti();
    void ShowTextHint(bool value);

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void TryFinish();
    void ShakeView();
    engine::Task CoinShower(int amount, engine::Promise<> done);

    LevelController* levelController = nullptr;
    const Settings* settings = nullptr;
    FeedbackController* feedbackController = nullptr;
    CurrencyController* currencyController = nullptr;
    bool isOpen = false;
    bool finished = false;
    int punchCount = 0;
};

}  // namespace game
