/*
 * Registers the input types with the type registry through one public entry point, which calls
 * each type's own Register and hands the two larger groups to file-local helpers. The name strings
 * given to the registry, here and in those Register functions, are separate from the C++
 * identifiers, so renaming a class leaves its registered name as it was.
 */
#include "game/input/InputTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/input/DynamicJoystick.h"
#include "game/input/DynamicJoystickController.h"
#include "game/input/FloatingJoystickController.h"
#include "game/input/FloatingJoystickSettingsInstaller.h"
#include "game/input/FloatingJoystickView.h"
#include "game/input/InputController.h"
#include "game/input/InputFilterController.h"
#include "game/input/JoystickAccentView.h"
#include "game/input/JoystickPlayerController.h"
#include "game/input/JoystickPlayerInstaller.h"
#include "game/input/JoystickView.h"
#include "game/input/MoveScreenControllerInstaller.h"
#include "game/input/OldJoystickView.h"
#include "game/input/TouchEventProvider.h"

namespace game {

namespace {

// The enum has no Register of its own, so its value names are listed here, and a new enumerator
// needs its own entry. JoystickPlayerSettings has a field of this type.
void RegisterJoystickPlayer(engine::TypeRegistry& types) {
    types.Enum<JoystickPlayerMovementTypes>(
        "JoystickPlayerMovementTypes",
        {{"MoveForwardDirection", JoystickPlayerMovementTypes::MoveForwardDirection},
         {"MoveJoystickDirection", JoystickPlayerMovementTypes::MoveJoystickDirection}});
    JoystickPlayerSettings::Register(types);
    JoystickPlayerInstaller::Register(types);
    JoystickPlayerController::Register(types);
}

void RegisterFloatingJoystick(engine::TypeRegistry& types) {
    FloatingJoystickSettings::Register(types);
    FloatingJoystickSettingsInstaller::Register(types);
    FloatingJoystickController::Register(types);
    FloatingJoystickView::Register(types);
}

}  // namespace

// A new input component has to be added here or in one of the helpers.
void RegisterInputTypes(engine::TypeRegistry& types) {
    InputController::Register(types);
    InputFilterController::Register(types);
    TouchEventProvider::Register(types);
    DynamicJoystick::Register(types);
    DynamicJoystickController::Register(types);
    JoystickView::Register(types);
    JoystickAccentView::Register(types);
    OldJoystickView::Register(types);
    MoveScreenControllerInstaller::Register(types);
    RegisterJoystickPlayer(types);
    RegisterFloatingJoystick(types);
}

}  // namespace game
