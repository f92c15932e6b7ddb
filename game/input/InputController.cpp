#include "game/input/InputController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/ResolveError.h"
#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"
#include "game/input/InputFilterController.h"

namespace game {

void InputController::Inject(engine::Injector& in) {
    container = &in.GetContainer();
}

void InputController::AddFilter(InputFilterController& filter) {
    // A surface handed over again (every level's bonus offers the same one) counts once.
    if (std::ranges::find(inputFilterController, engine::Ref<InputFilterController>(&filter)) !=
        inputFilterController.end())
        return;
    inputFilterController.emplace_back(&filter);
}

// The filters are looked up on first use, once every context has been built, and again while
// none is found (the move screen may come later than this controller).
void InputController::ResolveFilters() {
    if (!inputFilterController.empty() || !container) return;
    try {
        for (InputFilterController* filter : container->ResolveAll<InputFilterController>())
            inputFilterController.emplace_back(filter);
    } catch (const engine::ResolveError& error) {
        // No touch counts until a filter can be had; say why once, not every frame.
        if (!filterProblemReported) engine::Log::Error(TypeName(), error.what());
        filterProblemReported = true;
    }
}

bool InputController::Allowed() {
    ResolveFilters();
    return std::any_of(
        inputFilterController.begin(), inputFilterController.end(),
        [](const engine::Ref<InputFilterController>& filter) { return filter && filter->IsTouching(); });
}

std::vector<InputController::TouchModel> InputController::GetTouches() const {
    std::vector<TouchModel> touches;
    GatherTouches(touches);
    return touches;
}

void InputController::GatherTouches(std::vector<TouchModel>& touches) const {
    touches.clear();
    const engine::Input* input = engine::Input::Current();
    if (!input) return;
    for (int i = 0; i < input->TouchCount(); ++i) touches.emplace_back(input->GetTouch(i).position, i);
}

engine::vec2 InputController::GetTouchPosition() const {
    const engine::Input* input = engine::Input::Current();
    if (!input || input->TouchCount() == 0) return engine::vec2(0.f);
    return input->GetTouch(0).position;
}

void InputController::OnSingleTouch(std::function<void()> callback) {
    singleTouchCallbacks.push_back(std::move(callback));
}

engine::Promise<> InputController::OnSingleTouch() {
    if (isTouching) return engine::Promise<>::Resolved();
    engine::Promise<> promise;
    OnSingleTouch([promise]() mutable { promise.Resolve(); });
    return promise;
}

void InputController::Update() {
    const bool allowed = Allowed();
    GatherTouches(frameTouches);
    isTouching = allowed && !frameTouches.empty();
    touchEndReported = false;
    EndLostTouches(frameTouches, allowed);
    for (const TouchModel& touch : frameTouches) Track(touch, allowed);
    if (!frameTouches.empty() && allowed) RunQueuedCallbacks();
}

// Only a touch in progress can end: a touch that never counted (it landed on a button) ends
// silently.
void InputController::EndLostTouches(const std::vector<TouchModel>& touches, bool allowed) {
    for (auto& [index, started] : lastTouches) {
        if (!started) continue;
        const bool stillThere = index < static_cast<int>(touches.size());
        if (stillThere && allowed) continue;
        started = false;
        TouchEnd(index);
    }
}

void InputController::Track(const TouchModel& touch, bool allowed) {
    lastTouches.try_emplace(touch.Index(), false);
    if (!allowed) return;
    if (!lastTouches[touch.Index()]) {
        lastTouches[touch.Index()] = true;
        TouchStart(touch);
    }
    if (touch.Index() != 0) return;
    frameDelta = (touch.Position() - lastTouchPosition) / engine::Input::Current()->Dpi();
    lastTouchPosition = touch.Position();
}

void InputController::TouchStart(const TouchModel& touch) {
    if (touch.Index() == 0) lastTouchPosition = touch.Position();
    Touch(true);
    RunQueuedCallbacks();
}

void InputController::TouchEnd(int index) {
    if (index == 0) frameDelta = engine::vec2(0.f);
    // Several fingers ending in one update end the touching once.
    if (isTouching || touchEndReported) return;
    touchEndReported = true;
    Touch(false);
}

// A callback may queue another one for the next touch; it waits in the queue for that touch.
void InputController::RunQueuedCallbacks() {
    if (singleTouchCallbacks.empty()) return;
    std::deque<std::function<void()>> due;
    due.swap(singleTouchCallbacks);
    for (auto& callback : due) {
        if (callback) callback();
    }
}

void InputController::Register(engine::TypeRegistry& types) {
    types.Component<InputController>("InputController");
}

}  // namespace game
