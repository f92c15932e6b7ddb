/*
 * Drives a finish gate built from code through opening, coin showers, punches, confetti and hints.
 * GateWorld assembles the gate inactive, wires its parts and tuning values, injects it, then wakes
 * it and runs one frame, so tests begin with a running gate. Results are observed from outside:
 * the animator's trigger and state, the data model's currency, haptic pulses and the transforms of
 * the gate's parts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemWorld.h"
#include "game/tutorial/TextHintEffect.h"

namespace {

using engine::vec3;
using game::FinishController;
using interactables_testing::GemWorld;

// The gate's working parts as the gate prefab has them, with the shipped gate animator; built
// from code so that nothing but the gate itself is needed.
struct GateWorld : GemWorld {
    FinishController* gate = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* view = nullptr;
    engine::Transform* pile = nullptr;
    engine::Transform* glow = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    game::TextHintEffect* hints = nullptr;

    GateWorld() {
        engine::GameObject& object = t.Create("Finish Gate");
        // The gate stays off while its parts are wired, since waking it now would start it with
        // empty references.
        object.SetActive(false);
        object.transform().SetPosition({0.f, 0.f, 30.f});
        object.AddComponent<engine::SphereCollider>().SetRadius(1.5f);
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(t.runtime.Content().LoadAsset<engine::AnimatorController>(
            "animations/FinishGate", contentErrors));
        view = &t.Create("View", &object.transform()).transform();
        view->SetLocalEulerAngles({0.f, 180.f, 0.f});
        t.Create("Lid", view);
        pile = &t.Create("Gems", view).transform();
        // Three different scales make it visible if a punch writes to x or z as well as to the
        // height.
        pile->SetLocalScale({2.f, 1.f, 3.f});
        glow = &t.Create("Effect", &object.transform()).transform();
        auto& burst = t.Create("Confetti", &object.transform());
        confetti = &burst.AddComponent<engine::ParticleSystem>();
        confetti->playOnAwake = false;
        confetti->looping = false;
        hints = &t.Create("Hints", &object.transform()).AddComponent<game::TextHintEffect>();
        auto& coins = t.Create("Coins", &object.transform());
        coins.transform().SetLocalPosition({0.f, 2.f, 0.f});
        // The controller's own animator reference is left unset here, yet PlayOpen must still
        // drive the Animator added above.
        gate = &object.AddComponent<FinishController>();
        gate->view = view;
        gate->gems = pile;
        gate->effect = glow;
        gate->confetti = confetti;
        gate->textHint = hints;
        gate->spawnCurrencyPosition = &coins.transform();
        gate->gemsShrinkPunchCount = 4;
        // Min is the scale before the first punch and Max the scale after the last, so Max is the
        // smaller number here.
        gate->gemsShrinkValueMin = 1.f;
        gate->gemsShrinkValueMax = 0.2f;
        gate->effectShrinkValueMin = 1.f;
        gate->effectShrinkValueMax = 0.5f;
        container.InjectGameObject(object);
        object.SetActive(true);
        Frames(1);
    }
};

TEST_F(GateWorld, TouchSphereIsATrigger) {
    EXPECT_TRUE(gate->GetSphereCollider().IsTrigger());
    EXPECT_TRUE(contentErrors.empty()) << engine::FormatErrors(contentErrors);
}

TEST_F(GateWorld, PlayOpenFiresOpenOnce) {
    gate->PlayOpen();
    EXPECT_TRUE(gate->IsOpen());
    // GetBool reads true while the trigger is pending; the transition to Open uses it up within
    // the two frames below.
    EXPECT_TRUE(animator->GetBool(FinishController::OpenTrigger));
    Frames(2);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("Open"));
    EXPECT_FALSE(animator->GetBool(FinishController::OpenTrigger)) << "the trigger was used";

    gate->PlayOpen();
    EXPECT_FALSE(animator->GetBool(FinishController::OpenTrigger)) << "a second open fires nothing";
    EXPECT_TRUE(gate->IsOpen());
}

struct ShowerCase {
    const char* name;
    int amount;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ShowerCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinShower : public GateWorld, public testing::WithParamInterface<ShowerCase> {};

TEST_P(CoinShower, AwardsOneCoinAFrameThenEndsOnePointTwoSecondsAfterTheLast) {
    const int amount = GetParam().amount;
    const size_t pulsesBefore = Pulses(engine::HapticType::LightImpact);

    engine::Promise<> shower = gate->SpawnCurrency(amount);

    // One frame per coin pays the whole shower: ten coins take the currency from 20 to 30 in ten
    // frames. With an amount of 0 no frame runs here, but the promise still waits out the tail.
    Frames(amount);
    EXPECT_EQ(dataModel->Currency(), 20 + amount);
    EXPECT_EQ(Pulses(engine::HapticType::LightImpact) - pulsesBefore, static_cast<size_t>(amount))
        << "a light pulse per coin";
    EXPECT_TRUE(awarded.empty()) << "shower coins fire no gem signal";
    // Stops 0.05 s short of the tail, then runs 0.1 s on, which pins the end to within 0.05 s
    // either side.
    Seconds(FinishController::ShowerTail - 0.05f);
    EXPECT_TRUE(shower.IsPending());
    Seconds(0.1f);
    EXPECT_TRUE(shower.IsResolved());
    EXPECT_EQ(dataModel->Currency(), 20 + amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinShower,
                         testing::Values(ShowerCase{"None", 0}, ShowerCase{"One", 1},
                                         ShowerCase{"DefaultReward", 10}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GateWorld, ShowerStopsWithTheGateLeavingItsPromisePending) {
    engine::Promise<> shower = gate->SpawnCurrency(10);
    Frames(3);
    const int atRemoval = dataModel->Currency();
    t.runtime.Destroy(gate->gameObject());
    // Long enough for an uninterrupted shower to finish: seven more coins take about 0.12 s and
    // the tail 1.2 s, so a promise still pending shows that the shower was cut off.
    Seconds(2.f);
    EXPECT_TRUE(shower.IsPending());
    EXPECT_LE(dataModel->Currency(), atRemoval + 1) << "at most the coin of the frame the gate goes in";
    EXPECT_LT(dataModel->Currency(), 30);
}

TEST_F(GateWorld, PunchesSquashThePileAndShrinkTheGlowAlongTheCurve) {
    for (int punch = 1; punch <= 4; ++punch) {
        // No frame runs between punches, so the call itself must set the scales. The heights go
        // 0.8, 0.6, 0.4, 0.2 and the glow 0.875, 0.75, 0.625, 0.5.
        gate->PlayPunch();
        const float u = static_cast<float>(punch) / 4.f;
        EXPECT_NEAR(pile->LocalScale().y, 1.f + (0.2f - 1.f) * u, 1e-4f) << "punch " << punch;
        EXPECT_FLOAT_EQ(pile->LocalScale().x, 2.f) << "only the height changes";
        EXPECT_FLOAT_EQ(pile->LocalScale().z, 3.f);
        EXPECT_NEAR(glow->LocalScale().x, 1.f + (0.5f - 1.f) * u, 1e-4f);
        EXPECT_EQ(glow->LocalScale().x, glow->LocalScale().z);
    }
    EXPECT_NEAR(pile->LocalScale().y, gate->gemsShrinkValueMax, 1e-4f);
    EXPECT_EQ(gate->PunchCount(), 4);
}

TEST_F(GateWorld, PunchMakesTheBodyJumpAndSettleBack) {
    gate->PlayPunch();
    Seconds(0.1f);
    // Sampled during the jump: about 0.25 up after 0.1 s, and back at the origin by 0.5 s.
    EXPECT_NEAR(view->LocalPosition().y, 0.25f, 0.02f);
    Seconds(0.4f);
    EXPECT_NEAR(glm::length(view->LocalPosition()), 0.f, 1e-4f);
    // Compared with the half turn set up in GateWorld, because a punch that ended on the identity
    // rotation would leave the gate facing backwards.
    EXPECT_NEAR(engine::QuatAngle(view->LocalRotation(), engine::EulerToQuat({0.f, 180.f, 0.f})), 0.f, 0.01f)
        << "back upright, still facing where it faced";
}

TEST_F(GateWorld, ConfettiAndHintsOnRequest) {
    gate->PlayConfetti();
    EXPECT_TRUE(confetti->IsPlaying());
    gate->ShowTextHint(true);
    EXPECT_TRUE(hints->IsActive());
    gate->ShowTextHint(false);
    EXPECT_FALSE(hints->IsActive());
}

}  // namespace
