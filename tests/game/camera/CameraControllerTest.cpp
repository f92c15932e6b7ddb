/*
 * Checks how the camera rig follows a target, shakes its camera, hands out post-processing effects
 * and casts rays. Each test makes rigs through the CameraWorld fixture, gives them a target or a
 * shake, runs frames at sixty to the second and compares poses. Following moves the rig, while a
 * shake moves only the camera's local position below it, so the two are measured separately. All
 * rigs of a test share one camera, which MakeRig hangs below the newest.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/CameraController.h"

using camera_testing::CameraWorld;
using engine::vec3;
using game::CameraShakes;

namespace {

float AngleBetween(const engine::quat& a, const engine::quat& b) {
    return engine::QuatAngle(a, b);
}

}  // namespace

TEST_F(CameraWorld, TheRigSettlesAtTheTargetPlusTheOffsetAtTheTunedAngle) {
    auto& rig = MakeRig();
    auto& player = t.Create("Player").transform();
    player.SetPosition({2.f, 0.f, 10.f});
    rig.SetTarget(&player);
    Seconds(3.f);
    const vec3 at = rig.transform().Position();
    // The goal is the target plus the fixture's offset: (2, 0, 10) + (0, 6, -8) = (2, 6, 2). Three
    // seconds are many times the 0.2 smooth time, so hardly any lag remains.
    EXPECT_NEAR(at.x, 2.f, 1e-3f);
    EXPECT_NEAR(at.y, 6.f, 1e-3f);
    EXPECT_NEAR(at.z, 2.f, 1e-3f);
    EXPECT_LT(AngleBetween(rig.transform().Rotation(), engine::EulerToQuat(settings.cameraAngle)), 0.01f);
    EXPECT_EQ(rig.GetTargetPosition({1.f, 2.f, 3.f}), vec3(1.f, 8.f, -5.f));
}

TEST_F(CameraWorld, AJumpAlongTheRunIsCaughtUpFasterThanTheSameJumpSideways) {
    struct Jump {
        vec3 by;
        int axis;
    };
    float remaining[2] = {};
    const Jump jumps[2] = {{{0.f, 0.f, 1.f}, 2}, {{1.f, 0.f, 0.f}, 0}};
    for (int i = 0; i < 2; ++i) {
        auto& rig = MakeRig();
        auto& player = t.Create("Player").transform();
        rig.SetTarget(&player);
        Seconds(2.f);
        player.SetPosition(jumps[i].by);
        // Long enough to be under way but not settled: the smooth time is 0.1 along the run and
        // 0.2 sideways, and the difference shows only in between.
        Seconds(0.15f);
        const vec3 goal = rig.GetTargetPosition(player.Position());
        remaining[i] = std::abs(goal[jumps[i].axis] - rig.transform().Position()[jumps[i].axis]);
        // Letting go stops this rig from following while the next round runs with its own.
        rig.SetTarget(nullptr);
    }
    EXPECT_LT(remaining[0], remaining[1]);
    // Guards against both jumps having all but settled, where comparing the remainders would prove
    // little.
    EXPECT_GT(remaining[1], 0.1f);
}

TEST_F(CameraWorld, SettingATargetStartsTheRigFromRest) {
    auto& moving = MakeRig();
    auto& fresh = MakeRig();
    auto& a = t.Create("A").transform();
    auto& b = t.Create("B").transform();
    b.SetPosition({0.f, 0.f, 20.f});
    moving.transform().SetPosition({0.f, 0.f, -30.f});
    moving.SetTarget(&a);
    Seconds(0.1f);  // well under way, with speed
    // Both rigs now share a position, but only the first has speed. If SetTarget kept that speed,
    // the two would drift apart within the next frames.
    fresh.transform().SetPosition(moving.transform().Position());
    moving.SetTarget(&b);
    fresh.SetTarget(&b);
    Seconds(0.2f);
    const vec3 diff = moving.transform().Position() - fresh.transform().Position();
    EXPECT_LT(glm::length(diff), 1e-4f);
}

TEST_F(CameraWorld, WithoutATargetTheRigKeepsItsPoseUntilTheFirstFollowedFrame) {
    auto& rig = MakeRig();
    const engine::quat menuAngle = engine::EulerToQuat({15.f, 180.f, 0.f});
    rig.transform().SetPositionAndRotation({1.f, 2.f, 3.f}, menuAngle);
    Seconds(1.f);
    EXPECT_EQ(rig.transform().Position(), vec3(1.f, 2.f, 3.f));
    EXPECT_LT(AngleBetween(rig.transform().Rotation(), menuAngle), 0.01f);
    rig.SetTarget(&t.Create("Player").transform());
    // A single frame must bring the full change from the menu angle to the tuned one, so the
    // rotation is set at once and not eased like the position.
    t.Frame();
    EXPECT_LT(AngleBetween(rig.transform().Rotation(), engine::EulerToQuat(settings.cameraAngle)), 0.01f);
}

TEST_F(CameraWorld, TheFollowSlowsWithTheGamesTimeScale) {
    auto& normal = MakeRig();
    auto& slowed = MakeRig();
    auto& player = t.Create("Player").transform();
    normal.SetTarget(&player);
    Seconds(0.1f);
    // The rig starts at the origin, so the length of its position is the distance covered.
    const float normalMoved = glm::length(normal.transform().Position());
    normal.SetTarget(nullptr);
    normal.transform().SetPosition({0.f, 0.f, 0.f});
    engine::Time::SetTimeScale(0.05f);
    slowed.SetTarget(&player);
    // The same number of frames as before, but at a scale of 0.05 they amount to only 0.005
    // seconds of game time.
    Seconds(0.1f);
    EXPECT_LT(glm::length(slowed.transform().Position()), normalMoved * 0.2f);
}

TEST_F(CameraWorld, AShakeMovesOnlyTheCameraAndReturnsItToRest) {
    auto& rig = MakeRig();
    rig.transform().SetPosition({4.f, 5.f, 6.f});
    engine::Tween shake = rig.Shake(CameraShakes::Light, true);
    ASSERT_TRUE(shake.IsActive());
    Seconds(0.2f);
    EXPECT_GT(glm::length(CameraLocal()), 0.f);
    // The Light preset has a strength of 0.2, which bounds the swing on an axis.
    EXPECT_LE(std::abs(CameraLocal().x), 0.2f + 1e-4f);
    EXPECT_EQ(rig.transform().Position(), vec3(4.f, 5.f, 6.f));
    // Brings the total to 0.6 seconds, past the preset's 0.5, so the tween must have ended and put
    // the camera back.
    Seconds(0.4f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_LT(glm::length(CameraLocal()), 1e-5f);
}

TEST_F(CameraWorld, ASecondPresetShakeCompletesTheFirstAndStartsAnew) {
    auto& rig = MakeRig();
    engine::Tween first = rig.Shake(CameraShakes::Light, true);
    Seconds(0.1f);
    ASSERT_GT(glm::length(CameraLocal()), 0.f);
    engine::Tween second = rig.Shake(CameraShakes::Light, true);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_LT(glm::length(CameraLocal()), 1e-5f) << "back at rest the moment the second begins";
    EXPECT_TRUE(second.IsActive());
    // By now 0.55 seconds have passed since the first shake began but only 0.45 since the second,
    // so a shake that kept the old clock would be over.
    Seconds(0.45f);
    EXPECT_TRUE(second.IsActive()) << "the second runs its full length";
}

TEST_F(CameraWorld, AShakeOnUnscaledTimeKeepsItsSpeedInSlowMotion) {
    auto& rig = MakeRig();
    engine::Time::SetTimeScale(0.05f);
    engine::Tween unscaled = rig.Shake(CameraShakes::Light, false);
    Seconds(0.6f);
    EXPECT_FALSE(unscaled.IsActive());
    engine::Tween scaled = rig.Shake(CameraShakes::Light, true);
    // At a scale of 0.05 this is 0.03 seconds of game time, far short of the 0.5 the shake needs.
    Seconds(0.6f);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(CameraWorld, TheTestShakeRestartsWithoutCompletingThePreviousOne) {
    auto& rig = MakeRig();
    rig.duration = 1.f;
    rig.TestShake();
    Seconds(0.3f);
    rig.TestShake();
    // No frame runs between the restart and this check, so the offset is the one left by the first
    // shake; completing it would have returned the camera to rest.
    EXPECT_GT(glm::length(CameraLocal()), 0.f) << "the killed test shake leaves the camera where it was";
}

TEST_F(CameraWorld, PostProcessingHandlesAreTheViewsEffectsOrNone) {
    // This rig is made before the volume is bound, so it has no effects to hand out; the later one
    // gets them because binding comes first.
    auto& bare = MakeRig();
    EXPECT_EQ(bare.Vignette(), nullptr);
    EXPECT_EQ(bare.ChromaticAberration(), nullptr);
    auto& volume = t.Create("Post").AddComponent<engine::PostProcessVolume>();
    container.BindInstance(volume);
    auto& rig = MakeRig();
    ASSERT_NE(rig.Vignette(), nullptr);
    // Writing through the handle must change the volume's own profile, which shows that it is not
    // a copy.
    rig.Vignette()->intensity = 0.7f;
    EXPECT_FLOAT_EQ(volume.Profile().vignette.intensity, 0.7f);
    EXPECT_EQ(rig.ChromaticAberration(), &volume.Profile().chromaticAberration);
    EXPECT_EQ(rig.GetPostProcessSetting<engine::Vignette>(), rig.Vignette());
}

TEST_F(CameraWorld, RaysLeaveTheCameraThroughTheTouchOrAGivenPoint) {
    auto& rig = MakeRig();
    rig.transform().SetPositionAndRotation({0.f, 10.f, 0.f}, engine::EulerToQuat({90.f, 0.f, 0.f}));
    const engine::vec2 centre = camera->PixelSize() * 0.5f;
    const engine::Ray down = rig.GetRay(centre);
    EXPECT_NEAR(down.direction.y, -1.f, 1e-4f);
    EXPECT_NEAR(down.origin.y, camera->transform().Position().y, 0.5f);

    engine::Input input;
    // A corner is used because a ray that ignored the touch and went through the centre would then
    // differ.
    const engine::vec2 corner{0.f, 0.f};
    input.MouseButton(true, corner);
    t.Frame();
    const engine::Ray touched = rig.GetRay();
    const engine::Ray expected = camera->ScreenPointToRay(corner);
    EXPECT_LT(glm::length(touched.direction - expected.direction), 1e-5f);
}

TEST_F(CameraWorld, WithoutABoundCameraTheRigShakesTheCameraBelowIt) {
    // This container binds the settings but no camera, which forces the rig to look among its
    // children.
    engine::Container bare{nullptr, &t.scene};
    bare.BindInstance(settings);
    bare.BindInstance(cameraSettings);
    engine::GameObject& rigObject = t.Create("Camera Rig");
    // The object stays inactive until it has been injected, so the controller wakes with its
    // settings in place.
    rigObject.SetActive(false);
    auto& own = t.Create("Own Camera", &rigObject.transform()).AddComponent<engine::Camera>();
    auto& rig = rigObject.AddComponent<game::CameraController>();
    bare.InjectGameObject(rigObject);
    rigObject.SetActive(true);
    EXPECT_EQ(rig.Camera(), &own);
    rig.Shake(CameraShakes::Medium, true);
    Seconds(0.1f);
    EXPECT_GT(glm::length(own.transform().LocalPosition()), 0.f);
}
