/*
 * Turns events that arrive at any time into one fixed touch list per frame. The mouse and finger
 * calls go through Press, Move and Release, which only update contacts_; BeginFrame then has
 * Publish advance each contact by one phase and rebuilds touches_. Keys and screen size skip this
 * step and are visible at once. A contact moves from shown to released to finished, and is dropped
 * on the frame after its last phase.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Runtime.h"

namespace engine {

namespace {
Input* current = nullptr;
}

Input::Input() {
    assert(!current && "only one Input at a time");
    current = this;
    // Without a runtime nothing is registered here, and the owner has to call BeginFrame itself.
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().AddSystem(*this, kFrameOrder);
}

Input::~Input() {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().RemoveSystem(*this);
    current = nullptr;
}

Input* Input::Current() {
    return current;
}

// Opposite keys cancel out to 0. D with W gives (1, 1), whose length of about 1.41 scales it to
// about (0.71, 0.71). Shorter vectors are returned as they are, which also avoids dividing by zero
// when no key is held.
vec2 Input::Steering() const {
    auto axis = [this](Key plusA, Key plusB, Key minusA, Key minusB) {
        const float plus = KeyHeld(plusA) || KeyHeld(plusB) ? 1.f : 0.f;
        const float minus = KeyHeld(minusA) || KeyHeld(minusB) ? 1.f : 0.f;
        return plus - minus;
    };
    const vec2 v{axis(Key::D, Key::Right, Key::A, Key::Left), axis(Key::W, Key::Up, Key::S, Key::Down)};
    const float length = glm::length(v);
    return length > 1.f ? v / length : v;
}

void Input::SetScreen(vec2 sizePixels, float dpi) {
    // Keeps both sides at 1 pixel or more, so a size of (0, 0) becomes (1, 1).
    screenSize_ = glm::max(sizePixels, vec2(1.f));
    if (dpi > 0.f) dpi_ = dpi;
}

void Input::MouseButton(bool down, vec2 position) {
    if (down) {
        Press(kMouseSource, position);
    } else {
        Release(kMouseSource, position);
    }
}

void Input::MouseMove(vec2 position) {
    Move(kMouseSource, position);
}

void Input::FingerDown(int64_t finger, vec2 position) {
    Press(finger, position);
}

void Input::FingerMove(int64_t finger, vec2 position) {
    Move(finger, position);
}

void Input::FingerUp(int64_t finger, vec2 position) {
    Release(finger, position);
}

void Input::CancelAll() {
    for (auto& contact : contacts_) {
        // A contact already lifted keeps its normal Ended.
        if (contact.released) continue;
        contact.released = true;
        contact.canceled = true;
    }
}

void Input::SetKey(Key key, bool down) {
    // Count is the size of keys_, so as an index it would be one past the end.
    if (key == Key::Count) return;
    keys_[static_cast<size_t>(key)] = down;
}

// One source can have two contacts at once: a lifted one whose end is still to be published and a
// new press. Skipping released ones finds the new press.
Input::Contact* Input::FindLive(int64_t source) {
    for (auto& contact : contacts_) {
        if (contact.source == source && !contact.released) return &contact;
    }
    return nullptr;
}

void Input::Press(int64_t source, vec2 position) {
    // A second "down" from the same source without an "up" is only a move.
    if (Contact* live = FindLive(source)) {
        live->position = position;
        return;
    }
    Contact contact;
    contact.source = source;
    contact.fingerId = FreeFingerId();
    contact.position = position;
    contact.shownPosition = position;
    contacts_.push_back(contact);
}

void Input::Move(int64_t source, vec2 position) {
    if (Contact* live = FindLive(source)) live->position = position;
}

void Input::Release(int64_t source, vec2 position) {
    Contact* live = FindLive(source);
    if (!live) return;
    live->position = position;
    live->released = true;
}

// A lifted contact holds its number until its end is published. With 0 finished and 1 still down,
// the next press gets 0.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                      [id](const Contact& c) { return !c.finished && c.fingerId == id; });
        if (!used) return id;
    }
}

// Deltas run from the last published position, so several moves between frames add up. A press at
// (10, 10) moved to (14, 10) before the frame shows Began at (14, 10) with no delta; a move to
// (20, 10) then shows Moved by (6, 0).
Touch Input::Publish(Contact& contact, int index) {
    Touch touch;
    touch.index = index;
    touch.fingerId = contact.fingerId;
    touch.position = contact.position;
    if (!contact.shown) {
        // A contact always shows its Began, even a tap that went down and up
        // between two frames: its Ended follows on the next frame.
        touch.phase = TouchPhase::Began;
        contact.shown = true;
    } else if (contact.released) {
        touch.phase = contact.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        touch.deltaPosition = contact.position - contact.shownPosition;
        contact.finished = true;
    } else {
        touch.deltaPosition = contact.position - contact.shownPosition;
        touch.phase = touch.deltaPosition == vec2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    contact.shownPosition = contact.position;
    return touch;
}

void Input::BeginFrame() {
    // Contacts finished last frame go first, so an end is listed for one frame and the indices
    // close up.
    std::erase_if(contacts_, [](const Contact& c) { return c.finished; });
    touches_.clear();
    for (auto& contact : contacts_) {
        touches_.push_back(Publish(contact, static_cast<int>(touches_.size())));
    }
}

}  // namespace engine
