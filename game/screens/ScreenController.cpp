/*
 * Runs a screen's show and hide as one promise chain over its list of elements. Toggle filters the
 * request, sets the state flags and locks touches, then hands over to Show or Hide, which link the
 * element toggles so that one starts when the one before it resolves. The showing flag changes
 * when a toggle starts and the animating flag falls when its elements are done, so together they
 * tell a repeated request from a conflicting one. Continuations hold a Ref to the screen and test
 * it, because the screen can be destroyed while a promise is pending.
 */
#include "game/screens/ScreenController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/PromiseTools.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/ScreenElementController.h"

namespace game {

namespace {

using ElementList = std::vector<engine::Ref<ScreenElementController>>;

// The screen an element belongs to: the nearest one on its object or above.
ScreenController* NearestScreen(const ScreenElementController& element) {
    return element.gameObject().GetComponentInParent<ScreenController>();
}

}  // namespace

bool ScreenController::IsInteractable() const {
    return !canvasGroup || canvasGroup->Interactable();
}

void ScreenController::Inject(engine::Injector&) {
    Initialize();
}

void ScreenController::OnCreate() {
    // Skipped when injection has already run Initialize, so the shown state and the element list
    // are not worked out twice.
    if (!initialized) Initialize();
}

void ScreenController::Initialize() {
    initialized = true;
    // Taking the state from the object makes a first Toggle to the state it is already in a no-op:
    // an object that starts active ignores Toggle(true) and accepts Toggle(false).
    showing = gameObject().ActiveSelf();
    if (screenElementControllers.empty()) Reset();
}

void ScreenController::InitializeCanvasGroup() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

void ScreenController::ToggleInteractable(bool toggle) {
    if (!canvasGroup) InitializeCanvasGroup();
    canvasGroup->SetInteractable(toggle);
}

engine::WaitUntil ScreenController::WaitForCompletion() const {
    engine::Ref<const ScreenController> self(this);
    return engine::WaitUntil{[self] { return !self || !self->animating; }};
}

void ScreenController::Register(ScreenElementController& element, bool registerElement) {
    auto& list = screenElementControllers;
    // The search serves both directions: adding a listed element or removing an unlisted one
    // changes nothing. New elements go to the end, so they show last.
    const auto found = std::find(list.begin(), list.end(), &element);
    if (registerElement && found == list.end()) list.emplace_back(&element);
    if (!registerElement && found != list.end()) list.erase(found);
}

void ScreenController::Reset() {
    screenElementControllers.clear();
    for (ScreenElementController* element :
         gameObject().GetComponentsInChildren<ScreenElementController>(true)) {
        // Elements below a nested screen resolve to that screen and are left out here, so an
        // element is not driven by two screens.
        if (NearestScreen(*element) == this) screenElementControllers.emplace_back(element);
    }
}

engine::Promise<> ScreenController::Toggle(bool toggle, bool instantly, float playbackSpeed) {
    if (!initialized) Initialize();
    // Tested before animating, so during a show another Toggle(true) resolves at once while
    // Toggle(false) goes on to the rejection below.
    if (!isActive || toggle == showing) return engine::Promise<>::Resolved();
    if (animating) {
        return engine::Promise<>::Rejected(
            std::runtime_error("Screen " + gameObject().Name() + " is still animating."));
    }
    engine::Promise<> preToggle = OnPreToggle(toggle, instantly);
    ToggleInteractable(false);
    // Both flags are set before any continuation is attached, so a Toggle call made from inside an
    // element's animation already sees the new state.
    animating = true;
    showing = toggle;
    gameObject().SetActive(true);

    engine::Ref<ScreenController> self(this);
    return preToggle
        .Then([self, toggle, instantly, playbackSpeed] {
            if (!self) return engine::Promise<>();
            return toggle ? self->Show(instantly, playbackSpeed) : self->Hide(instantly, playbackSpeed);
        })
        .Then([self, toggle, instantly] {
            if (!self) return engine::Promise<>();
            // Cleared before OnPostToggle, so that hook or a PostToggle listener may start the
            // opposite toggle without being refused.
            self->animating = false;
            self->ToggleInteractable(true);
            return self->OnPostToggle(toggle, instantly);
        })
        .Catch([self, owner = std::string(TypeName()),
                name = gameObject().Name()](const std::exception_ptr& error) {
            engine::Log::Error(owner, name + " " + engine::PromiseRejections::Describe(error));
            if (self) self->Recover();
        });
}

// Leaves showing at the requested value: after a failed show, a second Toggle(true) resolves
// without a retry, and Toggle(false) is accepted.
void ScreenController::Recover() {
    animating = false;
    ToggleInteractable(true);
}

// The base version is what raises the PreToggle event, so an override has to call it for listeners
// to be told; the same holds for OnPostToggle and PostToggle.
engine::Promise<> ScreenController::OnPreToggle(bool toggle, bool instantly) {
    PreToggle(toggle, instantly);
    return engine::Promise<>::Resolved();
}

engine::Promise<> ScreenController::OnPostToggle(bool toggle, bool instantly) {
    PostToggle(toggle, instantly);
    return engine::Promise<>::Resolved();
}

engine::Promise<> ScreenController::Show(bool instantly, float playbackSpeed) {
    // Every element starts from its hidden pose, whatever state it was left in. An element logs its
    // own failure; the show goes on without it.
    for (const auto& element : screenElementControllers) {
        if (element)
            element->Toggle(false, true, playbackSpeed).Catch([](const std::exception_ptr&) {}).Done();
    }
    engine::Ref<ScreenController> self(this);
    engine::Promise<> chain = engine::Promise<>::Resolved();
    for (const auto& element : screenElementControllers) {
        // Returning the element's promise is what makes the next element wait. A rejection skips
        // the links after it and ends in Toggle's Catch. The Ref is captured by value, so a link
        // does not depend on the list still holding that element.
        chain = chain.Then([self, element, instantly, playbackSpeed] {
            if (!self || !element) return engine::Promise<>::Resolved();
            // Toggle switched touches off for the whole show; this gives them back early, before
            // the remaining elements have appeared.
            if (element->EnableInteractions()) self->ToggleInteractable(true);
            return element->Toggle(true, instantly, playbackSpeed);
        });
    }
    return chain;
}

engine::Promise<> ScreenController::Hide(bool instantly, float playbackSpeed) {
    // A copy, so reversing it leaves the show order intact: a list A, B, C hides as C, B, A and
    // still shows as A, B, C. The same copy is polled at the end, whatever Register does to the
    // list meanwhile.
    ElementList elements = screenElementControllers;
    if (hideInReverseOrder) std::reverse(elements.begin(), elements.end());
    engine::Promise<> chain = engine::Promise<>::Resolved();
    for (const auto& element : elements) {
        chain = chain.Then([element, instantly, playbackSpeed] {
            if (!element) return engine::Promise<>::Resolved();
            return element->Toggle(false, instantly, playbackSpeed);
        });
    }
    engine::Ref<ScreenController> self(this);
    // An element that does not block completely resolves before its tween ends:
    // the screen stays on until every one of them has really finished.
    return chain
        .Then([self, elements] {
            if (!self) return engine::Promise<>();
            // For example, a last element that blocks for 0.1 s but animates for 0.3 s resolves at
            // 0.1 s, and the screen's object stays active for the other 0.2 s.
            return engine::PromiseTools::WaitUntil(
                *self, [self, elements] { return !self || !self->AnyAnimating(elements); });
        })
        .Then([self] {
            if (self) self->gameObject().SetActive(false);
        });
}

bool ScreenController::AnyAnimating(const ElementList& elements) const {
    // A destroyed element counts as finished, so it cannot keep a hiding screen on.
    return std::any_of(elements.begin(), elements.end(),
                       [](const engine::Ref<ScreenElementController>& e) { return e && e->IsAnimating(); });
}

engine::Promise<> ScreenController::ToggleWhenIdle(bool toggle, bool instantly) {
    engine::Ref<ScreenController> self(this);
    if (!animating) return Toggle(toggle, instantly, 1.f);
    return engine::PromiseTools::WaitUntil(*this, [self] { return !self || !self->IsAnimating(); })
        .Then([self, toggle, instantly] {
            // The request goes through Toggle's usual checks after the wait: it resolves at once
            // if the screen has ended up in the wanted state, and is rejected if another toggle
            // has started by then.
            return self ? self->Toggle(toggle, instantly, 1.f) : engine::Promise<>::Resolved();
        });
}

void ScreenController::ToggleButton() {
    // showing already holds the target of a running toggle, so a press during a show asks for a
    // hide and is refused.
    ToggleButton(!showing, false);
}

void ScreenController::ToggleButton(bool toggle, bool instantly) {
    // Failures inside the chain are logged and absorbed by Toggle itself, so what this Catch
    // reports is the refusal of a screen that is still animating.
    Toggle(toggle, instantly, 1.f)
        .Catch(
            [owner = std::string(TypeName()), name = gameObject().Name()](const std::exception_ptr& error) {
                engine::Log::Error(owner, name + " " + engine::PromiseRejections::Describe(error));
            })
        .Done();
}

std::string ScreenController::PlayButtonText() const {
    return showing ? "Play ► hide" : "Play ► show";
}

void ScreenController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<ScreenController>("ScreenController");
    RegisterFields(type);
}

}  // namespace game
