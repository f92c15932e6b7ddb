/*
 * Drives melee attacks through a whole headless game and checks which attack is picked, where it
 * aims, when it strikes and how it gives control back. Some tests call TryStartMeleeState
 * themselves, others hold the joystick until the runner meets an enemy, and then the current state
 * is polled while frames run. The settings patch steers the choice: a kick threshold of 100
 * seconds keeps the runner on punches, a small one brings out the kick. Play comes before the
 * lookups of player, enemies and states, because they go through the loaded level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerMovesSession.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ObjectContext.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/player/ColliderController.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/player/states/AirMeleeState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/MeleeState.h"
#include "game/screens/ReviveScreenController.h"

namespace {

using engine::vec3;
using player_moves::PlayerMovesSession;

// A gunman standing with its back to the player (it does not see the player coming).
nlohmann::json Enemy(const std::string& name, vec3 position) {
    return {{"name", name},
            {"prefab", "prefabs/characters/Gunman"},
            {"position", {position.x, position.y, position.z}}};
}

// Pins the values the expectations are computed from, so that a change to the shipped settings
// does not move them: one second of running for a kick, 6 units of aim distance and an aim angle
// of 35.
nlohmann::json MeleeTuning() {
    return {{"playerRunForKickTime", 1.0}, {"aimAssistMaxDistance", 6}, {"aimAssistMaxAngle", 35}};
}

game::ComputerPlayerController& EnemyNamed(PlayerMovesSession& game, const std::string& name) {
    return *game.Object(name).GetComponent<game::ComputerPlayerController>();
}

engine::Container& PlayerContainer(PlayerMovesSession& game) {
    return *game.Player().GetComponent<engine::ObjectContext>()->GetContainer();
}

TEST(MeleeStateTest, LongRunKicksOtherwiseThePunchesAlternateAndTheAirAttackIsAlwaysTheSame) {
    PlayerMovesSession game(nlohmann::json::array(), MeleeTuning());
    game.Play();
    game::HumanPlayerController& player = game.Player();
    struct Step {
        bool airborne;
        float runningTime;
        const char* trigger;
        const char* tag;
        // The index belongs to the player and carries over from step to step. Only punches raise
        // it: 0 gives Punch 1 and leaves 1, 1 gives Punch 2 and leaves 2, the kick leaves 2, and
        // the next punch is Punch 1 again. The threshold is inclusive, so 0.99 s still punches and
        // 1 s kicks.
        int indexAfter;
    };
    // The kick and the air attack leave the punch alternation where it was.
    const Step steps[] = {
        {false, 0.f, "melee2", "Punch 1", 1},
        {false, 0.99f, "melee3", "Punch 2", 2},
        {false, 1.f, "melee1", "Flying Kick", 2},
        {false, 0.2f, "melee2", "Punch 1", 3},
        {true, 5.f, "shoulderthrow", "Hurricane Kick", 3},
        {true, 0.f, "shoulderthrow", "Hurricane Kick", 3},
        {false, 4.f, "melee1", "Flying Kick", 3},
        {false, 0.f, "melee3", "Punch 2", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << (step.airborne ? "airborne" : "grounded") << ", ran " << step.runningTime << " s");
        player.SetRunningTotalTime(step.runningTime);
        // Both states are built anew for each step, so whatever alternates between steps has to
        // come from the player and not from a state that remembers.
        game::MeleeState ground;
        game::AirMeleeState air;
        // The cast gives both branches the common base type; without it the conditional would have
        // to reconcile two different state classes and would not compile.
        game::AbstractMeleeState& state =
            step.airborne ? static_cast<game::AbstractMeleeState&>(air) : ground;
        // Nothing has entered these states through the player, so their dependencies must be
        // injected before GetAttack is asked.
        PlayerContainer(game).Inject(state);
        const game::AbstractMeleeState::AttackModel attack = state.GetAttack();
        EXPECT_EQ(attack.trigger, step.trigger);
        EXPECT_EQ(attack.animationName, step.tag);
        EXPECT_EQ(player.MeleeAnimationIndex(), step.indexAfter);
    }
}

TEST(MeleeStateTest, StrikeDirectionPointsAtAnEnemyBehindTheAttackedOneWhenInTheAimCone) {
    struct Case {
        const char* what;
        vec3 other;
        bool towardOther;
    };
    // Seen from the player's start at the origin, the first enemy is about 5.6 units away and 10
    // degrees aside, inside both limits. The second is also about 5.7 away but at 45 degrees, and
    // the third is only 4 degrees aside but 6.5 away. Each refused case thus breaks one limit
    // alone.
    const Case cases[] = {
        {"behind, slightly aside", {1.f, 0.f, 5.5f}, true},
        {"outside the aim angle", {4.f, 0.f, 4.f}, false},
        {"beyond the aim distance", {0.5f, 0.f, 6.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerMovesSession game({Enemy("Target", {0.f, 0.f, 2.5f}), Enemy("Other", c.other)}, MeleeTuning());
        game.Play();
        game.Seconds(0.2f);
        game::HumanPlayerController& player = game.Player();
        game::ComputerPlayerController& target = EnemyNamed(game, "Target");
        player.TryStartMeleeState(target);
        auto* melee = game.CurrentStateAs<game::AbstractMeleeState>();
        ASSERT_NE(melee, nullptr);
        const vec3 from = player.transform().Position();
        const vec3 aimedAt = c.towardOther ? c.other : target.transform().Position();
        // Both directions are brought to unit length, so that only where they point is compared
        // and not how far away the enemy stands.
        const vec3 expected = glm::normalize(engine::Flat(aimedAt - from));
        const vec3 actual = glm::normalize(melee->LookDirection());
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
        EXPECT_FLOAT_EQ(melee->LookDirection().y, 0.f);
    }
}

TEST(MeleeStateTest, RunningIntoAnEnemyPunchesItOutAndRunsOn) {
    // With a single enemy the array is spelled out, because braces around one json value may copy
    // that value instead of wrapping it in an array.
    PlayerMovesSession game(nlohmann::json::array({Enemy("Enemy", {0.f, 0.f, 4.f})}),
                            {{"playerRunForKickTime", 100}});
    game.Play();
    game::HumanPlayerController& player = game.Player();
    game::ComputerPlayerController& enemy = EnemyNamed(game, "Enemy");
    game.joystick.Hold({0.f, 1.f});
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentStateAs<game::MeleeState>() != nullptr; }, 4.f));
    engine::Collider& capsule = *player.ColliderController().CapsuleCollider();
    engine::Collider& enemyCapsule =
        *enemy.gameObject().GetComponentInChildren<engine::CapsuleCollider>(true);
    // The pair is ignored for the length of the attack only; the same check further down expects
    // it to be solid again once running resumes.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, enemyCapsule))
        << "the lunge passes into the enemy";
    float slowest = 1.f;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The wait also records the lowest scale it sees. It is updated before the death is
            // tested, so the full slow-down must have been reached by the poll that finds the
            // enemy dead.
            slowest = std::min(slowest, engine::Time::TimeScale());
            return enemy.IsDead();
        },
        3.f))
        << "the punch never landed";
    EXPECT_FLOAT_EQ(slowest, 0.05f) << "the strike drops the game into slow motion";
    // One punch was thrown, so the index went from 0 to 1; a kick would have left it at 0.
    EXPECT_EQ(player.MeleeAnimationIndex(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentStateAs<game::DefaultMoveState>() != nullptr; }, 3.f))
        << "the attack never handed back to running";
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(capsule, enemyCapsule));
    // Running can resume while the time scale is still easing back, so half a second more passes
    // before normal speed is expected.
    game.Seconds(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "the slow motion is over";
}

TEST(MeleeStateTest, EachAttackPlaysItsClipStrikesAndHandsBackToRunning) {
    struct Case {
        const char* what;
        // A value of 100 cannot be reached within the six seconds of the wait, which leaves the
        // punch. The ledge case uses it too, since the air attack does not depend on the time run.
        float kickAfter;  // seconds of running before a kick
        bool fromLedge;
        const char* tag;
    };
    const Case cases[] = {
        {"a short run punches", 100.f, false, "Punch 1"},
        {"a long run kicks", 0.3f, false, "Flying Kick"},
        {"airborne off a ledge", 100.f, true, "Hurricane Kick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json objects = nlohmann::json::array({Enemy("Enemy", {0.f, 0.f, 5.f})});
        // A ledge one unit high that ends at z = 2, with the player on it.
        if (c.fromLedge) {
            // The box is centred at y = 0.5 and one unit high, so its top lies at y = 1, the
            // height at which the player is placed for this case.
            objects.push_back({{"name", "Ledge"},
                               {"layer", "Ground"},
                               {"position", {0, 0.5, 0}},
                               {"scale", {4, 1, 4}},
                               {"components", {{{"type", "BoxCollider"}}}}});
        }
        PlayerMovesSession game(objects, {{"playerRunForKickTime", c.kickAfter}},
                                c.fromLedge ? vec3(0.f, 1.f, 0.f) : vec3(0.f));
        game.Play();
        game::ComputerPlayerController& enemy = EnemyNamed(game, "Enemy");
        auto* animator = game.Player().gameObject().GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Both flags latch during the wait. The clip's tag and the air state are gone by the time
        // the runner is back in DefaultMoveState, so looking afterwards would find neither.
        bool tagPlayed = false;
        bool airborne = false;
        game.joystick.Hold({0.f, 1.f});
        const bool backToRunning = game.RunUntil(
            [&] {
                tagPlayed = tagPlayed || animator->CurrentStateInfo().IsTag(c.tag);
                airborne = airborne || game.CurrentStateAs<game::AirMeleeState>() != nullptr;
                // The death is part of the condition because the runner is in DefaultMoveState
                // before the attack as well; on the state alone the wait could end before anything
                // happened.
                return enemy.IsDead() && game.CurrentStateAs<game::DefaultMoveState>() != nullptr;
            },
            6.f);
        EXPECT_TRUE(enemy.IsDead());
        EXPECT_TRUE(backToRunning) << "the attack never handed back to running";
        EXPECT_TRUE(tagPlayed) << "no state tagged " << c.tag << " played";
        // Checks both ways: the ledge must lead to the air attack, and the runs on flat ground
        // must not.
        EXPECT_EQ(airborne, c.fromLedge);
    }
}

TEST(MeleeStateTest, StrikeAfterTheAttackWasReplacedHitsNobody) {
    PlayerMovesSession game(nlohmann::json::array({Enemy("Enemy", {0.f, 0.f, 2.f})}), MeleeTuning());
    game.Play();
    game.Seconds(0.2f);
    game::HumanPlayerController& player = game.Player();
    game::ComputerPlayerController& enemy = EnemyNamed(game, "Enemy");
    player.TryStartMeleeState(enemy);
    auto* melee = game.CurrentStateAs<game::MeleeState>();
    ASSERT_NE(melee, nullptr);
    // Taking control away replaces the attack before its strike has landed, which leaves the melee
    // state stopped while its target is still alive and close by.
    player.SetControl(false);
    EXPECT_TRUE(melee->IsStopped());
    // The late strike is delivered along two routes, through the animator relay and then straight
    // to the stopped state, so a guard in only one of them would not be enough. The frames that
    // follow give a delayed hit time to show.
    player.gameObject().GetComponentInChildren<game::PlayerAnimatorRelay>()->OnMelee("RightHand");
    melee->OnMelee("RightHand");
    game.Seconds(0.1f);
    EXPECT_FALSE(enemy.IsDead());
}

TEST(MeleeStateTest, PunchedEnemyThrownIntoAnotherKnocksItOutInAChain) {
    // The second enemy stands 1.6 units behind the first and 0.3 aside, well within the aim cone,
    // so the strike is directed at it and the thrown body travels its way.
    PlayerMovesSession game(
        {Enemy("Front", {0.f, 0.f, 3.f}), Enemy("Behind", {0.3f, 0.f, 4.6f})},
        {{"playerRunForKickTime", 100}, {"aimAssistMaxDistance", 6}, {"aimAssistMaxAngle", 35}});
    game.Play();
    game.joystick.Hold({0.f, 1.f});
    game::ComputerPlayerController& front = EnemyNamed(game, "Front");
    game::ComputerPlayerController& behind = EnemyNamed(game, "Behind");
    ASSERT_TRUE(game.RunUntil([&] { return front.IsDead(); }, 4.f));
    // Letting go of the stick keeps the runner from going on to the second enemy, whose death
    // should come from the thrown body.
    game.joystick.Release();
    ASSERT_TRUE(game.RunUntil([&] { return behind.IsDead(); }, 3.f)) << "the thrown body missed";
    EXPECT_EQ(behind.DeathInChain(), 2);
}

// Whatever the attack clip does once it plays, the player gets control back: a clip that lands in
// walking rather than running or standing, and one that stalls and never hands back at all.
TEST(MeleeStateTest, AnAttackEndsWhereverItsClipGoesAndEvenWhenItNeverHandsBack) {
    struct Case {
        const char* what;
        const char* cutTo;  // the state the clip is cut into once the attack plays; none: it stalls
        // The cut case gets only 0.1 s, six frames, in which the attack has to notice that its
        // clip is gone. The stalled case waits for the state's own time limit plus the same
        // margin; the attack is already under way when the wait begins, so part of that limit has
        // been used up.
        float within;       // seconds
    };
    const Case cases[] = {
        {"cut into walking", "Walk", 0.1f},
        {"stalled mid-attack", nullptr, game::AbstractMeleeState::kMaxAttackDuration + 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Out of reach: the test starts the attack itself.
        PlayerMovesSession game(nlohmann::json::array({Enemy("Enemy", {0.f, 0.f, 6.f})}), MeleeTuning());
        game.Play();
        game.Seconds(0.2f);
        game::HumanPlayerController& player = game.Player();
        auto& animator = *player.gameObject().GetComponentInChildren<engine::Animator>();
        game::ComputerPlayerController& enemy = EnemyNamed(game, "Enemy");
        player.TryStartMeleeState(enemy);
        ASSERT_NE(game.CurrentStateAs<game::MeleeState>(), nullptr);
        // The cut or the freeze has to come after the attack clip has begun to play; earlier, the
        // test would be about an attack that never got going.
        ASSERT_TRUE(game.RunUntil([&] { return animator.CurrentStateInfo().IsTag("Punch 1"); }, 1.f));
        // Down already, so that no second attack follows once this one hands back.
        enemy.Die();
        if (c.cutTo) animator.Play(c.cutTo);
        // Frozen where it stands: no transition of its own can hand back.
        animator.SetEnabled(false);
        EXPECT_TRUE(
            game.RunUntil([&] { return game.CurrentStateAs<game::DefaultMoveState>() != nullptr; }, c.within))
            << "the player is left in the attack";
        animator.SetEnabled(true);
    }
}

// A revived runner kicks the next guard and must get the joystick back afterwards, however the
// attack clip hands back.
TEST(MeleeStateTest, AfterAReviveAKickHandsControlBackAndTheJoystickSteersAgain) {
    // The second enemy stands straight ahead of the start at z = 9, where the held stick will lead
    // the runner, while the first is 6 units to the side and 30 ahead, out of his way.
    PlayerMovesSession game({Enemy("First", {6.f, 0.f, 30.f}), Enemy("Second", {0.f, 0.f, 9.f})},
                            {{"playerRunForKickTime", 0.5}});
    // Set before the player dies, because the revive further down is taken through the rewarded
    // video button.
    game.Session().Sdk().SetRewardedVideoAvailable(true);
    game.Play();
    game::LevelController& level = game.Level();
    game::HumanPlayerController& player = game.Player();
    game.Seconds(0.5f);
    EnemyNamed(game, "First").Die();
    player.Die();
    auto& revive = *game.Session().Find<game::ReviveScreenController>();
    ASSERT_TRUE(game.Session().RunUntilShown(revive, 300)) << "no revive was offered";
    revive.OnRvClicked();
    ASSERT_TRUE(game.RunUntil([&] { return level.IsActivated(); }, 10.f)) << "the revive never resumed play";

    game::ComputerPlayerController& second = EnemyNamed(game, "Second");
    game.joystick.Hold({0.f, 1.f});
    // Two waits in a row, first for the attack to begin and then for it to end; the second alone
    // would be satisfied at once while the runner is still on his way.
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentStateAs<game::MeleeState>() != nullptr; }, 5.f))
        << "the runner never reached the guard";
    ASSERT_TRUE(game.RunUntil([&] { return game.CurrentStateAs<game::MeleeState>() == nullptr; }, 3.f))
        << "the runner is stuck in the attack";
    EXPECT_TRUE(second.IsDead());
    // Having left the attack is not enough, since the runner could have ended up in some state
    // that ignores the stick.
    ASSERT_NE(game.CurrentStateAs<game::DefaultMoveState>(), nullptr);

    // The position is taken after the attack, so the forward run and the lunge do not count. The
    // stick then goes from forward to right, and 0.6 s of it must carry the runner more than one
    // unit along +x.
    const vec3 before = player.transform().Position();
    game.joystick.Hold({1.f, 0.f});
    game.Seconds(0.6f);
    EXPECT_GT(player.transform().Position().x - before.x, 1.f) << "the joystick no longer steers";
}

}  // namespace
