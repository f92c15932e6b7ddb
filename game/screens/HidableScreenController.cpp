/*
 * Keeps a count of hide requests and toggles the screen, without animation, just when that count
 * leaves or returns to zero.
 */
#include "game/screens/HidableScreenController.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

engine::Promise<> HidableScreenController::TryHide() {
    if (!IsShowing()) return engine::Promise<>::Resolved();
    ++hideSemaphore;
    if (isHidden) return engine::Promise<>::Resolved();
    isHidden = true;
    return Toggle(false, true, 1.f);
}

engine::Promise<> HidableScreenController::TryUnhide() {
    // A surplus TryUnhide is ignored, so the count never drops below zero.
    if (hideSemaphore <= 0) return engine::Promise<>::Resolved();
    if (--hideSemaphore > 0) return engine::Promise<>::Resolved();
    engine::Ref<HidableScreenController> self(this);
    // isHidden stays set until the show has finished.
    return Toggle(true, true, 1.f).Then([self] {
        if (self) self->isHidden = false;
    });
}

void HidableScreenController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<HidableScreenController>("HidableScreenController");
    RegisterFields(type);
}

}  // namespace game
