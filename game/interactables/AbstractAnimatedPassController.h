#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/interactables/TriggerPlayerController.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// An obstacle the runner passes with a canned move (a vault, a slide, a swing, a zipline ride): a
// trigger volume with an animated anchor point. The player's pass state glues the runner to the
// anchor while the obstacle carries it through the move, and lets go when the obstacle reports the
// end with Finish. The obstacle's own clip ends with the animation event "OnFinish" (or, for the
// zipline, the cable's follower arrives at its end).
class AbstractAnimatedPassController : public TriggerPlayerController {
  public:
    // Authored: the anchor that carries the runner.
    engine::Ref<engine::Transform> point;

    engine::Event<> Finish;

    engine::Transform* Point() const { return point.Get(); }

    // Sets the obstacle's move going; the anchor moves from here on.
    virtual void Play() = 0;
    // What the obstacle lacks to carry the runner ("an Animator", ...), empty when it is complete.
    virtual std::string MissingPart() const;
    // "vault", "slide"...: how log lines name the move.
    virtual std::string_view MoveName() const = 0;
    // The move is over.
    void OnFinish();

    bool OnAnimationEvent(std::string_view method, std::string_view argument) override;
    void OnCreate() override;

  protected:
    void OnExit(HumanPlayerController& /*player*/) override {}
    // The missing part of an obstacle moved by an animator of its own.
    std::string MissingAnimatorPart(const engine::Animator* animator) const;
    // Fires `trigger` on `animator`, if there is one.
    static void FireTrigger(engine::Animator* animator, std::string_view trigger);
};

}  // namespace game
