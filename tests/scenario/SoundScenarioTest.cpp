/*
 * Plays the game through GameSession and checks the session's audio record: which sounds were
 * played, on which bus and at what pitch. The parameterised scenarios run once with the effects
 * volume at 1 and once at 0, so they expect either the sounds or their absence. Start saves the
 * volume and makes the session; a test then drives the game to a moment and asks Heard or
 * ExpectHeard about the record. The last test stands outside that fixture and plays over a content
 * folder with a bad sound file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Timer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/shared/DataModel.h"
#include "game/shared/SoundNames.h"
#include "game/widgets/SettingsToggleView.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec3;

// The player's effects volume, saved before the game starts.
struct VolumeCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores, as googletest requires.
    const char* name;
    float effects;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

// 1 and 0 lie on either side of the test in Muted, which takes zero and below as muted.
const VolumeCase kVolumeCases[] = {{"Heard", 1.f}, {"Muted", 0.f}};

// Start has to run before Heard or ExpectHeard, since both read through the session pointer it
// fills.
class SoundScenario : public testing::TestWithParam<VolumeCase> {
  protected:
    // A session whose saved effects volume is this case's.
    GameSession& Start(std::filesystem::path contentRoot = {}) {
        session = std::make_unique<GameSession>(directory / "data", OverContent(std::move(contentRoot)));
        // Set before the test runs a frame. The key must be the one the game reads, or both cases
        // would play at the same volume.
        session->Preferences().SetFloat("EffectsVolume", GetParam().effects);
        return *session;
    }

    bool Muted() const { return GetParam().effects <= 0.f; }

    // Counts the plays in the record since the session began or ClearRecord was last called. The
    // bus is compared as well as the name, so music never adds to the count.
    int Heard(const char* sound) const {
        const auto& played = session->Audio().Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [sound](const auto& play) {
            return play.bus == engine::AudioBus::Effects && play.name == sound;
        }));
    }

    // Each sound heard at least once, or (muted) none of them heard at all.
    void ExpectHeard(std::initializer_list<const char*> sounds) const {
        for (const char* sound : sounds) {
            if (Muted()) {
                EXPECT_EQ(Heard(sound), 0) << sound;
            } else {
                EXPECT_GE(Heard(sound), 1) << sound;
            }
        }
        // Zero counts alone would also pass if the game had never asked for a sound. The silenced
        // total shows that requests did arrive and were dropped, though not which ones.
        if (Muted()) {
            EXPECT_GT(session->Audio().TotalSilenced(), 0u);
        }
    }

    // Looks the guard up by name, so the tests don't rest on the order of the level's list. A
    // missing name throws, which googletest reports as a failure of the test.
    static game::ComputerPlayerController& EnemyNamed(game::LevelController& level, const std::string& name) {
        for (game::ComputerPlayerController* enemy : level.ComputerPlayerControllers()) {
            if (enemy->gameObject().Name() == name) return *enemy;
        }
        throw std::runtime_error("the level has no enemy named " + name);
    }

    // Declared before the session, so it is destroyed after it: members go in reverse order, and
    // the game runs on files under this directory.
    TestDirectory directory;
    std::unique_ptr<GameSession> session;
};

// Has no branch on Muted: the effects volume must leave the music bus alone, so both cases expect
// the same record.
TEST_P(SoundScenario, TheMenuPlaysTheFirstWorldsMusicWhatEverTheEffectsVolume) {
    GameSession& run = Start();
    ASSERT_TRUE(run.RunUntilShown(Screen<game::MainScreenController>(run)));
    EXPECT_EQ(run.Audio().CurrentMusic(), "City");
    const auto& played = run.Audio().Played();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const auto& play) {
        return play.bus == engine::AudioBus::Music && play.name == "City";
    }));
    EXPECT_EQ(engine::AudioDevice::OpenedCount(), 0) << "a headless game never opens a sound device";
}

TEST_P(SoundScenario, TheGatesPunchesOpeningConfettiCoinsAndTheWinStinger) {
    GameSession& run = Start();
    StartPlaying(run);
    game::LevelController& level = *run.CurrentLevel();
    auto gates = level.RootTransform().gameObject().GetComponentsInChildren<game::FinishController>();
    ASSERT_EQ(gates.size(), 1u);
    // Half a unit short of the gate along z; from there the game itself has to carry the run
    // through to the win screen.
    PutPlayerAt(level.GetHumanPlayerController(),
                gates.front()->transform().Position() - vec3{0.f, 0.f, 0.5f});
    ASSERT_TRUE(run.RunUntilShown(Screen<game::LevelWinScreenController>(run)));
    // The default end sequence throws no confetti; the bonus sequence does, through the gate.
    gates.front()->PlayConfetti();
    ExpectHeard({game::SoundNames::GatePunch, game::SoundNames::GateOpen, game::SoundNames::Confetti,
                 game::SoundNames::CoinSpawn, game::SoundNames::Coin, game::SoundNames::Win});
    // With no coin in the record there are no pitches to compare, and the size check below would
    // fail.
    if (Muted()) return;
    std::vector<float> coinPitches;
    for (const auto& play : run.Audio().Played()) {
        if (play.name == game::SoundNames::Coin) coinPitches.push_back(play.pitch);
    }
    ASSERT_GE(coinPitches.size(), 2u);
    // The record is in the order of playing, so these are the first two coins heard.
    EXPECT_GT(coinPitches[1], coinPitches[0]) << "the counted coins climb in pitch";
}

TEST_P(SoundScenario, APunchKnockOutChainAndTheGemsRisingRun) {
    GameSession& run = Start(ContentWithTestLevel(directory.Path(), "Guard Line Street"));
    StartPlaying(run);
    game::LevelController& level = *run.CurrentLevel();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    game::ComputerPlayerController& front = EnemyNamed(level, "Enemy 2");
    game::ComputerPlayerController& behind = EnemyNamed(level, "Enemy 3");
    // Flattened, so a difference in height between the two adds no tilt to the direction he is
    // turned to.
    const vec3 toFront =
        engine::SafeNormalize(engine::Flat(front.transform().Position() - player.transform().Position()));
    // One unit short of the front guard on the line from the start, facing him, so that the punch
    // comes without any steering.
    PutPlayerAt(player, front.transform().Position() - toFront * 1.f);
    player.transform().SetRotation(engine::LookRotation(toFront));
    const int coins = run.Data()->Currency();

    // Waits for the guard behind, not the one the player was put in front of; his fall is the
    // chain's part of the test.
    ASSERT_TRUE(run.RunUntil([&] { return behind.IsDead(); }, 360));
    // Gems pay into the currency, so the wait is for an exact sum: starting with 10, it ends at
    // 13.
    ASSERT_TRUE(run.RunUntil([&] { return run.Data()->Currency() == coins + 3; }, 600));
    ExpectHeard({game::SoundNames::Punch, game::SoundNames::KnockOut, game::SoundNames::Chain,
                 game::SoundNames::Gem});
    if (Muted()) return;
    // One for the guard in front and one for the guard behind him.
    EXPECT_EQ(Heard(game::SoundNames::KnockOut), 2);
    EXPECT_EQ(Heard(game::SoundNames::Gem), 3) << "one a collected gem";
    std::vector<float> gemPitches;
    for (const auto& play : run.Audio().Played()) {
        if (play.name == game::SoundNames::Gem) gemPitches.push_back(play.pitch);
    }
    ASSERT_EQ(gemPitches.size(), 3u);
    // Compares only the first and the last of the three, so the middle pitch is left open.
    EXPECT_GT(gemPitches[2], gemPitches[0]) << "gems collected close together climb in pitch";
}

TEST_P(SoundScenario, AGuardsShotItsHitAndTheLoseStinger) {
    GameSession& run = Start(ContentWithTestLevel(directory.Path(), "Two Guard Street"));
    StartPlaying(run);
    game::LevelController& level = *run.CurrentLevel();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    game::ComputerPlayerController& guard = EnemyNamed(level, "Enemy 1");
    // Six units out along the guard's own facing, so the player stands in front of him and not
    // behind.
    PutPlayerAt(player, guard.transform().Position() + engine::Flat(guard.transform().Forward()) * 6.f);
    ASSERT_TRUE(run.RunUntil([&] { return player.IsDead(); }, 900)) << "the guard shoots him down";
    // The wait ends on the very frame of the death; these frames leave time for the lose sound to
    // follow.
    run.Frames(5);
    ExpectHeard({game::SoundNames::GunShot, game::SoundNames::BulletHit, game::SoundNames::Lose});
}

TEST_P(SoundScenario, TheReviveOfferCountsDownASecondAtATimeAndTheReviveSounds) {
    GameSession& run = Start();
    StartPlaying(run);
    // Set before the player dies, so that a video is already available when the offer is made.
    run.Sdk().SetRewardedVideoAvailable(true);
    game::LevelController& level = *run.CurrentLevel();
    level.ComputerPlayerControllers().front()->Die();
    level.GetHumanPlayerController().Die();
    auto& revive = Screen<game::ReviveScreenController>(run);
    ASSERT_TRUE(run.RunUntilShown(revive, 200));
    if (!Muted()) {
        ASSERT_TRUE(run.RunUntil([&] { return revive.CountdownTimer().IsPlaying(); }, 120));
        // Three sounds are one at the start and one after each of two full seconds, so this
        // stretch must cover two seconds but end before the third.
        run.Frames(130);
        EXPECT_EQ(Heard(game::SoundNames::Countdown), 3) << "as the offer starts and after each second";
    }
    revive.OnRvClicked();
    ASSERT_TRUE(run.RunUntil([&] { return level.IsActivated(); }, 600));
    ExpectHeard({game::SoundNames::Countdown, game::SoundNames::Revive});
}

TEST_P(SoundScenario, TheMenusButtonsAndSwitchesTap) {
    GameSession& run = Start();
    ASSERT_TRUE(run.RunUntilShown(Screen<game::MainScreenController>(run)));
    // Drops what the start-up and the menu have played, so the tap counts below start from zero
    // and add up: 1, 2, 3.
    run.Audio().ClearRecord();
    auto* settings = run.Find<game::SettingsToggleView>();
    ASSERT_NE(settings, nullptr);
    settings->GetComponent<engine::Toggle>()->SetIsOn(true);
    // No frame runs between the switch and this check, so the tap has to be played within the call
    // itself.
    EXPECT_EQ(Heard(game::SoundNames::Tap), Muted() ? 0 : 1) << "the settings switch";
    settings->vibrationToggle->SetIsOn(false);
    EXPECT_EQ(Heard(game::SoundNames::Tap), Muted() ? 0 : 2) << "the vibration switch";
    Screen<game::MainScreenController>(run).playButton->Click();
    EXPECT_EQ(Heard(game::SoundNames::Tap), Muted() ? 0 : 3) << "the play button";
}

INSTANTIATE_TEST_SUITE_P(Volumes, SoundScenario, testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundContentScenario, ABrokenSoundFileIsReportedAndTheGamePlaysOnWithItsMusic) {
    TestDirectory directory;
    const auto root = ContentWithOnlyLevel(directory.Path(), "Level 1");
    // The text is well-formed JSON; only the negative frequency is wrong. The error therefore has
    // to come from checking the values, not from parsing.
    WriteFile(root / "audio" / "Sounds.json",
              R"({ "sounds": [ { "name": "Tap", "layers": [ { "frequency": -5 } ] } ] })");
    std::vector<std::string> lines;
    // Installed before the session is made, so that messages from loading the content are caught
    // too. The sink holds a reference to the lines, which must outlive it.
    engine::Log::SetSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    {
        GameSession run(directory / "data", Logged(root));
        StartPlaying(run);
        EXPECT_EQ(run.Audio().CurrentMusic(), "City") << "the music library is fine";
        EXPECT_FALSE(run.Audio().HasSound(game::SoundNames::Tap));
        EXPECT_TRUE(run.CurrentLevel()->IsActivated()) << "the level plays, silently";
    }
    // Taken out after the session has ended, so messages from its shutdown are still caught, and
    // before the lines it refers to go away.
    engine::Log::SetSink(nullptr);
    const bool reported = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // Both parts must stand in the same line: the file, and the path to the value, here the
        // frequency of the first layer of the first sound.
        return line.find("audio/Sounds") != std::string::npos &&
               line.find("/sounds/0/layers/0/frequency") != std::string::npos;
    });
    EXPECT_TRUE(reported) << "the message names the file and the place";
}

}  // namespace
}  // namespace scenario
