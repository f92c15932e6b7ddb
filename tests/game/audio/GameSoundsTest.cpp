/*
 * Checks which effects and music the game asks for when something happens, and how loud and how
 * high they are. The tests raise feedback, click a button, fire signals or call the sound
 * functions directly, then read back what the audio object recorded. Most clear that record just
 * before the trigger, so that sounds from the setup or from an earlier pass are not counted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "engine/ui/Button.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"
#include "game/widgets/ResponsiveButton.h"

namespace {

using sound_testing::SoundWorld;

// Any object allowed to raise feedback.
struct Invoker : game::IFeedbackObject {};

// The event text serves three ends: it labels failures, is printed for the case, and becomes the
// test's name, so two rows must not share it.
struct FeedbackCase {
    const char* event;
    int id;
    engine::HapticType haptic;
    const char* sound;  // nullptr: no sound
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const FeedbackCase& c, std::ostream* os) {
    *os << c.event;
}

// The last two rows expect silence: they raise feedback with a haptic but must not play anything.
const FeedbackCase kFeedbackCases[] = {
    {"footstep", game::FeedbackTypes::Footstep, engine::HapticType::LightImpact, game::SoundNames::Footstep},
    {"guard knocked out", game::FeedbackTypes::ComputerPlayerDies, engine::HapticType::HeavyImpact,
     game::SoundNames::KnockOut},
    {"coin spawned at the gate", game::FeedbackTypes::CurrencySpawn, engine::HapticType::LightImpact,
     game::SoundNames::CoinSpawn},
    {"gate punched", game::FeedbackTypes::PunchChestSingle, engine::HapticType::HeavyImpact,
     game::SoundNames::GatePunch},
    {"revive", game::FeedbackTypes::Revive, engine::HapticType::MediumImpact, game::SoundNames::Revive},
    {"upgrade bought", game::FeedbackTypes::Upgrade, engine::HapticType::HeavyImpact,
     game::SoundNames::Upgrade},
    {"cover taken", game::FeedbackTypes::StartCover, engine::HapticType::LightImpact, nullptr},
    {"jump", game::FeedbackTypes::StartJump, engine::HapticType::LightImpact, nullptr},
};

// Each row runs as a test of its own in a new sound world, so volumes and settings changed by one
// case do not reach the next.
class FeedbackSound : public SoundWorld, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackSound, PlaysWithTheEventWhateverTheVibrationSettingAndNotWhenMuted) {
    const FeedbackCase& c = GetParam();
    const Invoker invoker;
    // No sound becomes an empty list, so one comparison covers both kinds of row. It also fails if
    // the right sound plays twice or another plays beside it.
    const std::vector<std::string> expected =
        c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
    for (bool vibration : {true, false}) {
        feedback->SetIsHapticEnabled(vibration);
        audio.ClearRecord();
        feedback->Feedback(&invoker, c.haptic, c.id);
        EXPECT_EQ(Effects(), expected) << c.event << (vibration ? "" : " with vibration off");
    }
    // Vibration is still off here, left so by the loop's second pass; only the volume differs from
    // that pass.
    dataModel->SetEffectsVolume(0.f);
    audio.ClearRecord();
    feedback->Feedback(&invoker, c.haptic, c.id);
    EXPECT_TRUE(Effects().empty()) << c.event << " with the effects muted";
}

INSTANTIATE_TEST_SUITE_P(Events, FeedbackSound, testing::ValuesIn(kFeedbackCases), [](const auto& info) {
    std::string name = info.param.event;
    // Test names may hold only letters, digits and underscores, so "gate punched" becomes
    // "gate_punched". The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST_F(SoundWorld, AButtonPressTaps) {
    auto& object = MakeRect("Button");
    // The object stays inactive until its components are added and injected, so the responsive
    // button starts up with its dependencies in place.
    object.SetActive(false);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<game::ResponsiveButton>();
    container.InjectGameObject(object);
    object.SetActive(true);
    // Lets one frame of start-up pass before the record is cleared, so that only the click can
    // account for the tap.
    Frames(1);
    audio.ClearRecord();
    button.Click();
    EXPECT_EQ(Effects(), std::vector<std::string>{game::SoundNames::Tap});
}

TEST_F(SoundWorld, ALostLevelPlaysTheLoseStingerAndAWonOneDoesNot) {
    auto& level = t.Create("Level").AddComponent<game::AbstractLevel>();
    audio.ClearRecord();
    // The flag says whether the level was won. The record needs no clearing between the two
    // signals, since the first must leave it empty.
    bus.Fire(game::LevelFinishedSignal(level, true));
    EXPECT_TRUE(Effects().empty()) << "the win has its own stinger, on the win screen";
    bus.Fire(game::LevelFinishedSignal(level, false));
    EXPECT_EQ(Effects(), std::vector<std::string>{game::SoundNames::Lose});
}

TEST_F(SoundWorld, TheCurrentWorldsLoopPlaysAndTheNextWorldsTakesOverAtTheNextLevel) {
    EXPECT_EQ(audio.CurrentMusic(), "City");
    // Changing the world alone must leave the music as it is; the switch waits for the continue
    // signal.
    dataModel->SetWorldIndex(2);
    EXPECT_EQ(audio.CurrentMusic(), "City") << "not in the middle of the win screens";
    bus.Fire(game::ContinueSignal{});
    EXPECT_EQ(audio.CurrentMusic(), "Snow");
}

TEST_F(SoundWorld, TheVolumesFollowThePlayersSettings) {
    EXPECT_FLOAT_EQ(audio.Volume(engine::AudioBus::Music), dataModel->MusicVolumeDefaultValue());
    EXPECT_FLOAT_EQ(audio.Volume(engine::AudioBus::Effects), 1.f);
    dataModel->SetMusicVolume(0.2f);
    dataModel->SetEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(audio.Volume(engine::AudioBus::Music), 0.2f);
    EXPECT_FLOAT_EQ(audio.Volume(engine::AudioBus::Effects), 0.4f);
    audio.ClearRecord();
    game::SoundEffects::Play(game::SoundNames::Tap);
    // Fatal, because the next line reads the first entry of the record.
    ASSERT_EQ(audio.Played().size(), 1u);
    // The recorded gain already includes the effects volume, so a tap played at full strength
    // comes out at 0.4.
    EXPECT_FLOAT_EQ(audio.Played()[0].gain, 0.4f);
}

struct StrikeCase {
    const char* limb;
    const char* sound;
};

// Hands and arms must give the punch, feet and legs the kick. Every limb is struck twice so that
// the two powers can be compared on the same sound.
TEST_F(SoundWorld, AStrikeIsAPunchOrAKickAndHeavierWithMorePower) {
    const StrikeCase cases[] = {{"RightHand", game::SoundNames::Punch},
                                {"LeftLowerArm", game::SoundNames::Punch},
                                {"RightFoot", game::SoundNames::Kick},
                                {"LeftLowerLeg", game::SoundNames::Kick}};
    for (const StrikeCase& c : cases) {
        audio.ClearRecord();
        // The weak strike must come first, as the checks below tell the two apart by their place
        // in the record.
        game::SoundEffects::Strike(c.limb, 0.33f);
        game::SoundEffects::Strike(c.limb, 1.f);
        ASSERT_EQ(audio.Played().size(), 2u) << c.limb;
        const auto& weak = audio.Played()[0];
        const auto& strong = audio.Played()[1];
        EXPECT_EQ(weak.name, c.sound) << c.limb;
        EXPECT_EQ(strong.name, c.sound) << c.limb;
        EXPECT_GT(strong.gain, weak.gain) << c.limb << ": louder";
        // Both carry a little random detune (one semitone at most); the power lowers by more.
        EXPECT_LT(strong.pitch, weak.pitch * 0.95f) << c.limb << ": lower";
    }
}

}  // namespace
