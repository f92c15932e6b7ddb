#pragma once

#include <string_view>

#include "engine/animation/SplinePath.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

// Moves its object along a SplinePath while playing: `speed` world units per
// second of scaled time, towards the last point (Forward) or the first
// (Backward), facing the way it goes. At an end it stops (Clamp), starts over
// from the other end (Loop) or turns around (PingPong), and raises EndReached
// once for every arrival.
class SplineFollower : public Component {
  public:
    enum class Direction { Forward, Backward };
    enum class WrapMode { Clamp, Loop, PingPong };

    // Authored.
    Ref<SplinePath> path;
    float speed = 1.f;
    Direction direction = Direction::Forward;
    WrapMode wrapMode = WrapMode::Clamp;
    bool playOnStart = false;
    bool applyRotation = true;

    Event<> EndReached;

    SplineFollower();
    ~SplineFollower() override;

    // Where along the path the follower is, 0...1. Setting it on a running
    // follower moves the object there at once.
    float Percent() const { return percent_; }
    void SetPercent(float percent);

    bool IsPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

    // The path's orientation at the follower's percent, turned about when the
    // follower moves backward.
    quat Orientation() const;
    // Places the object at the follower's percent on the path.
    void ApplyPose();
    // Moves along the path for `deltaTime` seconds (Update passes the frame's).
    void Advance(float deltaTime);

    void Start() override;
    void Update() override;

  private:
    // Brings `next`, which went past an end, back inside 0...1 by the wrap mode.
    void Wrap(float& next, bool atEnd);

    float percent_ = 0.f;
    bool playing_ = false;
};

}  // namespace engine
