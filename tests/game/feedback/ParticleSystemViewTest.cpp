/*
 * Checks when a particle effect plays, how long it stays and when its view removes the whole
 * object. Effect builds an inactive object, the test adjusts it or adds child systems, and
 * SetActive(true) then starts it. A weak Ref taken before activation tells afterwards whether the
 * object still exists. The expected removal time is the longest duration plus start lifetime among
 * the effect's systems, and the tests look shortly before and shortly after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/feedback/ParticleSystemView.h"
#include "support/TestRuntime.h"

using engine::ParticleSystem;
using game::ParticleSystemView;

namespace {

struct EffectWorld : testing::Test {
    testing_support::TestRuntime t;

    // The scale is global state, so it is restored even when a test ends early.
    ~EffectWorld() override { engine::Time::SetTimeScale(1.f); }

    // An effect as a template would make it: systems first, the view last,
    // all created when the object activates.
    engine::GameObject& Effect(float duration, float lifetime, bool looping, bool destroyAfterPlay = true) {
        engine::GameObject& object = t.Create("Hit Effect");
        // Kept inactive while it is built, so the durations and flags are in place before anything
        // awakes; a test can still change playOnAwake at this stage.
        object.SetActive(false);
        Configure(object.AddComponent<ParticleSystem>(), duration, lifetime, looping);
        object.AddComponent<ParticleSystemView>().destroyAfterPlayOnAwake = destroyAfterPlay;
        return object;
    }
    static ParticleSystem& Configure(ParticleSystem& system, float duration, float lifetime, bool looping) {
        system.duration = duration;
        system.startLifetime = lifetime;
        system.looping = looping;
        return system;
    }
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace

TEST_F(EffectWorld, AOneShotEffectPlaysAndRemovesItselfAfterItsLongestSystem) {
    engine::GameObject& object = Effect(1.f, 0.5f, false);
    engine::GameObject& spark = t.Create("Sparks", &object.transform());
    // The root needs 1 + 0.5 = 1.5 s and this child 0.5 + 1.5 = 2 s, so the child decides. Neither
    // the longest duration nor the longest lifetime alone would give 2.
    Configure(spark.AddComponent<ParticleSystem>(), 0.5f, 1.5f, false);
    engine::Ref<engine::GameObject> effect(&object);
    object.SetActive(true);
    EXPECT_TRUE(object.GetComponent<ParticleSystem>()->IsEmitting());
    EXPECT_FLOAT_EQ(object.GetComponent<ParticleSystemView>()->LongestLifetime(), 2.f);
    Seconds(1.9f);
    EXPECT_TRUE(effect);
    Seconds(0.2f);
    EXPECT_FALSE(effect);
}

TEST_F(EffectWorld, TheRemovalWaitsOnScaledTime) {
    engine::GameObject& object = Effect(0.5f, 0.5f, false);
    engine::Ref<engine::GameObject> effect(&object);
    engine::Time::SetTimeScale(0.5f);
    // The effect lasts 0.5 + 0.5 = 1 s of game time. At half speed the two waits add up to 2.1 s
    // real, or 1.05 s of game time, which is just past it.
    object.SetActive(true);
    Seconds(1.5f);
    EXPECT_TRUE(effect) << "1.5 s of real time is only 0.75 s of game time";
    Seconds(0.6f);
    EXPECT_FALSE(effect);
}

TEST_F(EffectWorld, AnEffectWithALoopingSystemPlaysButIsNeverRemoved) {
    engine::GameObject& object = Effect(1.f, 1.f, false);
    // One looping child is enough to keep the effect: the root alone would be done after 2 s, and
    // the test waits 10.
    auto& smoke =
        Configure(t.Create("Smoke", &object.transform()).AddComponent<ParticleSystem>(), 1.f, 1.f, true);
    engine::Ref<engine::GameObject> effect(&object);
    object.SetActive(true);
    Seconds(10.f);
    EXPECT_TRUE(effect);
    EXPECT_TRUE(smoke.IsEmitting());
}

TEST_F(EffectWorld, StoppingALoopingEffectEndsEmissionAndRemovesItSmoothly) {
    engine::GameObject& object = Effect(2.f, 1.f, true);
    engine::Ref<engine::GameObject> effect(&object);
    object.SetActive(true);
    Seconds(1.f);
    object.GetComponent<ParticleSystemView>()->StopAndDestroySmoothly();
    EXPECT_FALSE(object.GetComponent<ParticleSystem>()->EmissionEnabled());
    // The wait is the full 2 + 1 = 3 s counted from the stop, not from activation: the effect is
    // still there 3.9 s after it began and gone by 4.1 s.
    Seconds(2.9f);
    EXPECT_TRUE(effect);
    Seconds(0.2f);
    EXPECT_FALSE(effect);
}

TEST_F(EffectWorld, AnEffectThatIsNotToBeRemovedStaysAfterPlaying) {
    engine::GameObject& object = Effect(0.5f, 0.5f, false, false);
    engine::Ref<engine::GameObject> effect(&object);
    object.SetActive(true);
    Seconds(3.f);
    EXPECT_TRUE(effect);
}

TEST_F(EffectWorld, AnEffectWhoseSystemWaitsToBePlayedIsNotRemovedOnCreation) {
    engine::GameObject& object = Effect(0.5f, 0.5f, false);
    object.GetComponent<ParticleSystem>()->playOnAwake = false;
    engine::Ref<engine::GameObject> effect(&object);
    object.SetActive(true);
    // Twice the 1 s the effect would last if it had started, so a removal timer begun on
    // activation would show here.
    Seconds(2.f);
    EXPECT_TRUE(effect);
    EXPECT_FALSE(object.GetComponent<ParticleSystem>()->IsEmitting());
}

TEST_F(EffectWorld, AViewWithoutAParticleSystemDoesNothing) {
    auto& view = t.Create("Empty").AddComponent<ParticleSystemView>();
    EXPECT_EQ(view.ParticleSystem(), nullptr);
    EXPECT_FALSE(view.PlayOnAwake());
    // Passes if playing with no system, and the frames after it, run without failing.
    view.Play();
    Seconds(1.f);
}
