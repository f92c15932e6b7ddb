#pragma once

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/AbstractIdleAnimation.h"
#include "game/screens/IdleAnimationTypes.h"

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace game {

class ScreenElementController;

// The part of a screen element that owns its tween: moves, scales or fades the
// element's object in (Show) and out (Hide), or sets the end pose at once when
// instant. It captures the shown pose at its first toggle and never reads it
// back, so the shown pose is the one the element had when first toggled.
//
// Toggle cancels the running tween (a toggle interrupted that way never
// resolves; the interrupting one carries on) and resolves when the new
// animation has ended; then the idle loop, if any, follows the same direction,
// so it plays only while the element is fully shown.
class AbstractScreenElementAnimator : public engine::Component {
  public:
    // Authored. With Scale the element pulses while shown (the authored
    // ScaleIdleAnimation, else the one on this object, added when missing).
    IdleAnimationTypes idleAnimationType = IdleAnimationTypes::None;
    engine::Ref<AbstractIdleAnimation> idleAnimation;

    virtual bool OverridesAnimationDuration() const { return false; }
    // The element's animationDuration at this toggle's playback speed.
    float RealAnimationDuration() const;

    // Called by the element only. Errors become a rejected promise.
    engine::Promise<> Toggle(bool toggle, bool instantly, float playbackSpeed);

    // The IdleAnimationTypes names.
    static void Register(engine::TypeRegistry& types);
    // The authored fields every animator shares, for the registration of an animator class.
    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        return type.Field("idleAnimationType", static_cast<IdleAnimationTypes T::*>(&T::idleAnimationType))
            .Field("idleAnimation", static_cast<engine::Ref<AbstractIdleAnimation> T::*>(&T::idleAnimation));
    }

  protected:
    // Caches the rectangle and prepares the idle loop; subclasses capture their
    // shown pose after calling it.
    virtual void OnInitialize();
    virtual void Cancel() {}
    virtual void Show(bool instantly) = 0;
    virtual void Hide(bool instantly) = 0;

    // Resolves the running toggle's promise.
    void Finish();
    ScreenElementController& Element() const;
    // The object's UI rectangle; throws when it has none.
    engine::RectTransform& Rect() const;
    // What the element's tweens (the idle pulse's too) target: its rectangle when
    // it has one, else its transform.
    const engine::Object& TweenTarget() const;
    // Unscaled when the element runs on real time.
    bool Unscaled() const;

    float playbackSpeed = 1.f;

  private:
    void InitializeOnce();
    AbstractIdleAnimation* IdleAnimation();

    engine::Ref<ScreenElementController> screenElementController;
    engine::Ref<engine::RectTransform> rect;
    engine::Promise<> promise;
    bool initialized = false;
};

}  // namespace game
