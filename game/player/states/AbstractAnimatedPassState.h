#pragma once

#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/statemachine/AbstractState.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AbstractAnimatedPassController;
class HumanPlayerController;
struct Settings;

// The runner glued to an obstacle's moving anchor (a vault, a slide, a swing, a zipline ride). At
// the start the runner turns to the anchor's heading and his offset from the anchor shrinks to
// nothing on the axes the move pulls in, within a fifth of a second; after every frame's updates
// he is placed at that offset from the anchor. When the obstacle reports the end he leaves with
// the move's exit velocity, taken in the anchor's axes, and runs on in the next late update.
//
// An obstacle that cannot carry him (no anchor, no animator, no cable) or that never reports the
// end is logged, and he is handed back to running.
class AbstractAnimatedPassState : public AbstractState {
  public:
    // How long the offsets take to shrink and the turn to the anchor's heading.
    static constexpr float kAlignDuration = 0.2f;
    // The longest a move may hold the runner before he is let go anyway.
    static constexpr float kMaxPassDuration = 12.f;

    // The obstacle that started the move; set before the state starts.
    game::AbstractAnimatedPassController* AnimatedPassController() const;
    void SetAnimatedPassController(game::AbstractAnimatedPassController* controller);

    // Whether the runner's offset from the anchor on that local axis is pulled to zero.
    virtual bool LerpX() const { return true; }
    virtual bool LerpY() const { return false; }
    virtual bool LerpZ() const { return false; }
    // The push the runner leaves with, in the anchor's axes.
    virtual engine::vec3 EndVelocity() const;

    bool IsPlaying() const { return isPlaying; }
    // On the obstacle, the end not yet reported.
    bool IsRiding() const { return isPlaying && !finish; }
    // The runner's place in the anchor's axes.
    engine::vec3 Offset() const { return pos; }

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Stop() override;

  protected:
    virtual void PlayPlayerAnimation() = 0;

    engine::Animator* Animator() const { return animator; }
    engine::Rigidbody& Rigidbody() const { return *rigidbody; }
    const game::Settings& Settings() const { return *settings; }
    game::HumanPlayerController& HumanPlayerController() const { return *humanPlayerController; }
    // Logs why the move cannot go on and lets the runner go at the next late update.
    void Abandon(const std::string& why);

  private:
    void OnPassFinish();
    void LerpAxis(int axis);
    void Unsubscribe();

    engine::Ref<game::AbstractAnimatedPassController> animatedPassController;
    engine::Ref<engine::Transform> anchor;
    engine::Animator* animator = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    const game::Settings* settings = nullptr;
    game::HumanPlayerController* humanPlayerController = nullptr;
    bool isPlaying = false;
    engine::vec3 pos{0.f};
    bool finish = false;
    float elapsed = 0.f;
    engine::Event<>::Token finishSubscription = 0;
    // The offset's shrinking tweens read and write the state: they end with it.
    std::vector<engine::Tween> lerps;
};

}  // namespace game
