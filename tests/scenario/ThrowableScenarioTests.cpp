/*
 * Plays a street with two guards and a crate, where a held finger makes the runner go straight
 * ahead into the crate and throw it. Play brings the session into the run and leaves the finger
 * down; ThrowTheCrate must follow it, and returns once shards exist. The tests then look at who
 * was knocked down, how long shards stay dangerous, and how the punch level changes the force of
 * the hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/ShardView.h"
#include "game/interactables/ThrowableController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/ThrowState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/shared/DataModel.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// The first level, with its crate in the runner's path before the first guard, played with a
// finger held on the move screen pulling straight ahead.
class ThrowableScenario : public ::testing::Test {
  protected:
    static constexpr vec2 kTouchStart{540.f, 1500.f};

    void Play(GameSession& session) {
        ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
        if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(session).OnPlayClicked();
        ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
        engine::Input& input = *engine::Input::Current();
        // The press gets a frame of its own, so the joystick is in place under the finger before
        // the pull starts. The finger is not lifted afterwards, which keeps the runner going.
        input.MouseButton(true, kTouchStart);
        session.Frame();
        input.MouseMove(kTouchStart + vec2{0.f, 300.f});
    }

    // Searches the scene anew at each call, so the result holds the shards of this moment; don't
    // keep it across frames.
    static std::vector<game::ShardView*> Shards(game::LevelController& level) {
        return level.RuntimeGeneratedRootTransform().gameObject().GetComponentsInChildren<game::ShardView>();
    }

    // Runs into the crate, throws it and waits for the burst; the guard it was thrown at.
    void ThrowTheCrate(GameSession& session, game::ComputerPlayerController*& target) {
        game::LevelController& level = *session.CurrentLevel();
        game::HumanPlayerController& player = level.GetHumanPlayerController();
        ASSERT_TRUE(session.RunUntil(
            [&] { return dynamic_cast<game::ThrowState*>(player.CurrentState()) != nullptr; }, 400))
            << "the runner never picked the crate up; he stands at z " << player.transform().Position().z;
        // The wait ended on this same cast and no frame has run since, so the state is still the
        // throw. The target goes out through the parameter because googletest's ASSERT macros need
        // a function returning void.
        target = dynamic_cast<game::ThrowState*>(player.CurrentState())->Target();
        ASSERT_TRUE(session.RunUntil([&] { return !Shards(level).empty(); }, 120)) << "the crate never burst";
    }

    TestDirectory directory;
};

TEST_F(ThrowableScenario, TheCrateIsPickedUpThrownAtTheNearestGuardKnocksHimDownAndBursts) {
    GameSession session(directory / "data",
                        OverContent(ContentWithTestLevel(directory.Path(), "Two Guard Street")));
    Play(session);
    game::LevelController& level = *session.CurrentLevel();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    ASSERT_EQ(level.RootTransform().gameObject().GetComponentsInChildren<game::ThrowableController>().size(),
              1u);
    game::ComputerPlayerController* nearest = level.ComputerPlayerControllers().front();
    // Pins down that the list starts with this guard, on which the index 1 for the other guard
    // also relies.
    ASSERT_EQ(nearest->gameObject().Name(), "Enemy 1");

    game::ComputerPlayerController* target = nullptr;
    ThrowTheCrate(session, target);
    EXPECT_EQ(target, nearest);
    EXPECT_TRUE(nearest->IsDead()) << "the crate knocked the guard down";
    EXPECT_FALSE(level.ComputerPlayerControllers()[1]->IsDead());
    EXPECT_EQ(Shards(level).size(), 4u) << "one shard per piece of the crate";
    // The crate is looked for a frame after the burst, as its object may still be in the scene on
    // the burst's own frame.
    session.Frame();
    EXPECT_TRUE(
        level.RootTransform().gameObject().GetComponentsInChildren<game::ThrowableController>().empty())
        << "the crate itself is gone";
    EXPECT_NE(dynamic_cast<game::DefaultMoveState*>(player.CurrentState()), nullptr) << "running again";
}

// A fresh shard flying into a character (a guard, or the thrower himself) knocks him down; half a
// second after the burst it is debris.
TEST_F(ThrowableScenario, ShardsKnockDownACharacterOnlyWithinHalfASecond) {
    struct Case {
        const char* name;
        bool atThePlayer;
        float delay;
        bool knockedDown;
    };
    // The delays of 0.1 and 0.7 seconds fall on either side of the half second, for a guard and
    // for the player.
    for (const Case c : {Case{"GuardAtOnce", false, 0.1f, true}, Case{"GuardTooLate", false, 0.7f, false},
                         Case{"PlayerAtOnce", true, 0.1f, true}, Case{"PlayerTooLate", true, 0.7f, false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs its own directory: the content is copied into a fixed folder name, and a
        // second copy over existing files would throw.
        TestDirectory run;
        GameSession session(run / "data", OverContent(ContentWithTestLevel(run.Path(), "Two Guard Street")));
        Play(session);
        game::LevelController& level = *session.CurrentLevel();
        game::ComputerPlayerController* target = nullptr;
        ThrowTheCrate(session, target);
        // Read on the first frame that shows shards. With a burst at 10 s, the late cases wait
        // until the game's clock reaches 10.7 s.
        const float burst = engine::Time::Now();
        session.RunUntil([&] { return engine::Time::Now() >= burst + c.delay; }, 120);
        ASSERT_FALSE(Shards(level).empty());

        // The second guard stands away from the first one's body, so nothing but the shard can reach him.
        game::PlayerController& victim =
            c.atThePlayer ? static_cast<game::PlayerController&>(level.GetHumanPlayerController())
                          : *level.ComputerPlayerControllers()[1];
        ASSERT_FALSE(victim.IsDead());
        game::ShardView& shard = *Shards(level).front();
        // At body height, 1.5 units ahead on z. At 10 units a second back along z it arrives
        // within about 0.15 s, so a shard sent off after 0.1 s hits well inside the half second.
        const vec3 start = victim.transform().Position() + vec3{0.f, 0.9f, 1.5f};
        // Body and transform are moved together, so physics and scene agree on where the shard is.
        shard.Rigidbody().SetPosition(start);
        shard.transform().SetPosition(start);
        shard.Rigidbody().SetVelocity({0.f, 0.f, -10.f});
        session.Frames(12);
        EXPECT_EQ(victim.IsDead(), c.knockedDown);
        if (!c.atThePlayer && c.knockedDown) {
            EXPECT_EQ(level.ComputerPlayerControllers()[1]->DeathInChain(), 1)
                << "a shard's hit, not a body's";
        }
    }
}

// The same throw with a stronger punch throws the guard's body about harder.
TEST_F(ThrowableScenario, APowerUpgradeMakesTheThrownObjectHitHarder) {
    // The highest speed of any limb of the target in each run, indexed like the levels.
    float fastest[2] = {0.f, 0.f};
    const int levels[2] = {1, 30};
    for (int i = 0; i < 2; ++i) {
        TestDirectory run;
        GameSession session(run / "data", OverContent(ContentWithTestLevel(run.Path(), "Two Guard Street")));
        // The data is null until start-up has made it, and the punch level has to be set before
        // Play starts the run.
        session.RunUntil([&] { return session.Data() != nullptr; }, 300);
        session.Data()->SetPunchLevel(levels[i]);
        Play(session);
        game::ComputerPlayerController* target = nullptr;
        ThrowTheCrate(session, target);
        ASSERT_NE(target, nullptr);
        // Samples before stepping, so the frame of the burst counts too, and keeps the peak
        // because the limbs don't all move fastest on the same frame.
        for (int frame = 0; frame < 10; ++frame) {
            for (const engine::Rigidbody* limb :
                 target->gameObject().GetComponentsInChildren<engine::Rigidbody>())
                fastest[i] = std::max(fastest[i], glm::length(limb->Velocity()));
            session.Frame();
        }
    }
    // A margin, not just more: if level 1 peaks at 4, level 30 has to pass 6.
    EXPECT_GT(fastest[1], fastest[0] * 1.5f) << "punch level 30 against level 1";
}

}  // namespace
}  // namespace scenario
