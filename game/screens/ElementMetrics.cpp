/*
 * Supplies usable sizes before layout has run by falling back to size deltas and the screen size.
 */
#include "game/screens/ElementMetrics.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {

engine::vec2 ScreenSize() {
    if (const engine::UiSystem* ui = engine::UiSystem::Current()) return ui->ScreenSize();
    return engine::Input::kDefaultScreenSize;
}

}  // namespace

engine::vec2 ElementMetrics::RectSize(const engine::RectTransform& rect) {
    const engine::vec2 laidOut = rect.RectSize();
    // Width and height fall back separately: a laid-out 0 x 50 with a size delta of 200 x 80 gives
    // 200 x 50.
    return {laidOut.x > 0.f ? laidOut.x : rect.sizeDelta.x, laidOut.y > 0.f ? laidOut.y : rect.sizeDelta.y};
}

engine::vec2 ElementMetrics::CanvasSize(const engine::Canvas* canvas) {
    if (canvas && canvas->Size().x > 0.f) return canvas->Size();
    if (!canvas) return ScreenSize();
    // A screen 1920 wide at a scale factor of 2 is 960 canvas units wide.
    return ScreenSize() / canvas->ScaleFactor();
}

}  // namespace game
