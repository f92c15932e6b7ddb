/*
 * Plays one element's animation and decides separately when its caller may go on. Toggle starts
 * AnimationChain, which runs the pre-hook and the animator and then clears isAnimating, and passes
 * the resulting promise to BlockingWait, which returns either that promise or a timer. Since the
 * two can end at different moments, a hiding screen polls isAnimating before it switches itself
 * off.
 */
#include "game/screens/ScreenElementController.h"

#include <stdexcept>

#include "engine/async/PromiseTools.h"
#include "engine/async/Promises.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/screens/AbstractScreenElementAnimator.h"
#include "game/screens/ScreenController.h"

namespace game {

namespace {

void LogElementError(std::string_view owner, const std::string& name, const std::exception_ptr& error) {
    engine::Log::Error(owner, "Error in " + name + ":");
    engine::Log::Error(owner, engine::PromiseRejections::Describe(error));
}

}  // namespace

AbstractScreenElementAnimator* ScreenElementController::Animator() const {
    if (screenElementAnimator) return screenElementAnimator.Get();
    // Looked up on each call and not stored; the result may be null, which AnimationChain turns
    // into an error.
    return GetComponent<AbstractScreenElementAnimator>();
}

engine::Promise<> ScreenElementController::Toggle(bool toggle, bool instantly, float playbackSpeed) {
    gameObject().SetActive(true);
    if (!isActive || !Enabled()) {
        gameObject().SetActive(false);
        // A skipped element resolves instead of rejecting, so the screen's chain moves on to the
        // next one.
        return engine::Promise<>::Resolved();
    }
    isAnimating = true;
    engine::Promise<> animation = AnimationChain(toggle, instantly, playbackSpeed);
    engine::Promise<> chain = BlockingWait(animation, instantly, playbackSpeed);
    // The delay is added after the blocking wait and playback speed does not shorten it: with
    // blockDuration 1, speed 2 and delayShow 0.5, the promise takes 0.5 + 0.5 = 1 s.
    if (hasDelay && !instantly)
        chain = engine::Promises::Duration(chain, toggle ? delayShow : delayHide, scaledTime);
    engine::Ref<ScreenElementController> self(this);
    return chain
        .Then([self, toggle, instantly] {
            if (!self) return engine::Promise<>();
            return self->OnPostToggle(toggle, instantly);
        })
        .Catch(
            [owner = std::string(TypeName()), name = gameObject().Name()](const std::exception_ptr& error) {
                LogElementError(owner, name, error);
                // Rejected again after logging, so that the caller's chain still learns of the
                // failure.
                return engine::Promise<>::Rejected(error);
            });
}

engine::Promise<> ScreenElementController::AnimationChain(bool toggle, bool instantly, float playbackSpeed) {
    engine::Ref<ScreenElementController> self(this);
    return OnPreToggle(toggle, instantly)
        .Then([self, toggle, instantly, playbackSpeed] {
            if (!self) return engine::Promise<>();
            AbstractScreenElementAnimator* animator = self->Animator();
            if (!animator) {
                // Thrown inside a continuation, so it becomes a rejection of the animation promise
                // and not an exception in Toggle's caller.
                throw std::runtime_error("'" + self->gameObject().Name() +
                                         "' has no screen element animator");
            }
            return animator->Toggle(toggle, instantly, playbackSpeed);
        })
        .Then([self, toggle] {
            if (!self) return;
            // Reached only when the animator's promise has resolved, which can be well after
            // Toggle's own promise did. On hide the object goes off here, so the tween is seen to
            // its end.
            self->isAnimating = false;
            if (!toggle) self->gameObject().SetActive(false);
        });
}

engine::Promise<> ScreenElementController::BlockingWait(const engine::Promise<>& animation, bool instantly,
                                                        float playbackSpeed) const {
    // An instant toggle also takes this path, so no timer holds it up.
    if (blocksCompletely || instantly) return animation;
    // The animation runs on by itself; its failures are reported here, since
    // nobody waits on it.
    engine::Promise<>(animation)
        .Catch([owner = std::string(TypeName()), name = gameObject().Name()](
                   const std::exception_ptr& error) { LogElementError(owner, name, error); })
        .Done();
    // Faster playback shortens the stagger in step with the tweens: 1 s at speed 2 gives 0.5 s. A
    // speed of zero or below would divide badly, so the duration is then used as it stands.
    const float wait = playbackSpeed > 0.f ? blockDuration / playbackSpeed : blockDuration;
    if (wait <= 0.f) return engine::Promise<>::Resolved();
    return engine::PromiseTools::Duration(wait, scaledTime);
}

engine::Promise<> ScreenElementController::OnPreToggle(bool, bool) {
    return engine::Promise<>::Resolved();
}

engine::Promise<> ScreenElementController::OnPostToggle(bool, bool) {
    return engine::Promise<>::Resolved();
}

void ScreenElementController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<ScreenElementController>("ScreenElementController");
    RegisterFields(type);
}

void ScreenElementController::OnDestroy() {
    // Takes the element off the list of its nearest screen, the same one that Reset would have
    // gathered it into; if it is not listed there, nothing changes.
    if (auto* screen = gameObject().GetComponentInParent<ScreenController>()) screen->Register(*this, false);
}

}  // namespace game
