/*
 * Keeps the list of tracked canvases and drives them through the frame. BeginFrame sorts them and
 * routes the touches, AfterLateUpdate lays them out, and BuildOverlay draws them in list order.
 * Raycast walks the same list from the back, so the order SortCanvases keeps decides both what
 * covers what and what is hit first. presses_ ties each finger to the object it went down on, so
 * drags and the release go there even after the finger has left it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

namespace {

UiSystem* current = nullptr;

// Calls `call` on the target's enabled pointer handlers. They are listed first and called from
// that list, so a handler may add or remove components without disturbing the loop. Delivery stops
// once the target or the next handler is gone; a handler that an earlier one merely disabled is
// skipped.
template <typename Fn>
void Dispatch(GameObject* target, const PointerEvent& event, std::vector<Ref<Component>>& handlers,
              Fn&& call) {
    if (!target) return;
    // Handlers may destroy the target; keep a handle to notice.
    Ref<GameObject> alive(target);
    handlers.clear();
    for (const auto& c : target->Components()) {
        if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    }
    for (auto& h : handlers) {
        if (!alive || !h) return;
        if (!h->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<PointerHandler*>(h.Get()), event);
    }
}

}  // namespace

UiSystem::UiSystem() {
    assert(!current && "only one UiSystem at a time");
    current = this;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Loop().AddSystem(*this, kFrameOrder);
        runtime->ForEachLiveComponent([this](Component& c) {
            if (auto* canvas = dynamic_cast<Canvas*>(&c)) Track(*canvas);
        });
    }
    renderer_ = Renderer::Current();
    if (renderer_) renderer_->AddOverlay(*this, 0);
}

UiSystem::~UiSystem() {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().RemoveSystem(*this);
    // Compared before use: the kept pointer may belong to a renderer that has since been replaced.
    if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveOverlay(*this);
    current = nullptr;
}

UiSystem* UiSystem::Current() {
    return current;
}

void UiSystem::Track(Canvas& canvas) {
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    canvasJoined_ = true;
}

void UiSystem::Untrack(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::SortCanvases() {
    const auto bySortingOrder = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    };
    // Nearly always in order already; the stable sort needs a buffer of its own.
    if (std::is_sorted(canvases_.begin(), canvases_.end(), bySortingOrder)) return;
    // Stable, so canvases with equal sortingOrder keep their place in the list, the later one on
    // top.
    std::stable_sort(canvases_.begin(), canvases_.end(), bySortingOrder);
}

vec2 UiSystem::ScreenSize() const {
    if (const Input* input = Input::Current()) return input->ScreenSize();
    if (const Renderer* renderer = Renderer::Current()) return renderer->ScreenSize();
    return Renderer::kDefaultScreenSize;
}

void UiSystem::LayoutAll() {
    SortCanvases();
    const vec2 screen = ScreenSize();
    // Cleared before the layouts run, so a canvas that joins during one sets the flag again and is
    // not missed.
    canvasJoined_ = false;
    laidOutFor_ = screen;
    layingOut_.assign(canvases_.begin(), canvases_.end());
    for (Canvas* canvas : layingOut_) canvas->Layout(screen);
}

Graphic* UiSystem::Raycast(vec2 point) const {
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (Graphic* hit = (*it)->Raycast(point)) return hit;
    }
    return nullptr;
}

// Disabled handlers do not count, so a touch on an object whose handlers are all disabled goes to
// an ancestor. The climb ends at the first object with a Canvas, after its own handlers were
// checked, so a hit does not reach handlers above its canvas.
GameObject* UiSystem::HandlerObject(Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return &t->gameObject();
        }
        if (t->gameObject().GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

void UiSystem::Route(const Touch& touch) {
    PointerEvent event;
    event.fingerId = touch.fingerId;
    event.position = touch.position;
    if (touch.phase == TouchPhase::Began) {
        GameObject* target = HandlerObject(Raycast(touch.position));
        // A Began for a finger already in the list replaces its record, which keeps one press per
        // finger. A touch that hit nothing is recorded too, with a null target.
        const auto held = std::ranges::find(presses_, touch.fingerId, &Press::fingerId);
        const Press press{touch.fingerId, Ref<GameObject>(target), touch.position};
        if (held != presses_.end()) {
            *held = press;
        } else {
            presses_.push_back(press);
        }
        event.pressPosition = touch.position;
        event.target = target;
        Dispatch(target, event, handlers_,
                 [](PointerHandler& h, const PointerEvent& e) { h.OnPointerDown(e); });
        return;
    }
    const auto it = std::ranges::find(presses_, touch.fingerId, &Press::fingerId);
    if (it == presses_.end()) return;
    GameObject* target = it->target.Get();
    event.pressPosition = it->pressPosition;
    event.target = target;
    if (touch.phase == TouchPhase::Moved) {
        Dispatch(target, event, handlers_, [](PointerHandler& h, const PointerEvent& e) { h.OnDrag(e); });
        return;
    }
    if (touch.phase == TouchPhase::Stationary) return;
    *it = presses_.back();
    presses_.pop_back();
    Dispatch(target, event, handlers_, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerUp(e); });
    // A click needs a touch that ended normally; another closing phase gets the up alone.
    if (touch.phase != TouchPhase::Ended || !target) return;
    // Hit-tested again after the up handlers, which may have changed the UI. Handler objects are
    // compared, not graphics: pressing a button's label and releasing on its background still
    // clicks, provided the label has no handler of its own.
    if (HandlerObject(Raycast(touch.position)) != target) return;
    Dispatch(target, event, handlers_, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerClick(e); });
}

void UiSystem::BeginFrame() {
    // A canvas raised or lowered since the last frame is on top for this frame's touches.
    SortCanvases();
    if (canvasJoined_ || laidOutFor_ != ScreenSize()) LayoutAll();
    const Input* input = Input::Current();
    if (!input) return;
    // A copy: handlers may change the UI, never the frame's touches.
    routing_.assign(input->Touches().begin(), input->Touches().end());
    for (const Touch& touch : routing_) Route(touch);
}

void UiSystem::AfterLateUpdate() {
    LayoutAll();
}

void UiSystem::BuildOverlay(DrawList2D& list, vec2) {
    Renderer* renderer = Renderer::Current();
    Font* font = renderer ? renderer->DefaultFont() : nullptr;
    for (const Canvas* canvas : canvases_) canvas->Build(list, font);
}

}  // namespace engine
