#pragma once

#include "engine/async/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Fades a UI group's alpha; the tween targets the group, so Tween::KillAll(group) stops it.
class CanvasGroupFade {
  public:
    static engine::Tween To(engine::CanvasGroup& group, float alpha, float duration);
};

}  // namespace game
