#include "game/autoplay/AutoplayPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

engine::vec2 Flat(const engine::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

const AutoplayLevelView::Guard* AutoplayPilot::NextGuard(const AutoplayLevelView& view) {
    const AutoplayLevelView::Guard* next = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& guard : view.guards) {
        if (!guard.standing || guard.position.z < view.runner.z - kBehindReach) continue;
        // A guard past the gate is no business of the run.
        if (guard.position.z > view.gate.z) continue;
        const float distance = glm::length(Flat(guard.position - view.runner));
        if (distance < nearest) {
            nearest = distance;
            next = &guard;
        }
    }
    return next;
}

std::optional<engine::vec2> AutoplayPilot::Steer(const AutoplayLevelView& view) const {
    if (!view.inControl || !view.runnerStanding) return std::nullopt;
    if (view.inCover) return SteerInCover(view);
    if (const auto shelter = Shelter(view)) return Toward(view, *shelter);
    const AutoplayLevelView::Guard* guard = NextGuard(view);
    const engine::vec2 target = Flat(guard ? guard->position : view.gate);
    const engine::vec2 goal = NextObstacle(view, target).value_or(target);
    return Toward(view, Detour(view, goal));
}

engine::vec2 AutoplayPilot::Toward(const AutoplayLevelView& view, const engine::vec2& point) {
    const engine::vec2 way = point - Flat(view.runner);
    const float length = glm::length(way);
    return length < 1e-3f ? engine::vec2(0.f, 1.f) : way / length;
}

bool AutoplayPilot::Watched(const AutoplayLevelView& view, float beyond) {
    return std::any_of(view.guards.begin(), view.guards.end(), [&](const AutoplayLevelView::Guard& g) {
        return g.standing && (g.aiming || g.searching) &&
               glm::length(Flat(g.position - view.runner)) > beyond;
    });
}

std::optional<engine::vec2> AutoplayPilot::Shelter(const AutoplayLevelView& view) {
    // Seen from too far to get there before the shot: into the nearest cover on the way, if one is near.
    if (!Watched(view, kChargeDistance)) return std::nullopt;
    std::optional<engine::vec2> nearest;
    float best = kShelterReach;
    for (const auto& cover : view.covers) {
        const engine::vec2 centre = Flat(cover.bounds.Center());
        if (centre.y < view.runner.z - kPassedDistance) continue;
        const float distance = glm::length(centre - Flat(view.runner));
        if (distance < best) {
            best = distance;
            nearest = centre;
        }
    }
    return nearest;
}

std::optional<engine::vec2> AutoplayPilot::NextObstacle(const AutoplayLevelView& view,
                                                        const engine::vec2& target) {
    // Whatever lies on the way there is taken: a wall vaulted, a bar slid under, a crate picked up.
    const engine::vec2 from = Flat(view.runner);
    std::optional<engine::vec2> next;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& obstacle : view.obstacles) {
        if (!obstacle.present || obstacle.bounds.Contains(view.runner)) continue;
        const engine::vec2 centre = Flat(obstacle.bounds.Center());
        const float ahead = centre.y - from.y;
        if (ahead < kPassedDistance || centre.y > target.y || std::abs(centre.x - from.x) > kObstacleReach)
            continue;
        if (ahead < nearest) {
            nearest = ahead;
            next = centre;
        }
    }
    return next;
}

engine::vec2 AutoplayPilot::Detour(const AutoplayLevelView& view, const engine::vec2& target) {
    // Walls and cover are not run into on the way: the runner goes round the first one that stands
    // between him and where he is going.
    const engine::vec2 from = Flat(view.runner);
    if (const auto aside = StepAside(view, target)) return *aside;
    const engine::vec2 way = target - from;
    const engine::Bounds* first = nullptr;
    float firstEntry = 1.f;
    bool withinMargin = false;
    for (const auto& blocker : view.blockers) {
        const engine::vec2 min = Flat(blocker.min) - kCoverMargin;
        const engine::vec2 max = Flat(blocker.max) + kCoverMargin;
        // What the runner is going for may stand against a wall: then the wall is no detour.
        if (target.x > min.x && target.x < max.x && target.y > min.y && target.y < max.y) continue;
        float entry = SegmentEntersBox(from, way, min, max);
        // Already within the margin (pressed against a container he was going for, or just out of
        // cover at a wall's end): the wall is still in the way if the line runs into the wall itself.
        const bool inMargin = entry < 0.f;
        if (inMargin) entry = SegmentEntersBox(from, way, Flat(blocker.min), Flat(blocker.max));
        if (entry >= 0.f && entry < firstEntry) {
            firstEntry = entry;
            first = &blocker;
            withinMargin = inMargin;
        }
    }
    if (!first) return target;
    const engine::vec2 min = Flat(first->min) - kCoverMargin;
    const engine::vec2 max = Flat(first->max) + kCoverMargin;
    const float left = min.x;
    const float right = max.x;
    // Beside the near end of it, then (once past) on to the target. From within the margin the runner
    // is already at one end: he goes round that one.
    const float end = NearerEnd(from.x, withinMargin ? from.x : target.x, left, right);
    return {end, std::min(max.y, std::max(min.y, from.y) + 1.f)};
}

float AutoplayPilot::NearerEnd(float from, float target, float left, float right) {
    const float viaLeft = std::abs(left - from) + std::abs(left - target);
    const float viaRight = std::abs(right - from) + std::abs(right - target);
    return viaLeft <= viaRight ? left : right;
}

std::optional<engine::vec2> AutoplayPilot::StepAside(const AutoplayLevelView& view,
                                                     const engine::vec2& target) {
    // Close up against a wall with the target beyond it, a line straight at the target runs into the
    // wall (and a cover wall takes the runner in). In front of it he steps out sideways past its nearer
    // end; beside it he keeps to that side until he is past its far end.
    const engine::vec2 from = Flat(view.runner);
    for (const auto& blocker : view.blockers) {
        const engine::vec2 min = Flat(blocker.min);
        const engine::vec2 max = Flat(blocker.max);
        // What the runner is going for may stand against the wall (or on it): then he goes to it.
        if (target.x > min.x - kCoverMargin && target.x < max.x + kCoverMargin &&
            target.y > min.y - kCoverMargin && target.y < max.y + kCoverMargin)
            continue;
        const bool near = from.x > min.x - kCoverMargin && from.x < max.x + kCoverMargin &&
                          from.y > min.y - kCoverMargin && from.y < max.y;
        if (!near || target.y <= max.y) continue;
        const float left = min.x - kCoverMargin;
        const float right = max.x + kCoverMargin;
        if (from.x <= min.x) return engine::vec2(left, max.y + kCoverMargin);
        if (from.x >= max.x) return engine::vec2(right, max.y + kCoverMargin);
        return engine::vec2(NearerEnd(from.x, target.x, left, right), from.y);
    }
    return std::nullopt;
}

float AutoplayPilot::SegmentEntersBox(const engine::vec2& from, const engine::vec2& way,
                                      const engine::vec2& min, const engine::vec2& max) {
    if (from.x > min.x && from.x < max.x && from.y > min.y && from.y < max.y) return -1.f;
    float enter = 0.f;
    float exit = 1.f;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(way[axis]) < 1e-6f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) return -1.f;
            continue;
        }
        float t0 = (min[axis] - from[axis]) / way[axis];
        float t1 = (max[axis] - from[axis]) / way[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.f;
    }
    return enter;
}

std::optional<engine::vec2> AutoplayPilot::SteerInCover(const AutoplayLevelView& view) {
    // Behind the wall while a guard has the runner in his sights; out backwards once they all look
    // away, and round the wall.
    if (Watched(view, 0.f)) return std::nullopt;
    return engine::vec2(0.f, -1.f);
}

}  // namespace game
