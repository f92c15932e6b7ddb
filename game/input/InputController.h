#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

class InputFilterController;

// The game's view of the frame's touches. A touch counts only while some InputFilterController
// (the move screen's joystick area) is pressed; from the counted touches it derives whether the
// player is touching, touch start and end, the first touch's movement per frame in inches, and
// one-shot callbacks for the next touch. Several instances may run at once (the main scene's and
// one per move state); each computes the same flags from the same touches.
class InputController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // One touch of this frame. A touch is known only by its place in the frame's list: when an
    // earlier finger lifts, the later one takes over its index.
    class TouchModel {
      public:
        TouchModel(engine::vec2 position, int index) : position(position), index(index) {}
        engine::vec2 Position() const { return position; }
        int Index() const { return index; }

      private:
        engine::vec2 position;
        int index;
    };

    // At least one touch is down and at least one filter is pressed, as of this frame's update.
    bool IsTouching() const { return isTouching; }
    // Movement of touch 0 since the previous frame, in inches.
    engine::vec2 FrameDelta() const { return frameDelta; }

    // True when a touch starts, false when touching ends.
    engine::Event<bool> Touch;

    std::vector<TouchModel> GetTouches() const;
    // Screen pixels of the frame's first touch (meaningful while IsTouching).
    engine::vec2 GetTouchPosition() const;
    // Runs once, at the next accepted touch.
    void OnSingleTouch(std::function<void()> callback);
    // Resolved at once while touching, else at the next accepted touch.
    engine::Promise<> OnSingleTouch();

    // The filters come from the container that injects; without one (or with none bound) the
    // controller can be given its filters directly.
    void Inject(engine::Injector& injector) override;
    void AddFilter(InputFilterController& filter);

    void Update() override;

  private:
    bool Allowed();
    void ResolveFilters();
    void GatherTouches(std::vector<TouchModel>& touches) const;
    void EndLostTouches(const std::vector<TouchModel>& touches, bool allowed);
    void Track(const TouchModel& touch, bool allowed);
    void TouchStart(const TouchModel& touch);
    void TouchEnd(int index);
    void RunQueuedCallbacks();

    bool isTouching = false;
    bool touchEndReported = false;
    engine::vec2 frameDelta{0.f};
    engine::vec2 lastTouchPosition{0.f};
    std::deque<std::function<void()>> singleTouchCallbacks;
    // This frame's touches, gathered into the same list every update.
    std::vector<TouchModel> frameTouches;
    std::vector<engine::Ref<InputFilterController>> inputFilterController;
    std::map<int, bool> lastTouches;
    engine::Container* container = nullptr;
    bool filterProblemReported = false;
};

}  // namespace game
