#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/player/states/AbstractHorizontalConstrainedMoveState.h"

namespace game {

class EdgeHangController;
class FeedbackController;

// Hanging from a ledge: the body is pulled up to the hang point with gravity off and the capsule
// crouched, shuffles sideways (a little slower than on foot) and stops at either end of the ledge.
// After a short delay, pushing toward the wall long enough starts the ledge's climb animation,
// whose climb point carries the body over the edge; when it ends the player moves on as usual.
class EdgeHangState : public AbstractHorizontalConstrainedMoveState {
  public:
    static constexpr float kPullDuration = 0.2f;
    // A climb whose ledge never reports its end (a clip without its end event) lets go after this
    // long instead of leaving the player stuck on the climb point.
    static constexpr float kMaxClimbDuration = 3.f;

    // The ledge; set by the player before the state starts.
    game::EdgeHangController* EdgeHangController() const;
    void SetEdgeHangController(game::EdgeHangController* edge);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Stop() override;

    engine::Transform& Transform() const override;
    engine::BoxCollider& Collider() const override;
    engine::vec3 OnPostProcessTransformedPlayerVelocity(const engine::vec3& transformedVelocity) override;
    void OnLateUpdate(const engine::vec3& transformedJoystickDirection) override;

    bool IsClimbing() const { return isClimbing; }
    float ClimbCumulativeTime() const { return climbCumulativeTime; }
    // The game time from which a push toward the wall counts.
    float MayClimbTime() const { return mayClimbTime; }

  private:
    game::EdgeHangController& Edge() const;
    void StartClimb();
    void FollowClimbPoint();
    void OnClimbFinished();
    void Unsubscribe();

    engine::Ref<game::EdgeHangController> edgeHangController;
    FeedbackController* feedbackController = nullptr;
    bool isClimbing = false;
    float climbCumulativeTime = 0.f;
    float mayClimbTime = 0.f;
    float climbStartTime = 0.f;
    engine::Event<>::Token finishSubscription = 0;
    engine::Tween pullUp;
    engine::Tween pullIn;
};

}  // namespace game
