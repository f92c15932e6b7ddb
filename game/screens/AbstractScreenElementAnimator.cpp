/*
 * Runs one show or hide at a time for a screen element. Toggle initializes on first use, cancels
 * what was running, stores a fresh promise and calls the subclass's Show or Hide. Finish resolves
 * whichever promise is stored at that moment, and the idle loop is chained behind it.
 */
#include "game/screens/AbstractScreenElementAnimator.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ScaleIdleAnimation.h"
#include "game/screens/ScreenElementController.h"

namespace game {

float AbstractScreenElementAnimator::RealAnimationDuration() const {
    const float duration = Element().AnimationDuration();
    // A speed of 2 turns 0.4 s into 0.2 s; a speed of zero or below leaves the duration as it is,
    // which avoids dividing by zero.
    return playbackSpeed > 0.f ? duration / playbackSpeed : duration;
}

engine::Promise<> AbstractScreenElementAnimator::Toggle(bool toggle, bool instantly, float speed) {
    engine::Promise<> started;
    try {
        InitializeOnce();
        // The old animation is cancelled before its promise is replaced, because Finish would
        // otherwise resolve the new promise on its behalf.
        Cancel();
        playbackSpeed = speed;
        promise = engine::Promise<>();
        // An instant Show or Hide can call Finish before it returns, so the idle callback below
        // may be attached to a promise that is already resolved.
        started = promise;
        if (toggle) {
            Show(instantly);
        } else {
            Hide(instantly);
        }
    } catch (...) {
        return engine::Promise<>::Rejected(std::current_exception());
    }
    // The callback holds the loop's own reference instead of the animator, and skips a loop that
    // is gone by then.
    engine::Ref<AbstractIdleAnimation> idle(idleAnimation);
    return started.Then([idle, toggle] {
        if (idle) idle->Toggle(toggle);
    });
}

void AbstractScreenElementAnimator::InitializeOnce() {
    if (initialized) return;
    OnInitialize();
    // Set after OnInitialize returns, so an initialization that throws is tried again at the next
    // toggle.
    initialized = true;
}

void AbstractScreenElementAnimator::OnInitialize() {
    screenElementController = GetComponent<ScreenElementController>();
    if (!screenElementController) {
        throw std::runtime_error("'" + gameObject().Name() +
                                 "' has an animator but no ScreenElementController");
    }
    rect = GetComponent<engine::RectTransform>();
    idleAnimation = IdleAnimation();
    if (idleAnimation) idleAnimation->Initialize();
}

AbstractIdleAnimation* AbstractScreenElementAnimator::IdleAnimation() {
    // The caller stores this result in idleAnimation, so None clears even an authored loop.
    if (idleAnimationType == IdleAnimationTypes::None) return nullptr;
    if (idleAnimation) return idleAnimation.Get();
    if (auto* found = GetComponent<ScaleIdleAnimation>()) return found;
    return &gameObject().AddComponent<ScaleIdleAnimation>();
}

void AbstractScreenElementAnimator::Finish() {
    // The check makes a second Finish for the same toggle do nothing.
    if (promise.IsPending()) promise.Resolve();
}

ScreenElementController& AbstractScreenElementAnimator::Element() const {
    if (!screenElementController) {
        throw std::runtime_error("the animator of '" + gameObject().Name() +
                                 "' has no ScreenElementController");
    }
    return *screenElementController;
}

engine::RectTransform& AbstractScreenElementAnimator::Rect() const {
    if (!rect) throw std::runtime_error("'" + gameObject().Name() + "' has no RectTransform to animate");
    return *rect;
}

const engine::Object& AbstractScreenElementAnimator::TweenTarget() const {
    if (rect) return *rect;
    return transform();
}

bool AbstractScreenElementAnimator::Unscaled() const {
    return !Element().ScaledTime();
}

void AbstractScreenElementAnimator::Register(engine::TypeRegistry& types) {
    types.Enum<IdleAnimationTypes>(
        "IdleAnimationTypes", {{"None", IdleAnimationTypes::None}, {"Scale", IdleAnimationTypes::Scale}});
}

}  // namespace game
