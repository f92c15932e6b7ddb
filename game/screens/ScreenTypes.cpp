/*
 * Enters the screen framework and the game's screens into the type registry. A single function
 * hands the same registry to one static Register after another, and the class behind each call
 * decides what it adds. WorldProgressScreen, for instance, enters its component name, then the
 * fields it shares with ScreenController, then its own. Nothing is stored here.
 */
#include "game/screens/ScreenTypes.h"

#include "game/screens/AbstractScreenElementAnimator.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/FadeScreenElementAnimator.h"
#include "game/screens/FadeTarget.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/HidableScreenController.h"
#include "game/screens/HorizontalScreenElementAnimator.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/MoveScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/ScaleIdleAnimation.h"
#include "game/screens/ScaleScreenElementAnimator.h"
#include "game/screens/ScreenController.h"
#include "game/screens/ScreenElementController.h"
#include "game/screens/VerticalScreenElementAnimator.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& types) {
    // Nothing here discovers types by itself, so a class added to this family needs its own line.
    // Bases stand ahead of the classes built on them, as ScreenController does before
    // WorldProgressScreen and WorldWinScreenController; keep to that when inserting one.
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
    MainScreenController::Register(types);
    MoveScreenController::Register(types);
    GameplayScreenController::Register(types);
    LevelWinScreenController::Register(types);
    WorldWinScreenController::Register(types);
    WorldProgressScreen::Register(types);
    ReviveScreenController::Register(types);
    RetryScreenController::Register(types);
    BonusEarnScreenController::Register(types);
}

}  // namespace game
