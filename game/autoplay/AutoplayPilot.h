#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "game/autoplay/AutoplayLevelView.h"

namespace game {

// Decides where the runner goes in play, from what the screen shows: at the nearest guard still
// standing ahead (running into reach starts the attack by itself), then on to the gate. The answer is a
// direction on the screen's axes (x right, y forward), or nothing to let go of the screen.
class AutoplayPilot {
  public:
    // How far behind the runner a guard may stand and still be gone back for.
    static constexpr float kBehindReach = 1.5f;

    std::optional<engine::vec2> Steer(const AutoplayLevelView& view) const;

    // An obstacle this little ahead counts as passed.
    static constexpr float kPassedDistance = 0.3f;
    // How far to the side of the runner an obstacle may lie and still be taken on the way.
    static constexpr float kObstacleReach = 6.f;
    // A guard this near is reached before he can shoot: the runner goes for him rather than hide.
    static constexpr float kChargeDistance = 4.f;
    // How far the runner goes for cover when a guard far off has seen him.
    static constexpr float kShelterReach = 5.f;
    // How far round a cover wall the runner keeps.
    static constexpr float kCoverMargin = 0.6f;

    // Crouched behind a wall: stay while a laser is locked on, else slide out by the nearer end.
    static std::optional<engine::vec2> SteerInCover(const AutoplayLevelView& view);
    // The guard the runner goes for next, or nullptr when the way to the gate is clear.
    static const AutoplayLevelView::Guard* NextGuard(const AutoplayLevelView& view);
    // Whether a standing guard farther than `beyond` is aiming at the runner or searching for him.
    static bool Watched(const AutoplayLevelView& view, float beyond);
    // The cover to run into when a guard too far to reach has seen the runner, if one is near.
    static std::optional<engine::vec2> Shelter(const AutoplayLevelView& view);
    // The centre of the nearest obstacle between the runner and `target`, if any.
    static std::optional<engine::vec2> NextObstacle(const AutoplayLevelView& view,
                                                    const engine::vec2& target);
    // Where to head for on the way to `target`: beside the first cover wall in the way, else `target`.
    static engine::vec2 Detour(const AutoplayLevelView& view, const engine::vec2& target);
    // Where to head when the runner is close up against a wall and `target` lies beyond it: in front
    // of it, out sideways past its nearer end; beside it, on along that side past its far end; nothing
    // when no wall is that close.
    static std::optional<engine::vec2> StepAside(const AutoplayLevelView& view, const engine::vec2& target);
    // Which end of a wall (`left` or `right`, across the track) makes the shorter way from `from` round
    // it to `target`.
    static float NearerEnd(float from, float target, float left, float right);
    // The screen direction from the runner to `point`.
    static engine::vec2 Toward(const AutoplayLevelView& view, const engine::vec2& point);
    // Where along `way` from `from` the segment enters the box (0..1); negative when it does not, or
    // when `from` is already inside.
    static float SegmentEntersBox(const engine::vec2& from, const engine::vec2& way, const engine::vec2& min,
                                  const engine::vec2& max);
};

}  // namespace game
