#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// Tweens of a UI rectangle's anchored position, all of it or one axis. Each
// targets the rectangle, so Tween::KillAll on it stops them and destroying its
// object drops them.
class UiTweens {
  public:
    static engine::Tween AnchorPos(engine::RectTransform& rect, engine::vec2 end, float duration);
    static engine::Tween AnchorPosX(engine::RectTransform& rect, float end, float duration);
    static engine::Tween AnchorPosY(engine::RectTransform& rect, float end, float duration);
};

}  // namespace game
