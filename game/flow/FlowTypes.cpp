#include "game/flow/FlowTypes.h"

#include "engine/animation/Animator.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/flow/BootstrapperController.h"
#include "game/flow/CurrencyInstaller.h"
#include "game/flow/DefaultInstaller.h"
#include "game/flow/LoadNextSceneController.h"
#include "game/flow/MainSceneObjectsInstaller.h"
#include "game/flow/QualitySettingsSetter.h"
#include "game/flow/SetQualitySettings.h"
#include "game/flow/Settings.h"
#include "game/flow/SettingsInstaller.h"
#include "game/input/MoveScreenController.h"
#include "game/interactables/FeverSettings.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyView.h"
#include "game/widgets/DefaultCoinTarget.h"
#include "game/worlds/SkyboxView.h"

namespace game {

namespace {

void RegisterSettings(engine::TypeRegistry& types) {
    types.Record<FeverSettings>("FeverSettings")
        .Field("FeverMaxDuration", &FeverSettings::FeverMaxDuration)
        .Field("FeverPunchIntervalMin", &FeverSettings::FeverPunchIntervalMin)
        .Field("FeverPunchIntervalMax", &FeverSettings::FeverPunchIntervalMax)
        .Field("CurrencyPerPunch", &FeverSettings::CurrencyPerPunch)
        .Field("minimumPercentage", &FeverSettings::minimumPercentage);
    types.Record<Settings>("Settings")
        .Field("coverColliderHeightMultiplier", &Settings::coverColliderHeightMultiplier)
        .Field("crouchColliderHeightMultiplier", &Settings::crouchColliderHeightMultiplier)
        .Field("playerSpeed", &Settings::playerSpeed)
        .Field("playerJumpForce", &Settings::playerJumpForce)
        .Field("playerJumpRaycastDistance", &Settings::playerJumpRaycastDistance)
        .Field("playerDieRecolorDuration", &Settings::playerDieRecolorDuration)
        .Field("runExtraMinimumJoystick", &Settings::runExtraMinimumJoystick)
        .Field("runExtraSpeedCurve", &Settings::runExtraSpeedCurve)
        .Field("feverSettings", &Settings::feverSettings)
        .Field("playerTrackInterval", &Settings::playerTrackInterval)
        .Field("playerTrackMinDistanceToEnemy", &Settings::playerTrackMinDistanceToEnemy)
        .Field("bulletImpactForceBody", &Settings::bulletImpactForceBody)
        .Field("bulletImpactForceLimb", &Settings::bulletImpactForceLimb)
        .Field("lineSearchingColor", &Settings::lineSearchingColor)
        .Field("lineActiveColor", &Settings::lineActiveColor)
        .Field("lineInactiveColor", &Settings::lineInactiveColor)
        .Field("throwWeaponOnDeathForce", &Settings::throwWeaponOnDeathForce)
        .Field("bulletSpeed", &Settings::bulletSpeed)
        .Field("bulletMaxDistanceBeforeDestruct", &Settings::bulletMaxDistanceBeforeDestruct)
        .Field("ShootLayerMask", &Settings::ShootLayerMask)
        .Field("shootOnlyHumanMask", &Settings::shootOnlyHumanMask)
        .Field("gunRecolorStart", &Settings::gunRecolorStart)
        .Field("gunRecolorEnd", &Settings::gunRecolorEnd)
        .Field("kickImpactBody", &Settings::kickImpactBody)
        .Field("kickImpactLimb", &Settings::kickImpactLimb)
        .Field("kickForwardMoveVelocity", &Settings::kickForwardMoveVelocity)
        .Field("aimAssistMaxDistance", &Settings::aimAssistMaxDistance)
        .Field("aimAssistMaxAngle", &Settings::aimAssistMaxAngle)
        .Field("playerRunForKickTime", &Settings::playerRunForKickTime)
        .Field("ladderClimbSpeed", &Settings::ladderClimbSpeed)
        .Field("ladderEnterDelay", &Settings::ladderEnterDelay)
        .Field("ladderSpeedCurve", &Settings::ladderSpeedCurve)
        .Field("breakFromCoverDuration", &Settings::breakFromCoverDuration)
        .Field("breakFromCoverMinJoystick", &Settings::breakFromCoverMinJoystick)
        .Field("breakFromCoverSideDuration", &Settings::breakFromCoverSideDuration)
        .Field("coverPushForce", &Settings::coverPushForce)
        .Field("coverPushDeadZone", &Settings::coverPushDeadZone)
        .Field("coverBreakOutPositionOffset", &Settings::coverBreakOutPositionOffset)
        .Field("coverMaxAngleUntilForcedTransformJoystick",
               &Settings::coverMaxAngleUntilForcedTransformJoystick)
        .Field("coverJoystickSensitivity", &Settings::coverJoystickSensitivity)
        .Field("edgeHangExtraDrag", &Settings::edgeHangExtraDrag)
        .Field("edgeHangClimbDelay", &Settings::edgeHangClimbDelay)
        .Field("vaultEndVelocity", &Settings::vaultEndVelocity)
        .Field("ziplineEndVelocity", &Settings::ziplineEndVelocity)
        .Field("throwVelocity", &Settings::throwVelocity)
        .Field("computerAimFollowRotationLerp", &Settings::computerAimFollowRotationLerp)
        .Field("computerStandAimRotationLerp", &Settings::computerStandAimRotationLerp)
        .Field("computerSightDistance", &Settings::computerSightDistance)
        .Field("computerConeAngle", &Settings::computerConeAngle)
        .Field("computerLookAroundSpeed", &Settings::computerLookAroundSpeed)
        .Field("computerStartShootDelay", &Settings::computerStartShootDelay)
        .Field("computerStartShootSlowDelay", &Settings::computerStartShootSlowDelay)
        .Field("computerLosePlayerDelay", &Settings::computerLosePlayerDelay)
        .Field("enemyDeadColor", &Settings::enemyDeadColor)
        .Field("cameraOffset", &Settings::cameraOffset)
        .Field("cameraAngle", &Settings::cameraAngle)
        .Field("cameraSmoothTime", &Settings::cameraSmoothTime)
        .Field("cameraSmoothTimeForward", &Settings::cameraSmoothTimeForward)
        .Field("mainMenuCameraOffset", &Settings::mainMenuCameraOffset)
        .Field("mainMenuCameraAngle", &Settings::mainMenuCameraAngle)
        .Field("levelOffset", &Settings::levelOffset)
        .Field("worlds", &Settings::worlds)
        .Field("levelsPerWorld", &Settings::levelsPerWorld)
        .Field("worldTransitionDuration", &Settings::worldTransitionDuration)
        .Field("currencySpawnVelocity", &Settings::currencySpawnVelocity)
        .Field("currencyMagnetDistance", &Settings::currencyMagnetDistance)
        .Field("currencyMagnetForce", &Settings::currencyMagnetForce)
        .Field("finishGemForce", &Settings::finishGemForce)
        .Field("finishCameraOffset", &Settings::finishCameraOffset)
        .Field("finishDefaultGemReward", &Settings::finishDefaultGemReward)
        .Field("finishGemOffsetCircle", &Settings::finishGemOffsetCircle)
        .Field("upgradeInitialCost", &Settings::upgradeInitialCost)
        .Field("upgradeBase", &Settings::upgradeBase)
        .Field("punchLevelForceCurve", &Settings::punchLevelForceCurve)
        .Field("patrolWalkSpeed", &Settings::patrolWalkSpeed)
        .Field("reviveRvDuration", &Settings::reviveRvDuration)
        .Field("reviveShowNoThanksDelay", &Settings::reviveShowNoThanksDelay)
        .Field("joystickFadeOnTouch", &Settings::joystickFadeOnTouch)
        .Field("joystickFadeTime", &Settings::joystickFadeTime)
        .Field("joystickOldFadeTime", &Settings::joystickOldFadeTime)
        .Field("footstepAppearDuration", &Settings::footstepAppearDuration)
        .Field("footstepStayDuration", &Settings::footstepStayDuration)
        .Field("footstepDisappearDuration", &Settings::footstepDisappearDuration)
        .Field("footstepInterval", &Settings::footstepInterval)
        .Field("footstepMinimumAlpha", &Settings::footstepMinimumAlpha)
        .Field("bonusEnabledFromLevel", &Settings::bonusEnabledFromLevel)
        .Field("bulletControllerPrefab", &Settings::bulletControllerPrefab)
        .Field("bulletImpactParticles", &Settings::bulletImpactParticles)
        .Field("meleeImpactParticles", &Settings::meleeImpactParticles)
        .Field("currencyUiPrefab", &Settings::currencyUiPrefab)
        .Field("worldMaterialModel", &Settings::worldMaterialModel)
        .Field("gemPrefab", &Settings::gemPrefab)
        .Field("reviveParticles", &Settings::reviveParticles);
}

void RegisterInstallers(engine::TypeRegistry& types) {
    types.Component<DefaultInstaller>("DefaultInstaller");
    types.Component<SettingsInstaller>("SettingsInstaller")
        .Field("settingsPath", &SettingsInstaller::settingsPath);
    types.Component<CurrencyInstaller>("CurrencyInstaller")
        .Field("settingsPath", &CurrencyInstaller::settingsPath);
    types.Component<MainSceneObjectsInstaller>("MainSceneObjectsInstaller")
        .Field("cameraController", &MainSceneObjectsInstaller::cameraController)
        .Field("skyboxView", &MainSceneObjectsInstaller::skyboxView)
        .Field("fadeScreen", &MainSceneObjectsInstaller::fadeScreen)
        .Field("currencyScreen", &MainSceneObjectsInstaller::currencyScreen)
        .Field("mainScreen", &MainSceneObjectsInstaller::mainScreen)
        .Field("gameplayScreen", &MainSceneObjectsInstaller::gameplayScreen)
        .Field("moveScreen", &MainSceneObjectsInstaller::moveScreen)
        .Field("reviveScreen", &MainSceneObjectsInstaller::reviveScreen)
        .Field("retryScreen", &MainSceneObjectsInstaller::retryScreen)
        .Field("levelWinScreen", &MainSceneObjectsInstaller::levelWinScreen)
        .Field("worldWinScreen", &MainSceneObjectsInstaller::worldWinScreen)
        .Field("worldProgressScreen", &MainSceneObjectsInstaller::worldProgressScreen)
        .Field("bonusEarnScreen", &MainSceneObjectsInstaller::bonusEarnScreen)
        .Field("currencyView", &MainSceneObjectsInstaller::currencyView)
        .Field("currencyEarnView", &MainSceneObjectsInstaller::currencyEarnView)
        .Field("bonusCoinTarget", &MainSceneObjectsInstaller::bonusCoinTarget)
        .Field("defaultCoinTarget", &MainSceneObjectsInstaller::defaultCoinTarget)
        .Field("bonusCurrencyView", &MainSceneObjectsInstaller::bonusCurrencyView);
}

void RegisterStartup(engine::TypeRegistry& types) {
    types.Component<BootstrapperController>("BootstrapperController");
    types.Component<LoadNextSceneController>("LoadNextSceneController");
    types.Component<SetQualitySettings>("SetQualitySettings")
        .Field("overrideQualityLevel", &SetQualitySettings::overrideQualityLevel)
        .Field("qualityLevel", &SetQualitySettings::qualityLevel);
    types.Component<QualitySettingsSetter>("QualitySettingsSetter")
        .Field("iOSQualityLevel", &QualitySettingsSetter::iOSQualityLevel)
        .Field("androidQualityLevel", &QualitySettingsSetter::androidQualityLevel);
}

}  // namespace

void RegisterFlowTypes(engine::TypeRegistry& types) {
    RegisterSettings(types);
    RegisterInstallers(types);
    RegisterStartup(types);
}

}  // namespace game
