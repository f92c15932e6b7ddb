#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ScreenElementController;

// A loop a screen element plays while it is fully shown (a pulse of a button).
// The element's animator starts it once the element has appeared and stops it
// once the element has disappeared.
class AbstractIdleAnimation : public engine::Component {
  public:
    // Authored: a loop that is not enabled never starts. (Named IsEnabled so as
    // not to shadow the component's own Enabled switch.)
    bool isEnabled = true;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }
    bool IsPlaying() const { return isPlaying; }

    // Once only: finds the element on this object.
    void Initialize();
    // Starts (toggle true and enabled) or stops the loop; asking for what is
    // already the case does nothing.
    void Toggle(bool toggle);

  protected:
    virtual void OnInitialize() {}
    virtual void OnStart() = 0;
    virtual void OnReset() = 0;

    // The element on this object, or nullptr.
    ScreenElementController* Element() const;
    // Real time when the element runs on real time.
    bool Unscaled() const;

  private:
    engine::Ref<ScreenElementController> screenElementController;
    bool isPlaying = false;
    bool isInitialized = false;
};

}  // namespace game
