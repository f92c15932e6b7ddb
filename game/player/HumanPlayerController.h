#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/feedback/IFeedbackObject.h"

namespace game {

// The player character as the level and the game flow drive it: control on and off, death (which
// fails the level), revive at a recorded safe spot, and the one-shot animations of the level's end
// sequence. Its movement states come with the character's own issue.
class HumanPlayerController : public engine::Component, public IFeedbackObject {
  public:
    std::string_view TypeName() const override { return "HumanPlayerController"; }

    bool HasControl() const { return hasControl; }
    bool IsDead() const { return isDead; }
    // The level gives control when it starts or resumes and takes it at the finish and on failure.
    void SetControl(bool value);

    // Remembers a spot the player stood on safely; the newest is used first on a revive.
    void RecordRevivePosition(const engine::vec3& position);
    // The newest recorded safe spot (the spot where control was first given when none is left).
    engine::vec3 GetAndPopRevivePosition();
    // Stands the player up again at `position`; control comes back with the level.
    void Revive(const engine::vec3& position);
    // Only while in control: the player goes down and the level is lost.
    void Die();

    void PlayPunchAnimation();
    void PlayCheerAfterChestAnimation();

  private:
    void Trigger(std::string_view name);

    std::vector<engine::vec3> revivePositions;
    engine::vec3 firstControlPosition{0.f};
    bool hadControl = false;
    bool hasControl = false;
    bool isDead = false;
};

}  // namespace game
