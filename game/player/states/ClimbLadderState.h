#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/player/states/AbstractPlayerState.h"

namespace game {

class FeedbackController;
class HumanPlayerController;
class IJoystickController;
class InputController;
class LadderView;
class StateMachineController;

// On a ladder: the body is drawn onto the ladder's climbing line within 0.2 s and held there, with
// gravity off, facing the ladder; steering up the screen climbs, steering down climbs down (the
// climb animation runs backward). Letting go of the screen drops the player off, and so does
// steering down with the feet on the ground or leaving the ladder's volume over the top: free
// running starts again.
class ClimbLadderState : public AbstractPlayerState, public IFeedbackObject {
  public:
    static constexpr float kAttachDuration = 0.2f;

    // The ladder; set by the player before the state starts.
    game::LadderView* LadderView() const;
    void SetLadderView(game::LadderView* ladder);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Stop() override;

    // The climb's speed: the joystick's push up the screen on the ladder's speed curve, negative
    // going down.
    float GetAnimatorSpeed(const engine::vec3& flatVelocity) const override;
    // Where the body is held across (x and z; its height is the climb's).
    engine::vec3 TargetPos() const { return targetPos; }

  private:
    game::LadderView& Ladder() const;
    float ClimbInput() const;
    void LeaveLadder();

    engine::Ref<game::LadderView> ladderView;
    IJoystickController* floatingJoystickController = nullptr;
    InputController* inputController = nullptr;
    StateMachineController* stateMachineController = nullptr;
    FeedbackController* feedbackController = nullptr;
    game::HumanPlayerController* humanPlayerController = nullptr;
    engine::vec3 targetPos{0.f};
    engine::Tween attach;
    engine::Event<>::Token exitSubscription = 0;
    bool isLeaving = false;
};

}  // namespace game
