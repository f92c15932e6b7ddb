#pragma once

#include <string_view>

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/AbstractScreenElementAnimator.h"

namespace engine {
class TypeRegistry;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// One animated piece of a screen (a button, a title, a counter, a panel), paired
// with one animator component on the same object that moves, scales or fades
// it. The element decides when it counts as done, so that its screen may start
// the next element, adds optional pauses, and switches its object on and off.
//
// Toggle(show, instantly, playbackSpeed) activates the object and runs
// OnPreToggle -> the animator -> (IsAnimating false; on hide the object is
// deactivated): the "animation chain". The returned promise waits for
//   - the animation chain when blocksCompletely is set or the toggle is instant;
//   - otherwise blockDuration / playbackSpeed seconds (0 or less: at once),
//     while the animation runs on to its end by itself;
// then, unless instant, delayShow / delayHide seconds when hasDelay is set; then
// OnPostToggle. Instant toggles skip every tween and pause, so with nothing
// else waiting they resolve inside the call. A disabled element, or one whose
// IsActive is false, is switched off and skipped. Failures are logged as
// "Error in <name>:" followed by the error, and still reject the promise.
class ScreenElementController : public engine::Component {
  public:
    // Authored.
    float animationDuration = 0.3f;  // length of the show and of the hide tween, as a new element starts with
    // The animator on this object; found on the object when not authored.
    engine::Ref<AbstractScreenElementAnimator> screenElementAnimator;
    bool blocksCompletely = true;
    float blockDuration = 1.f;  // the stagger to the next element when not blocking completely
    bool scaledTime = true;     // false: tweens, pauses and idle loops run on real time
    bool hasDelay = false;
    float delayShow = 0.f;  // pause after showing, before the screen's next element
    float delayHide = 0.f;
    // The screen takes touches as soon as this element starts to show.
    bool enableInteractions = false;

    // From the start of a toggle until its animation chain has ended (which may
    // be after the toggle's promise resolved).
    bool IsAnimating() const { return isAnimating; }
    // While false the element stays hidden and toggles skip it.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    float AnimationDuration() const { return animationDuration; }
    bool ScaledTime() const { return scaledTime; }
    bool EnableInteractions() const { return enableInteractions; }

    engine::Promise<> Toggle(bool toggle, bool instantly, float playbackSpeed = 1.f);
    // Toggle(true / false, instantly) at normal speed, for screens that show or
    // hide one of their elements on their own (an offer that was used up).
    engine::Promise<> Show(bool instantly = false) { return Toggle(true, instantly); }
    engine::Promise<> Hide(bool instantly = false) { return Toggle(false, instantly); }

    // The animator this element plays: the authored one, else the one on its object.
    AbstractScreenElementAnimator* Animator() const;

    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);
    // The authored fields every element shares, for the registration of an element class.
    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        using Animator = engine::Ref<AbstractScreenElementAnimator>;
        return type.Field("animationDuration", static_cast<float T::*>(&T::animationDuration))
            .Field("screenElementAnimator", static_cast<Animator T::*>(&T::screenElementAnimator))
            .Field("blocksCompletely", static_cast<bool T::*>(&T::blocksCompletely))
            .Field("blockDuration", static_cast<float T::*>(&T::blockDuration))
            .Field("scaledTime", static_cast<bool T::*>(&T::scaledTime))
            .Field("hasDelay", static_cast<bool T::*>(&T::hasDelay))
            .Field("delayShow", static_cast<float T::*>(&T::delayShow))
            .Field("delayHide", static_cast<float T::*>(&T::delayHide))
            .Field("enableInteractions", static_cast<bool T::*>(&T::enableInteractions));
    }

  protected:
    // Hooks for elements with content of their own: prepare it before the
    // animation, start counters after it. The base versions resolve at once.
    virtual engine::Promise<> OnPreToggle(bool toggle, bool instantly);
    virtual engine::Promise<> OnPostToggle(bool toggle, bool instantly);

  private:
    engine::Promise<> AnimationChain(bool toggle, bool instantly, float playbackSpeed);
    engine::Promise<> BlockingWait(const engine::Promise<>& animation, bool instantly,
                                   float playbackSpeed) const;

    bool isAnimating = false;
    bool isActive = true;
};

}  // namespace game
