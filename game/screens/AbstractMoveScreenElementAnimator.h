#pragma once

#include "engine/async/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace engine {
class Canvas;
}

namespace game {

// Slides the element along one axis of its rectangle's anchored position: in
// from an off-screen place to the place it had when first toggled, and out to
// another off-screen place. Off-screen places are measured by the enclosing
// canvas' size in canvas units (what the window really shows, whatever its
// aspect) and assume an element anchored to the left (x) or top (y) edge.
// Hiding first kills every tween of the rectangle, so an idle pulse on the
// same object stops where it stands.
class AbstractMoveScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
  public:
    // Authored.
    engine::Ease easeShow = engine::Ease::OutBack;
    engine::Ease easeHide = engine::Ease::InBack;

    const engine::vec3& DefaultPosition() const { return defaultPosition; }

  protected:
    enum class Axis { X = 0, Y = 1 };

    explicit AbstractMoveScreenElementAnimator(Axis axis) : axis(axis) {}

    // Where an animated show starts and where a hide ends, now.
    virtual engine::vec2 ShowFromPosition() const = 0;
    virtual engine::vec2 HideToPosition() const = 0;

    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

    // The enclosing canvas' size in canvas units.
    engine::vec2 CanvasSize() const;
    // The element's size in canvas units.
    engine::vec2 ElementSize() const;
    // The anchored position one element size beyond the near edge of the axis (left, top) or
    // beyond its far edge (right, bottom), keeping the other coordinate: where slides start and end.
    engine::vec2 OffScreenPosition(bool farSide) const;

  private:
    engine::Tween Slide(float end, engine::Ease ease);

    Axis axis;
    engine::vec3 defaultPosition{0.f};
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace game
