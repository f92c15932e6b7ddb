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
#include "game/input/MoveScreenController.h"
#include "game/input/MoveScreenControllerInstaller.h"
#include "game/input/OldJoystickView.h"
#include "game/input/TouchEventProvider.h"

namespace game {

namespace {

void RegisterJoystickPlayer(engine::TypeRegistry& types) {
    types.Enum<JoystickPlayerMovementTypes>(
        "JoystickPlayerMovementTypes",
        {{"MoveForwardDirection", JoystickPlayerMovementTypes::MoveForwardDirection},
         {"MoveJoystickDirection", JoystickPlayerMovementTypes::MoveJoystickDirection}});
    types.Record<JoystickPlayerSettings>("JoystickPlayerSettings")
        .Field("playerRotationSpeed", &JoystickPlayerSettings::playerRotationSpeed)
        .Field("playerRotationSpeedTopVelocityMultiplier",
               &JoystickPlayerSettings::playerRotationSpeedTopVelocityMultiplier)
        .Field("playerSpeedDeadZonePercentage", &JoystickPlayerSettings::playerSpeedDeadZonePercentage)
        .Field("playerSpeed", &JoystickPlayerSettings::playerSpeed)
        .Field("movementType", &JoystickPlayerSettings::movementType);
    types.Record<JoystickPlayerInstaller>("JoystickPlayerInstaller")
        .Field("joystickPlayerSettings", &JoystickPlayerInstaller::joystickPlayerSettings);
    types.Component<JoystickPlayerController>("JoystickPlayerController");
}

void RegisterFloatingJoystick(engine::TypeRegistry& types) {
    types.Record<FloatingJoystickSettings>("FloatingJoystickSettings")
        .Field("maxSpeedSwipeLength", &FloatingJoystickSettings::maxSpeedSwipeLength)
        .Field("followTouchSpeed", &FloatingJoystickSettings::followTouchSpeed);
    types.Record<FloatingJoystickSettingsInstaller>("FloatingJoystickSettingsInstaller")
        .Field("floatingJoystickSettings", &FloatingJoystickSettingsInstaller::floatingJoystickSettings);
    types.Component<FloatingJoystickController>("FloatingJoystickController");
    FloatingJoystickView::Register(types);
}

}  // namespace

void RegisterInputTypes(engine::TypeRegistry& types) {
    types.Component<InputController>("InputController");
    types.Component<InputFilterController>("InputFilterController");
    types.Component<TouchEventProvider>("TouchEventProvider");
    DynamicJoystick::Register(types);
    DynamicJoystickController::Register(types);
    JoystickView::Register(types);
    JoystickAccentView::Register(types);
    OldJoystickView::Register(types);
    MoveScreenController::Register(types);
    MoveScreenControllerInstaller::Register(types);
    RegisterJoystickPlayer(types);
    RegisterFloatingJoystick(types);
}

}  // namespace game
