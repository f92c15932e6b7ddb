/*
 * Plays streets with armed guards from the main menu and follows fights from the first sighting to
 * their result. One group of tests lets a guard spot the player, stand up, aim and fire, and
 * measures the aiming delay for two cohorts. The others knock one guard into the next, first by a
 * direct hit call and then by the player's own punch, and check chain positions, points and coins.
 * Guards are found by object name, and each stage is awaited with a frame limit, so a stalled
 * stage fails with its own message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/weapons/AttributeWeaponController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec3;

// The test streets with their gunmen, played from the main menu.
class EnemyScenario : public ::testing::Test {
  protected:
    std::filesystem::path OnlyLevel(const std::string& level) {
        return ContentWithTestLevel(directory.Path(), level);
    }

    // Reads the same settings record as the shipped content, so the expected delays follow the
    // data when it is tuned. A failed load throws with the content errors, which gtest reports as
    // a failure of the running test.
    static game::Settings ShippedSettings(GameSession& session) {
        game::Settings settings;
        engine::ContentErrors errors;
        if (!session.Runtime().Content().LoadRecord("settings/Settings", settings, errors)) {
            throw std::runtime_error(engine::FormatErrors(errors));
        }
        return settings;
    }

    // Throws when the name is missing, which lets callers hold a reference and skip null checks.
    // The reference belongs to the level and must not be used after that level is unloaded.
    static game::ComputerPlayerController& EnemyNamed(game::LevelController& level, const std::string& name) {
        for (game::ComputerPlayerController* enemy : level.ComputerPlayerControllers()) {
            if (enemy->gameObject().Name() == name) return *enemy;
        }
        throw std::runtime_error("the level has no enemy named " + name);
    }

    // Both conditions are needed: a blend still running means that the pose is not settled, even
    // if the current state is already named "Stand".
    static bool Standing(game::ComputerPlayerController& enemy) {
        const engine::Animator& animator = *enemy.gameObject().GetComponentInChildren<engine::Animator>();
        return animator.CurrentStateInfo().IsName("Stand") && !animator.IsInTransition();
    }

    TestDirectory directory;
};

// The player's A/B cohort and the aiming delay its guards take before the first shot.
struct CohortCase {
    const char* name;
    const char* cohort;
    bool slow;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CohortCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<CohortCase> kCohortCases = {
    {"Default", "", false},
    {"EnemiesTakeLongerToShoot", "EnemiesTakeLongerToShoot", true},
};

class EnemyShootScenario : public EnemyScenario, public testing::WithParamInterface<CohortCase> {};

TEST_P(EnemyShootScenario, AGuardSeesThePlayerStandsAimsShootsAfterTheDelayAndTheLevelFails) {
    GameSession session(directory / "data", OverContent(OnlyLevel("Two Guard Street")));
    session.Sdk().SetCohort(GetParam().cohort);
    StartPlaying(session);
    const game::Settings settings = ShippedSettings(session);
    const float delay =
        GetParam().slow ? settings.computerStartShootSlowDelay : settings.computerStartShootDelay;
    game::LevelController& level = *session.CurrentLevel();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    game::ComputerPlayerController& guard = EnemyNamed(level, "Enemy 1");
    session.Frames(30);
    // Guards the rest of the test: if the guard already saw the player from the start position,
    // the steps below would no longer begin with the sighting.
    ASSERT_FALSE(guard.IsLookingForPlayer()) << "the player starts out of the guard's sight";

    // The player steps into the guard's view, six metres in front of it, and stands there.
    const vec3 spot = guard.transform().Position() + engine::Flat(guard.transform().Forward()) * 6.f;
    PutPlayerAt(player, spot);
    ASSERT_TRUE(session.RunUntil([&] { return guard.IsLookingForPlayer(); }, 30)) << "the guard spots him";
    ASSERT_TRUE(session.RunUntil([&] { return Standing(guard); }, 120)) << "the guard stands up";
    game::AttributeWeaponController& gun = *guard.AttributeWeaponController();
    // The delay is measured from the moment the laser becomes active, so the frame count must not
    // start before this wait has succeeded.
    ASSERT_TRUE(session.RunUntil(
        [&] { return gun.LineType() == game::AttributeWeaponController::LineTypes::Active; }, 120))
        << "the laser locks onto the player";
    int framesToShot = 0;
    // Frames are stepped one at a time to get an exact count. The limit of 600 frames, ten seconds
    // at 60 per second, ends the loop if no shot comes, and the next assertion then reports it.
    while (!gun.LastBullet() && framesToShot < 600) {
        session.Frame();
        ++framesToShot;
    }
    ASSERT_NE(gun.LastBullet(), nullptr) << "the guard fires";
    // Frames are turned into seconds at 60 per second: 90 frames would be 1.5 s. The tolerance of
    // 0.1 s allows about six frames either way.
    EXPECT_NEAR(static_cast<float>(framesToShot) / 60.f, delay, 0.1f);

    ASSERT_TRUE(session.RunUntil([&] { return player.IsDead(); }, 120)) << "the bullet strikes the player";
    EXPECT_FALSE(level.IsActivated());
    EXPECT_TRUE(session.RunUntilShown(Screen<game::RetryScreenController>(session), 600))
        << "nobody was knocked out: the level is retried";
}

INSTANTIATE_TEST_SUITE_P(Cohorts, EnemyShootScenario, testing::ValuesIn(kCohortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScenario, AGuardKnockedIntoTheOneBehindItTakesItDownTooAndTheirGemsBecomeCoins) {
    GameSession session(directory / "data", OverContent(OnlyLevel("Guard Line Street")));
    StartPlaying(session);
    game::LevelController& level = *session.CurrentLevel();
    game::ComputerPlayerController& front = EnemyNamed(level, "Enemy 2");
    game::ComputerPlayerController& behind = EnemyNamed(level, "Enemy 3");
    // Taken before the hit, so that the check at the end measures just the coins gained in this
    // fight.
    const int coinsBefore = session.Data()->Currency();

    // Struck from the player's side, thrown straight back into the guard behind it.
    const vec3 back =
        engine::SafeNormalize(engine::Flat(behind.transform().Position() - front.transform().Position()));
    // The hit point lies at 1.2 m height and 0.2 m towards the player's side of the body. The
    // small upward part of the direction lifts the guard as it is thrown back.
    front.OnHit(front.transform().Position() + vec3(0.f, 1.2f, 0.f) - back * 0.2f,
                back + vec3(0.f, 0.2f, 0.f), 1.f);

    ASSERT_TRUE(session.RunUntil([&] { return behind.IsDead(); }, 120)) << "the flying body knocks it out";
    EXPECT_EQ(front.DeathInChain(), 1);
    EXPECT_EQ(behind.DeathInChain(), 2);
    EXPECT_EQ(level.EnemiesKilled(), 2);
    // The front guard has chain position 1 and gives 1 point, the one behind has position 2 and
    // gives 2, so the total is 3.
    EXPECT_EQ(level.TotalPointsAttained(), 3) << "a chain knock-out counts double";
    // Gems take time to be collected, hence the wait. The amount is compared for equality, so a
    // jump past three extra coins would time out.
    ASSERT_TRUE(session.RunUntil([&] { return session.Data()->Currency() == coinsBefore + 3; }, 600))
        << "one gem from the first, two from the second, each collected as a coin";
}

TEST_F(EnemyScenario, ThePlayersPunchThrowsTheFrontGuardIntoTheOneBehindAndBothGoDown) {
    GameSession session(directory / "data", OverContent(OnlyLevel("Guard Line Street")));
    StartPlaying(session);
    game::LevelController& level = *session.CurrentLevel();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    game::ComputerPlayerController& front = EnemyNamed(level, "Enemy 2");
    game::ComputerPlayerController& behind = EnemyNamed(level, "Enemy 3");

    // The player arrives within reach of the front guard of the pair, facing it.
    const vec3 toFront =
        engine::SafeNormalize(engine::Flat(front.transform().Position() - player.transform().Position()));
    // One metre short of the guard on the line from the player's old position, so the approach
    // direction stays the same.
    const vec3 spot = front.transform().Position() - toFront * 1.f;
    PutPlayerAt(player, spot);
    // The player is turned as well as moved, since the punch is left to the game: no hit is called
    // from here on.
    player.transform().SetRotation(engine::LookRotation(toFront));

    ASSERT_TRUE(session.RunUntil([&] { return front.IsDead(); }, 180)) << "the punch lands";
    EXPECT_EQ(player.MeleeAnimationIndex(), 1) << "one punch did it";
    ASSERT_TRUE(session.RunUntil([&] { return behind.IsDead(); }, 180))
        << "the flying body takes the other down";
    EXPECT_EQ(behind.DeathInChain(), 2);
    EXPECT_EQ(level.TotalPointsAttained(), 3);
    EXPECT_FALSE(player.IsDead());
}

}  // namespace
}  // namespace scenario
