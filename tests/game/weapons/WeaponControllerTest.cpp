/*
 * Fires, aims, recolours and throws guns in a small simulated level and checks what each step
 * leaves behind. The bare base controller is used for shot timing, and the gun prefab that
 * WeaponWorld::Gun() puts in a hand for the rest. A shot takes two steps: TryGetHit fills a Hit
 * from a ray, then Fire acts on it. SetLineType drives the beam, its glow and the pointer
 * together. Reloads and fades move on as frames are run, so the order of setter, frames and
 * expectation matters; Seconds() turns a duration into a rounded number of 1/60 s frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/weapons/WeaponWorld.h"

namespace {

using engine::vec3;
using game::AttributeWeaponController;
using LineTypes = game::AttributeWeaponController::LineTypes;
using weapons_testing::WeaponWorld;

// The bare trigger discipline of a gun, counting the moments it becomes ready again.
class CountingGun : public game::AbstractWeaponController {
  public:
    int reloads = 0;
    int shots = 0;

  protected:
    void OnReloaded() override { ++reloads; }
    // The base version still runs after the count, so a shot keeps its normal effect.
    void OnFire(const Hit& hit) override {
        ++shots;
        AbstractWeaponController::OnFire(hit);
    }
};

// Compares red, green, blue and alpha one by one, so a failure names the channel that is off. The
// tolerance absorbs the rounding of a finished tween.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

struct CadenceCase {
    const char* name;
    float shootInterval;
    float nextShotAfter;  // seconds after a shot
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponCadence : public WeaponWorld, public testing::WithParamInterface<CadenceCase> {};

// Fires once, then looks just before and just after the moment the gun should be ready. For a 1 s
// interval that is 87 frames and then 93 frames after the shot, on either side of the 90 frames
// that make 1.5 s.
TEST_P(WeaponCadence, FirstShotAtOnceThenTheIntervalPlusTheReloadDelay) {
    const CadenceCase& c = GetParam();
    engine::GameObject& object = t.Create("Gun");
    // The object stays inactive until the interval is set and the container has injected it, so
    // the gun becomes active fully configured.
    object.SetActive(false);
    auto& gun = object.AddComponent<CountingGun>();
    gun.shootInterval = c.shootInterval;
    container.InjectGameObject(object);
    object.SetActive(true);

    EXPECT_TRUE(gun.CanShoot()) << "a new gun fires at once";
    gun.Fire({});
    EXPECT_FALSE(gun.CanShoot());

    Seconds(c.nextShotAfter - 0.05f);
    EXPECT_FALSE(gun.CanShoot()) << "still reloading just before " << c.nextShotAfter << " s";
    EXPECT_EQ(gun.reloads, 0);
    Seconds(0.1f);
    EXPECT_TRUE(gun.CanShoot());
    EXPECT_EQ(gun.reloads, 1) << "ready again is raised once";
    // A further second without a shot must leave the count at one: readiness is reported per
    // reload, not on every frame the gun is ready.
    Seconds(1.f);
    EXPECT_EQ(gun.reloads, 1);
}

// Each expected time is the interval plus 0.5 s, so even a gun with no interval waits half a
// second between shots.
INSTANTIATE_TEST_SUITE_P(Intervals, WeaponCadence,
                         testing::Values(CadenceCase{"OneSecond", 1.f, 1.5f},
                                         CadenceCase{"QuarterSecond", 0.25f, 0.75f},
                                         CadenceCase{"NoInterval", 0.f, 0.5f}),
                         [](const auto& info) { return info.param.name; });

// Casts the same ray three times as the scene fills up: into nothing, then past a trigger and a
// wall that is too far, then at a wall in range.
TEST_F(WeaponWorld, HitQueryFindsWhatIsInRangeAndIgnoresTriggers) {
    AttributeWeaponController& gun = Gun();
    const engine::Ray ray{{0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    AttributeWeaponController::Hit hit;

    EXPECT_FALSE(gun.TryGetHit(ray, hit));
    EXPECT_EQ(hit.collider, nullptr);
    // The hit is filled in on a miss too, so a caller can still aim at its point when there is no
    // collider.
    EXPECT_NEAR(hit.point.z, 100.f, 1e-4f) << "a miss reports a point 100 units along the ray";
    EXPECT_EQ(hit.ray.origin, ray.origin);

    engine::GameObject& volume = t.Create("Volume");
    volume.transform().SetPosition({0.f, 1.f, 5.f});
    volume.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    engine::GameObject& far = t.Create("Far Wall");
    // The near face of this wall is at about 39.5, beyond the 30 units of computerSightDistance in
    // WeaponWorld.
    far.transform().SetPosition({0.f, 1.f, 40.f});
    far.AddComponent<engine::BoxCollider>();
    t.Frame();
    EXPECT_FALSE(gun.TryGetHit(ray, hit)) << "a trigger volume and a wall beyond sight distance are not hits";

    engine::GameObject& wall = t.Create("Wall");
    wall.transform().SetPosition({0.f, 1.f, 10.f});
    auto& box = wall.AddComponent<engine::BoxCollider>();
    t.Frame();
    ASSERT_TRUE(gun.TryGetHit(ray, hit));
    EXPECT_EQ(hit.collider, &box);
    // The unit box centred at 10 begins at 9.5. The trigger at 5 is still there and nearer, so
    // this also shows that the ray passes through it.
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
}

TEST_F(WeaponWorld, FireLeavesABulletAtTheMuzzleAlongTheRayAndFlashes) {
    AttributeWeaponController& gun = Gun();
    // Normalised because the dot product below equals 1 only for two unit vectors pointing the
    // same way.
    const vec3 direction = glm::normalize(vec3{0.f, -0.2f, 1.f});
    AttributeWeaponController::Hit hit;
    // The result is ignored on purpose: nothing stands in the way, and a miss still gives Fire the
    // ray and an end point to work with.
    gun.TryGetHit({gun.BulletPosition().Position(), direction}, hit);

    gun.Fire(hit);

    ASSERT_NE(gun.LastBullet(), nullptr);
    EXPECT_NEAR(glm::distance(gun.LastBullet()->transform().Position(), gun.BulletPosition().Position()), 0.f,
                1e-4f);
    EXPECT_NEAR(glm::dot(gun.LastBullet()->transform().Forward(), direction), 1.f, 1e-4f);
    EXPECT_TRUE(gun.muzzleParticles->IsPlaying());
    EXPECT_FALSE(gun.CanShoot());
}

// The type is Inactive from the start, yet the beam begins in the active colour and fades down to
// the inactive one.
TEST_F(WeaponWorld, NewGunRidesInTheHandAndFadesFromActiveToInactive) {
    AttributeWeaponController& gun = Gun();
    engine::LineRenderer& beam = *gun.Laser();
    auto& body = *gun.GetComponent<engine::Rigidbody>();

    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.DetectCollisions());
    EXPECT_EQ(gun.LineType(), LineTypes::Inactive);
    ExpectColor(beam.startColor, settings.lineActiveColor);
    EXPECT_FALSE(gun.LaserPointer()->EmissionEnabled()) << "no pointer while not locked on";

    // The extra 0.02 s adds about one frame, so the fade is over when the colour is read.
    Seconds(AttributeWeaponController::LineColorDuration + 0.02f);
    ExpectColor(beam.startColor, settings.lineInactiveColor);
    ExpectColor(beam.endColor, settings.lineInactiveColor);
}

struct LineCase {
    const char* name;
    LineTypes to;
    // Expected both for the particle emission and for LaserPointerEnabled().
    bool pointer;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LaserLineTypes : public WeaponWorld, public testing::WithParamInterface<LineCase> {};

TEST_P(LaserLineTypes, TweenTheBeamColourAndShowThePointerOnlyWhenLockedOn) {
    const LineCase& c = GetParam();
    AttributeWeaponController& gun = Gun();
    engine::LineRenderer& beam = *gun.Laser();
    // Gives the opening fade time to end, so that each case starts from the inactive colour.
    Seconds(0.5f);

    gun.SetLineType(c.to);
    EXPECT_EQ(gun.LineType(), c.to);
    EXPECT_EQ(gun.LaserPointer()->EmissionEnabled(), c.pointer);
    EXPECT_EQ(gun.LaserPointerEnabled(), c.pointer);
    Seconds(AttributeWeaponController::LineColorDuration / 2.f);
    const engine::Color target = AttributeWeaponController::LineColor(settings, c.to);
    // A new gun is already Inactive, so that case has no fade to catch half way; its beam already
    // shows the target colour.
    if (c.to != LineTypes::Inactive) {
        EXPECT_GT(glm::distance(beam.startColor, target), 0.01f) << "still fading half way";
        EXPECT_GT(glm::distance(beam.startColor, settings.lineInactiveColor), 0.01f);
    }
    // With the half already run this makes one and a half durations, well past the end of the
    // fade.
    Seconds(AttributeWeaponController::LineColorDuration);
    ExpectColor(beam.startColor, target);
    ExpectColor(beam.endColor, target);
    // The glow around the beam carries the same colour, fainter, and is wider than the beam.
    const engine::LineRenderer* glow = gun.LaserGlow();
    ASSERT_NE(glow, nullptr);
    // Only alpha is scaled: the searching colour with alpha 0.5 gives a glow of 0.5 times
    // kGlowAlpha.
    ExpectColor(glow->startColor,
                {target.r, target.g, target.b, target.a * AttributeWeaponController::kGlowAlpha});
    EXPECT_GT(glow->startWidth, beam.startWidth * 2.f);
}

INSTANTIATE_TEST_SUITE_P(Types, LaserLineTypes,
                         testing::Values(LineCase{"Active", LineTypes::Active, true},
                                         LineCase{"Searching", LineTypes::Searching, false},
                                         LineCase{"Inactive", LineTypes::Inactive, false}),
                         [](const auto& info) { return info.param.name; });

// Repeats a type once during its fade and once after it, since the two moments could go wrong in
// different ways.
TEST_F(WeaponWorld, SameLineTypeTwiceStartsNoNewColourTween) {
    AttributeWeaponController& gun = Gun();
    engine::LineRenderer& beam = *gun.Laser();
    gun.SetLineType(LineTypes::Searching);
    Seconds(0.1f);
    const engine::Color midway = beam.startColor;

    gun.SetLineType(LineTypes::Searching);
    t.Frame();
    EXPECT_GT(glm::distance(beam.startColor, midway), 0.f) << "the running fade goes on, not restarted";
    Seconds(0.5f);
    EXPECT_FALSE(engine::Tween::IsTweening(beam));
    // With the fade finished, a repeated type must not start another one towards the colour
    // already shown.
    gun.SetLineType(LineTypes::Searching);
    EXPECT_FALSE(engine::Tween::IsTweening(beam));
}

TEST_F(WeaponWorld, UnknownLineTypeIsAnErrorAndChangesNothing) {
    AttributeWeaponController& gun = Gun();
    // The value 7 names no line type. The exception must come before the new type is stored, as
    // the next check shows.
    EXPECT_THROW(gun.SetLineType(static_cast<LineTypes>(7)), std::out_of_range);
    EXPECT_EQ(gun.LineType(), LineTypes::Inactive);
}

// The pointer emits only when the laser is on and the type is Active; switching the laser back on
// restores it without another SetLineType call.
TEST_F(WeaponWorld, LaserTogglesFollowTheLineType) {
    AttributeWeaponController& gun = Gun();
    gun.SetLineType(LineTypes::Active);

    gun.ToggleLaserEnabled(false);
    EXPECT_FALSE(gun.Laser()->gameObject().ActiveSelf());
    EXPECT_FALSE(gun.LaserPointer()->EmissionEnabled());

    gun.ToggleLaserEnabled(true);
    EXPECT_TRUE(gun.Laser()->gameObject().ActiveSelf());
    EXPECT_TRUE(gun.LaserPointer()->EmissionEnabled());

    gun.SetLineType(LineTypes::Searching);
    gun.ToggleLaserPointerEnabled(true);
    EXPECT_FALSE(gun.LaserPointer()->EmissionEnabled()) << "searching never shows the pointer";
}

// Follows one gun from the hand to the ground: it is released in place, becomes a physical body,
// loses its laser and fades to grey.
TEST_F(WeaponWorld, ThrowUpTossesTheGunAndGreysItOutForGood) {
    AttributeWeaponController& gun = Gun({2.f, 1.f, 3.f});
    engine::GameObject& ground = t.Create("Ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    // The slab is 1 unit high and centred at -0.5, so its top lies at height 0, below the gun at
    // 1.
    ground.AddComponent<engine::BoxCollider>().SetSize({20.f, 1.f, 20.f});
    gun.SetLineType(LineTypes::Active);
    t.Frame();
    const vec3 before = gun.transform().Position();
    auto renderers = gun.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    // With fewer than two renderers, the check that they all share one material would prove
    // nothing.
    ASSERT_GE(renderers.size(), 2u);

    gun.ThrowUp();

    EXPECT_EQ(gun.transform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(gun.transform().Position(), before), 0.f, 1e-4f) << "it stays where it was";
    auto& body = *gun.GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.DetectCollisions());
    EXPECT_FALSE(gun.Laser()->gameObject().ActiveSelf());
    EXPECT_FALSE(gun.LaserPointer()->EmissionEnabled());
    for (engine::MeshRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->SharedMaterial(), renderers.front()->SharedMaterial()) << renderer->name();
    }
    // The recolouring changes this one material in place, so the reference taken here shows the
    // end colour later as well.
    const engine::Material& material = *renderers.front()->SharedMaterial();
    EXPECT_EQ(material.MainTexture(), nullptr);
    ExpectColor(material.MainColor(), settings.gunRecolorStart);

    Seconds(0.1f);
    EXPECT_GT(gun.transform().Position().y, before.y) << "tossed up";
    // Together with the 0.1 s before, 0.3 s have passed against a recolour time of 0.2 s.
    Seconds(settings.playerDieRecolorDuration);
    ExpectColor(material.MainColor(), settings.gunRecolorEnd);

    gun.ToggleLaserEnabled(true);
    // The type was Active before the throw, so going through Searching makes the next call a real
    // change instead of a repeat.
    gun.SetLineType(LineTypes::Searching);
    gun.SetLineType(LineTypes::Active);
    EXPECT_FALSE(gun.Laser()->gameObject().ActiveSelf()) << "a thrown gun never shows its laser again";
    EXPECT_FALSE(gun.LaserPointer()->EmissionEnabled());
}

}  // namespace
