#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

// The frame's touches, the screen's size and density, and the keyboard's
// steering vector. The window backend feeds it from the platform's events (the
// mouse button is one more contact, fingers are contacts of their own); tests
// and bots feed scripted contacts through the very same calls. Whatever was fed
// between two frames becomes visible at the start of the next frame, so every
// reader of one frame sees the same list.
class Input : public FrameSystem {
  public:
    // Right after scene activation, before the UI routes pointers.
    static constexpr int kFrameOrder = -900;
    static constexpr vec2 kDefaultScreenSize{1080.f, 1920.f};
    static constexpr float kDefaultDpi = 160.f;

    // Joins the current runtime's frame loop when there is one.
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current();

    // This frame's view.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }
    vec2 ScreenSize() const { return screenSize_; }
    float Dpi() const { return dpi_; }
    // Keyboard joystick: x right, y forward, each in [-1, 1]; diagonals have length 1.
    vec2 Steering() const;
    bool KeyHeld(Key key) const { return keys_[static_cast<size_t>(key)]; }

    // Feeding. A non-positive dpi keeps the previous density.
    void SetScreen(vec2 sizePixels, float dpi);
    void MouseButton(bool down, vec2 position);
    void MouseMove(vec2 position);
    void FingerDown(int64_t finger, vec2 position);
    void FingerMove(int64_t finger, vec2 position);
    void FingerUp(int64_t finger, vec2 position);
    // Ends every contact as canceled (the window lost focus).
    void CancelAll();
    void SetKey(Key key, bool down);

    // Publishes what was fed since the last frame.
    void BeginFrame() override;

  private:
    static constexpr int64_t kMouseSource = INT64_MIN;

    struct Contact {
        int64_t source = 0;
        int fingerId = 0;
        vec2 position{0.f};
        vec2 shownPosition{0.f};
        bool shown = false;     // has been published at least once
        bool released = false;  // lifted; published as Ended next
        bool canceled = false;
        bool finished = false;  // its last phase has been published
    };

    Contact* FindLive(int64_t source);
    void Press(int64_t source, vec2 position);
    void Move(int64_t source, vec2 position);
    void Release(int64_t source, vec2 position);
    int FreeFingerId() const;
    Touch Publish(Contact& contact, int index);

    std::vector<Contact> contacts_;  // in the order they went down
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    vec2 screenSize_ = kDefaultScreenSize;
    float dpi_ = kDefaultDpi;
};

}  // namespace engine
