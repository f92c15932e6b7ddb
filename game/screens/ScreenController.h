#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/screens/ScreenElementController.h"

namespace engine {
class CanvasGroup;
template <typename T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace game {

// A full-screen panel of the game (menu, HUD, win, revive...): shows or hides its
// ordered list of animated elements through one operation, Toggle, whose promise
// the game flow chains to sequence its transitions.
//
// Toggle(show, instantly, playbackSpeed):
//   - a request for the state the screen is in or moving to (or any request
//     while IsActive is false) resolves at once and changes nothing;
//   - a request for the other state while IsAnimating is rejected with
//     "Screen <name> is still animating." and the running toggle goes on;
//   - otherwise OnPreToggle runs at once (still seeing the old IsShowing), the
//     screen stops taking touches, its object is activated, the elements
//     animate (show: each snapped hidden first, then shown one after another;
//     hide: one after another, in reverse order by default, then the screen
//     waits for every element to end and deactivates its object), touches come
//     back and OnPostToggle runs. The returned promise resolves after all that.
//   - a failure inside the chain is logged as "<name> <error>" and the returned
//     promise still resolves; the screen is left idle and touchable, so one
//     broken element cannot lock a screen for good.
//
// Screens hook their own set-up and tear-down into the toggle by overriding
// OnPreToggle / OnPostToggle and calling the base version where they choose.
// A screen that receives collaborators overrides Inject and calls
// ScreenController::Inject from it.
class ScreenController : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    // The elements in show order. Left empty, the screen gathers them when it
    // initialises: every element on its object or below whose nearest enclosing
    // screen is this one, in hierarchy order.
    std::vector<engine::Ref<ScreenElementController>> screenElementControllers;
    bool hideInReverseOrder = true;

    // (toggle, instantly): toggle is true for show.
    engine::Event<bool, bool> PreToggle;
    engine::Event<bool, bool> PostToggle;

    bool IsShowing() const { return showing; }
    bool IsAnimating() const { return animating; }
    // True until a canvas group has been found, then the group's interactable flag.
    bool IsInteractable() const;
    // While false, Toggle does nothing and reports success.
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    engine::Promise<> Toggle(bool toggle, bool instantly = false, float playbackSpeed = 1.f);
    // Toggle at normal speed once a running toggle has finished, instead of
    // being refused: for screens that drive a nested screen of theirs.
    engine::Promise<> ToggleWhenIdle(bool toggle, bool instantly);
    // Switches whether the screen takes touches (adds a canvas group to the
    // screen's object the first time, if it has none).
    void ToggleInteractable(bool toggle);

    // Runs at injection: the screen counts as shown when its object is active,
    // and gathers its elements when none were authored. Toggle runs it on first
    // use for screens that nothing injected.
    void Initialize();
    void InitializeCanvasGroup();
    void Inject(engine::Injector& injector) override;

    // For frame tasks: co_await screen.WaitForCompletion() waits while the
    // screen animates (and ends when the screen is gone).
    engine::WaitUntil WaitForCompletion() const;

    // Adds (register true, unless listed already) or removes an element.
    void Register(ScreenElementController& element, bool registerElement);
    // Rebuilds the element list by the nearest-screen rule (see above).
    void Reset();
    const std::vector<engine::Ref<ScreenElementController>>& Elements() const {
        return screenElementControllers;
    }

    // Debug console buttons: flip the screen, or toggle it as asked; a refusal
    // is logged as an error.
    void ToggleButton();
    void ToggleButton(bool toggle, bool instantly);
    std::string PlayButtonText() const;

    void OnCreate() override;

    static void Register(engine::TypeRegistry& types);
    // The authored fields every screen shares, for the registration of a screen class.
    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        using Elements = std::vector<engine::Ref<ScreenElementController>>;
        return type
            .Field("screenElementControllers", static_cast<Elements T::*>(&T::screenElementControllers))
            .Field("hideInReverseOrder", static_cast<bool T::*>(&T::hideInReverseOrder));
    }

  protected:
    virtual engine::Promise<> OnPreToggle(bool toggle, bool instantly);
    virtual engine::Promise<> OnPostToggle(bool toggle, bool instantly);

  private:
    engine::Promise<> Show(bool instantly, float playbackSpeed);
    engine::Promise<> Hide(bool instantly, float playbackSpeed);
    bool AnyAnimating(const std::vector<engine::Ref<ScreenElementController>>& elements) const;
    void Recover();

    bool isActive = true;
    bool showing = false;
    bool animating = false;
    bool initialized = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
