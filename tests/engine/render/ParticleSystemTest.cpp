/*
 * Drives a particle system frame by frame and checks how many particles exist, when emission ends
 * and when the Stopped event fires. The fixture adds the component to an inactive object, so a
 * test can set fields and subscribe before Activate wakes it. After that the clock moves through
 * t.Frames, and a frame count divided by 60 gives the seconds passed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestRuntime.h"

namespace {

using engine::ParticleSystem;

// A system that only emits what a test asks for, stepped at 1/60 s.
class Particles : public testing::Test {
  protected:
    testing_support::TestRuntime t;
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        engine::Random::Seed(3);
        auto& go = t.Create("Effect");
        go.SetActive(false);
        ps = &go.AddComponent<ParticleSystem>();
        ps->rateOverTime = 0.f;
        ps->startLifetime = 100.f;
        ps->looping = false;
        ps->playOnAwake = false;
        ps->duration = 1.f;
    }
    void Activate() { ps->gameObject().SetActive(true); }
    // Counts live particles, which equals those emitted only while none has died or been cleared.
    // The fixture's lifetime of 100 s outlasts the tests that keep it.
    int Emitted() const { return ps->ParticleCount(); }
};

TEST_F(Particles, BurstAtTimeZeroGoesOutOnPlay) {
    ps->bursts = {{0.f, 12}, {0.5f, 5}};
    Activate();
    ps->Play();
    EXPECT_EQ(Emitted(), 12);
    // 29 frames reach 0.483 s, just short of the burst at 0.5 s, and two more reach 0.517 s, just
    // past it.
    t.Frames(29);
    EXPECT_EQ(Emitted(), 12);
    t.Frames(2);
    EXPECT_EQ(Emitted(), 17);
}

TEST_F(Particles, RateEmitsPerSecond) {
    ps->rateOverTime = 30.f;
    ps->duration = 10.f;
    Activate();
    ps->Play();
    t.Frames(60);
    EXPECT_NEAR(Emitted(), 30, 1);
}

TEST_F(Particles, LoopingRepeatsItsBurstsEveryCycle) {
    ps->looping = true;
    ps->bursts = {{0.f, 4}};
    Activate();
    ps->Play();
    // 181 frames go one frame beyond 3 s, so bursts fall at 0, 1, 2 and 3 s: 4 x 4 = 16 particles.
    // The extra frame avoids a check exactly on the cycle boundary.
    t.Frames(60 * 3 + 1);
    EXPECT_EQ(Emitted(), 16) << "the play-time burst and one per later cycle";
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(Particles, OneShotReportsStoppedOnceWhenItsLastParticleDied) {
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.f, 8}};
    int stopped = 0;
    ps->Stopped.Subscribe([&] { ++stopped; });
    Activate();
    ps->Play();
    t.Frames(61);  // the cycle ended at 1 s, the particles died at 0.5 s
    EXPECT_FALSE(ps->IsEmitting());
    t.Frames(2);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(stopped, 1);
    // Half a second more shows that the event is not raised again on later frames.
    t.Frames(30);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Particles, OneShotWaitsForLiveParticlesBeforeReportingStopped) {
    ps->startLifetime = 2.f;
    ps->bursts = {{0.f, 3}};
    int stopped = 0;
    ps->Stopped.Subscribe([&] { ++stopped; });
    Activate();
    ps->Play();
    // 1.5 s is past the 1 s duration but within the 2 s lifetime, so emission is over while
    // particles remain. The next 40 frames reach 130 / 60 = 2.17 s, when they have died.
    t.Frames(90);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(stopped, 0);
    t.Frames(40);
    EXPECT_EQ(stopped, 1);
}

TEST_F(Particles, LoopingSystemNeverStopsByItself) {
    ps->looping = true;
    ps->startLifetime = 0.2f;
    ps->rateOverTime = 5.f;
    int stopped = 0;
    ps->Stopped.Subscribe([&] { ++stopped; });
    Activate();
    ps->Play();
    // Five cycles of 1 s. One particle every 0.2 s with a life of 0.2 s can leave the system empty
    // for a moment, and that must not count as stopped.
    t.Frames(300);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(stopped, 0);
}

TEST_F(Particles, StopKeepsParticlesAliveAndClearRemovesThem) {
    ps->looping = true;
    ps->bursts = {{0.f, 6}};
    Activate();
    ps->Play();
    ps->Stop();
    // 70 frames cross the 1 s cycle boundary, where a system still emitting would burst again and
    // hold 12.
    t.Frames(70);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(Emitted(), 6);
    ps->Stop(true);
    EXPECT_EQ(Emitted(), 0);
}

TEST_F(Particles, SwitchedOffEmissionEmitsNothingButOldParticlesLive) {
    ps->looping = true;
    ps->rateOverTime = 60.f;
    Activate();
    ps->Play();
    t.Frames(30);
    const int before = Emitted();
    ASSERT_GT(before, 0);
    ps->SetEmissionEnabled(false);
    t.Frames(30);
    EXPECT_EQ(Emitted(), before);
    // The switch only holds back new particles; the looping cycle itself goes on, unlike after
    // Stop.
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(Particles, MaxParticlesCapsTheCount) {
    ps->maxParticles = 10;
    ps->bursts = {{0.f, 50}};
    Activate();
    ps->Play();
    EXPECT_EQ(Emitted(), 10);
}

TEST_F(Particles, PlayOnAwakeStartsWhenTheObjectActivates) {
    ps->playOnAwake = true;
    ps->bursts = {{0.f, 2}};
    EXPECT_FALSE(ps->IsEmitting());
    Activate();
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(Emitted(), 2);
}

TEST_F(Particles, AreParticleRenderersWithBoundsOnlyWhileParticlesLive) {
    EXPECT_EQ(ps->Kind(), engine::BoundsProvider::RendererKind::Particles);
    Activate();
    EXPECT_FALSE(ps->WorldBounds());
    engine::vec3 min;
    engine::vec3 max;
    // The output box is filled in even without particles, whereas WorldBounds returns nothing in
    // that case.
    ps->GetWorldBounds(min, max);
    EXPECT_EQ(min, max) << "an empty box at the object";
    ps->Emit(3);
    EXPECT_TRUE(ps->WorldBounds());
    engine::ParticleEmitter& emitter = *ps;
    EXPECT_TRUE(emitter.IsPlaying()) << "live particles count as playing";
    EXPECT_FALSE(ps->IsEmitting());
}

TEST_F(Particles, GravityPullsParticlesDown) {
    ps->gravityModifier = 1.f;
    ps->startSpeed = {0.f, 0.f};
    ps->bursts = {{0.f, 1}};
    Activate();
    ps->Play();
    const float startY = ps->WorldBounds()->Center().y;
    t.Frames(60);
    // Without start speed the particle falls freely for 1 s: 0.5 * 9.81 = 4.905 units. Moving in
    // steps of 1/60 s can shift that by about 0.08, which the tolerance covers.
    EXPECT_NEAR(ps->WorldBounds()->Center().y, startY - 0.5f * 9.81f, 0.2f);
}

}  // namespace
