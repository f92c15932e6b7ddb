/*
 * Passes pointer clicks on as the Click event, unless interaction is off.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click.Invoke();
}

}  // namespace engine
