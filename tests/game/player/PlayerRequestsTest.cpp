/*
 * Drives the player's start and stop requests directly and checks after them which state runs and
 * which cover is remembered. The two are separate: losing control clears the running state while
 * the cover stays remembered. The fixture gives each test a player in control and two covers in
 * the level. Requests take effect at once, so no frame runs between a request and its checks.
 */
#include <gtest/gtest.h>

#include "game/interactables/CoverController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DefaultMoveState.h"

namespace {

using engine::vec3;
using player_testing::PlayerWorld;

// Cover volumes far off the player's way, so only the requests under test move the player into
// or out of cover.
struct PlayerRequests : PlayerWorld {
    game::CoverController* near = nullptr;
    game::CoverController* other = nullptr;

    void SetUp() override {
        // Ground and covers go under a level root that is still inactive; SpawnWithControl adds
        // the player and then activates the root, so they all start together.
        Ground(-5.f, 60.f);
        near = &Cover("Near Cover", vec3(-6.f, 0.f, 30.f));
        other = &Cover("Other Cover", vec3(6.f, 0.f, 40.f));
        SpawnWithControl();
        t.Frame();
    }
};

TEST_F(PlayerRequests, ACoverRequestRemembersTheCoverAndMovesAlongIt) {
    // Drops pulses recorded during set-up, so the count of one below belongs to this request
    // alone.
    haptics.ClearRecord();
    player->TryStartCover(*near);

    auto* state = CurrentStateAs<game::CoverMoveState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->CoverController(), near);
    EXPECT_EQ(player->RememberedCover(), near);
    EXPECT_EQ(LightPulses(), 1) << "taking cover is felt";
}

TEST_F(PlayerRequests, StoppingAnotherCoverOrNoneChangesNothing) {
    game::IState* running = player->CurrentState();
    player->TryStopCover(*near);
    EXPECT_EQ(player->CurrentState(), running) << "no cover was remembered";

    player->TryStartCover(*near);
    running = player->CurrentState();
    player->TryStopCover(*other);

    EXPECT_EQ(player->CurrentState(), running);
    EXPECT_EQ(player->RememberedCover(), near);
}

TEST_F(PlayerRequests, StoppingTheRememberedCoverRunsFreeAgain) {
    player->TryStartCover(*near);
    player->TryStopCover(*near);

    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
    EXPECT_EQ(player->RememberedCover(), nullptr);
}

TEST_F(PlayerRequests, ResumingMovementReturnsToTheRememberedCover) {
    player->TryStartCover(*near);
    player->TryStartMoveState();

    auto* state = CurrentStateAs<game::CoverMoveState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->CoverController(), near);
}

TEST_F(PlayerRequests, ControlAlwaysStartsFreeRunningEvenWithACoverRemembered) {
    player->TryStartCover(*near);
    // Giving control back starts free running, unlike TryStartMoveState, which goes back to a
    // remembered cover.
    player->SetControl(false);
    player->SetControl(true);

    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
    EXPECT_EQ(player->RememberedCover(), near);
}

TEST_F(PlayerRequests, WithoutControlACoverIsRefused) {
    player->SetControl(false);
    player->TryStartCover(*near);

    EXPECT_EQ(player->CurrentState(), nullptr);
    EXPECT_EQ(player->RememberedCover(), nullptr);
}

TEST_F(PlayerRequests, ADeadPlayerTakesNoRequests) {
    auto& enemy = Enemy(vec3(0.f, 0.f, 1.f));
    player->Die();
    // Read after Die, so the comparison holds whatever state death leaves; a request that got
    // through would show as a different state.
    game::IState* dead = player->CurrentState();
    player->TryStartCover(*near);
    player->TryStartMoveState();
    player->TryStartMeleeState(enemy);

    EXPECT_EQ(player->CurrentState(), dead);
}

TEST_F(PlayerRequests, WithoutControlNoAttackStarts) {
    auto& enemy = Enemy(vec3(0.f, 0.f, 1.f));
    player->SetControl(false);
    player->TryStartMeleeState(enemy);

    EXPECT_EQ(player->CurrentState(), nullptr);
}

}  // namespace
