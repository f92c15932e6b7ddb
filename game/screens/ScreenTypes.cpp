#include "game/screens/ScreenTypes.h"

#include "game/screens/AbstractScreenElementAnimator.h"
#include "game/screens/FadeScreenElementAnimator.h"
#include "game/screens/FadeTarget.h"
#include "game/screens/HidableScreenController.h"
#include "game/screens/HorizontalScreenElementAnimator.h"
#include "game/screens/ScaleIdleAnimation.h"
#include "game/screens/ScaleScreenElementAnimator.h"
#include "game/screens/ScreenController.h"
#include "game/screens/ScreenElementController.h"
#include "game/screens/VerticalScreenElementAnimator.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& types) {
    AbstractScreenElementAnimator::Register(types);
    FadeTarget::Register(types);
    ScreenController::Register(types);
    HidableScreenController::Register(types);
    ScreenElementController::Register(types);
    FadeScreenElementAnimator::Register(types);
    HorizontalScreenElementAnimator::Register(types);
    VerticalScreenElementAnimator::Register(types);
    ScaleScreenElementAnimator::Register(types);
    ScaleIdleAnimation::Register(types);
}

}  // namespace game
