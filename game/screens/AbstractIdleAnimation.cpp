/*
 * Gates an idle loop so that OnStart and OnReset take turns, starting with OnStart, once the
 * element lookup has been done.
 */
#include "game/screens/AbstractIdleAnimation.h"

#include "engine/scene/GameObject.h"
#include "game/screens/ScreenElementController.h"

namespace game {

void AbstractIdleAnimation::Initialize() {
    if (isInitialized) return;
    screenElementController = GetComponent<ScreenElementController>();
    isInitialized = true;
    OnInitialize();
}

void AbstractIdleAnimation::Toggle(bool toggle) {
    Initialize();
    // With isEnabled cleared, even a toggle of true gives false here, so the next call stops a
    // running loop.
    const bool play = toggle && isEnabled;
    if (play == isPlaying) return;
    isPlaying = play;
    if (play) {
        OnStart();
    } else {
        OnReset();
    }
}

ScreenElementController* AbstractIdleAnimation::Element() const {
    return screenElementController.Get();
}

bool AbstractIdleAnimation::Unscaled() const {
    return screenElementController && !screenElementController->ScaledTime();
}

}  // namespace game
