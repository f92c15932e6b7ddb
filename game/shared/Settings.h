#pragma once

#include <string_view>
#include <vector>

#include "engine/async/ScaledAnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Prefab.h"
#include "game/shared/FeverSettings.h"
#include "game/shared/LayerMask.h"
#include "game/shared/WorldMaterialModel.h"
#include "game/shared/WorldStylingModel.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The game's one tuning record (content/settings/Settings.json): every speed, force, delay,
// threshold, colour, camera pose, world look, economy constant and object template that gameplay
// reads. Bound once in the main scene and only read. A field the content leaves out keeps the
// default below; fields without one start at zero, false or empty.
struct Settings {
    static void Register(engine::TypeRegistry& types);

    // Names of the two groups under which the tuning tools show the fields.
    static constexpr std::string_view S = "Settings";
    static constexpr std::string_view P = "Prefabs";

    // Player
    float coverColliderHeightMultiplier = 0.7f;
    float crouchColliderHeightMultiplier = 0.6f;
    float playerSpeed = 1.f;
    float playerJumpForce = 1.f;
    float playerJumpRaycastDistance = 1.f;
    float playerDieRecolorDuration = 0.2f;
    float runExtraMinimumJoystick = 0.95f;
    engine::ScaledAnimationCurve runExtraSpeedCurve;
    FeverSettings feverSettings;

    // Player Tracker
    float playerTrackInterval = 0.f;
    float playerTrackMinDistanceToEnemy = 0.f;

    // Gun & Bullet
    float bulletImpactForceBody = 0.f;
    float bulletImpactForceLimb = 0.f;
    engine::Color lineSearchingColor{0.f};
    engine::Color lineActiveColor{0.f};
    engine::Color lineInactiveColor{0.f};
    float throwWeaponOnDeathForce = 500.f;
    float bulletSpeed = 10.f;
    float bulletMaxDistanceBeforeDestruct = 50.f;
    LayerMask ShootLayerMask;
    LayerMask shootOnlyHumanMask;
    engine::Color gunRecolorStart{0.f};
    engine::Color gunRecolorEnd{0.f};

    // Melee
    float kickImpactBody = 0.f;
    float kickImpactLimb = 0.f;
    float kickForwardMoveVelocity = 0.f;
    float aimAssistMaxDistance = 0.f;
    float aimAssistMaxAngle = 0.f;
    float playerRunForKickTime = 1.f;

    // Ladder
    float ladderClimbSpeed = 0.f;
    float ladderEnterDelay = 0.f;
    engine::ScaledAnimationCurve ladderSpeedCurve;

    // Cover
    float breakFromCoverDuration = 0.f;
    float breakFromCoverMinJoystick = 0.9f;
    float breakFromCoverSideDuration = 0.f;
    float coverPushForce = 0.f;
    float coverPushDeadZone = 0.2f;
    engine::vec3 coverBreakOutPositionOffset{0.f};
    float coverMaxAngleUntilForcedTransformJoystick = 50.f;
    float coverJoystickSensitivity = 0.5f;

    // Edge hang
    float edgeHangExtraDrag = 0.1f;
    float edgeHangClimbDelay = 0.3f;

    // Vault
    engine::vec3 vaultEndVelocity{0.f};

    // Zipline
    engine::vec3 ziplineEndVelocity{0.f};

    // Throwable
    engine::vec3 throwVelocity{0.f};

    // Computer
    float computerAimFollowRotationLerp = 10.f;
    float computerStandAimRotationLerp = 5.f;
    float computerSightDistance = 100.f;
    float computerConeAngle = 45.f;
    float computerLookAroundSpeed = 1.f;
    float computerStartShootDelay = 1.f;
    float computerStartShootSlowDelay = 1.f;
    float computerLosePlayerDelay = 1.f;
    engine::Color enemyDeadColor{0.f};

    // Camera
    engine::vec3 cameraOffset{0.f};
    // Euler degrees.
    engine::vec3 cameraAngle{0.f};
    float cameraSmoothTime = 0.f;
    float cameraSmoothTimeForward = 0.f;
    engine::vec3 mainMenuCameraOffset{0.f};
    // Euler degrees.
    engine::vec3 mainMenuCameraAngle{0.f};

    // Level
    engine::vec3 levelOffset{0.f};

    // Worlds
    // The worlds' looks, used in a loop.
    std::vector<WorldStylingModel> worlds;
    // Levels per world; the last entry holds for every later world.
    std::vector<int> levelsPerWorld{10};
    float worldTransitionDuration = 0.5f;

    // Currency
    engine::vec3 currencySpawnVelocity{0.f};
    float currencyMagnetDistance = 0.f;
    float currencyMagnetForce = 0.f;

    // Finish
    // Authored; nothing in the game reads it.
    float finishGemForce = 0.f;
    engine::vec3 finishCameraOffset{0.f};
    int finishDefaultGemReward = 10;
    float finishGemOffsetCircle = 0.5f;

    // Upgrade
    float upgradeInitialCost = 0.f;
    float upgradeBase = 0.f;
    engine::ScaledAnimationCurve punchLevelForceCurve;

    // Patrol
    float patrolWalkSpeed = 0.8f;

    // Revive
    float reviveRvDuration = 6.f;
    float reviveShowNoThanksDelay = 3.f;

    // Joystick
    float joystickFadeOnTouch = 0.5f;
    float joystickFadeTime = 0.1f;
    float joystickOldFadeTime = 0.3f;

    // Tutorial
    float footstepAppearDuration = 0.2f;
    float footstepStayDuration = 0.3f;
    float footstepDisappearDuration = 0.6f;
    float footstepInterval = 0.5f;
    float footstepMinimumAlpha = 0.1f;

    // Bonus
    int bonusEnabledFromLevel = 4;

    // Prefabs
    engine::Prefab bulletControllerPrefab;
    engine::Prefab bulletImpactParticles;
    std::vector<engine::Prefab> meleeImpactParticles;
    engine::Prefab currencyUiPrefab;
    WorldMaterialModel worldMaterialModel;
    engine::Prefab gemPrefab;
    engine::Prefab reviveParticles;
};

}  // namespace game
