/*
 * Passes one type registry to the static Register function of ten types in turn, two from
 * game/shared and eight from game/flow. What is registered, and under which name, is decided
 * inside each type, so adding a type here takes an include and a call.
 */
#include "game/flow/FlowTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/flow/BootstrapperController.h"
#include "game/flow/CurrencyInstaller.h"
#include "game/flow/DefaultInstaller.h"
#include "game/flow/LoadNextSceneController.h"
#include "game/flow/MainSceneObjectsInstaller.h"
#include "game/flow/QualitySettingsSetter.h"
#include "game/flow/SetQualitySettings.h"
#include "game/flow/SettingsInstaller.h"
#include "game/shared/FeverSettings.h"
#include "game/shared/Settings.h"

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& types) {
    FeverSettings::Register(types);
    Settings::Register(types);
    DefaultInstaller::Register(types);
    SettingsInstaller::Register(types);
    CurrencyInstaller::Register(types);
    MainSceneObjectsInstaller::Register(types);
    BootstrapperController::Register(types);
    LoadNextSceneController::Register(types);
    SetQualitySettings::Register(types);
    QualitySettingsSetter::Register(types);
}

}  // namespace game
