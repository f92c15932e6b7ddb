/*
 * Plays a two-guard level through a GameSession as far as the finish gate and checks the bonus
 * that may start there: the punches that land, the coins they pay, how long the meter lasts and
 * what rules the bonus out. Each test first writes an altered copy of the content, then opens the
 * session over it, because the meter's size and limits come from those files. Shared helpers lead
 * from the menu to the gate, and the tests then step frames until a condition holds. Expected
 * punch counts are worked out from the fever timings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/input/InputFilterController.h"
#include "game/interactables/BonusController.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/shared/Settings.h"
#include "game/tutorial/TextHintEffect.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// A street of two guards with the bonus enabled from the first level on and a meter that two knock-outs
// fill: both guards go down, the player steps into the gate and the bonus plays.
class BonusSequenceScenario : public ::testing::Test {
  protected:
    // Where the tapping test presses. The point has to lie on the bonus screen's tap surface, or
    // the taps would add no punches.
    static constexpr vec2 kTap{540.f, 1200.f};

    // The level's two guards are worth `points` of the meter's `maximumPoints`.
    static std::filesystem::path BonusContent(const std::filesystem::path& where, int maximumPoints = 2,
                                              float minimumPercentage = 0.8f, int enabledFromLevel = 1) {
        const auto root = ContentWithTestLevel(where, "Two Guard Street");
        const auto settingsFile = root / "settings" / "Settings.json";
        nlohmann::json settings = nlohmann::json::parse(TestDirectory::ReadText(settingsFile));
        settings["bonusEnabledFromLevel"] = enabledFromLevel;
        settings["feverSettings"]["minimumPercentage"] = minimumPercentage;
        WriteFile(settingsFile, settings.dump(2));
        const auto levelFile = root / "scenes" / "Two Guard Street.json";
        std::string level = TestDirectory::ReadText(levelFile);
        // The level is patched as text, so this must match the file's spacing and number exactly.
        // If it does not, find gives npos and replace throws std::out_of_range, which fails the
        // test instead of letting it run with the old points.
        const std::string points = "\"maximumAttainablePoints\": 3";
        level.replace(level.find(points), points.size(),
                      "\"maximumAttainablePoints\": " + std::to_string(maximumPoints));
        WriteFile(levelFile, level);
        return root;
    }

    // From the main menu into play, both guards knocked out, and into the gate.
    static void KnockOutAllAndEnterTheGate(GameSession& session) {
        ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
        // The prompt may be absent, and then there is nothing to answer. When shown it lies over
        // the menu, so it is dealt with before Play is clicked.
        if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(session).OnPlayClicked();
        ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
        game::LevelController& level = *session.CurrentLevel();
        // The guards are hit directly through OnHit, so the knock-outs do not depend on the
        // player's running or aim.
        for (game::ComputerPlayerController* enemy : level.ComputerPlayerControllers())
            enemy->OnHit(enemy->transform().Position(), vec3{0.f, 0.f, 1.f}, 1.f);
        session.Frames(2);
        game::HumanPlayerController& player = level.GetHumanPlayerController();
        game::FinishController& gate = GateOf(level);
        const vec3 spot = gate.transform().Position() - vec3{0.f, 0.f, 0.5f};
        // Body and transform are moved together, so that physics and scene agree on the spot
        // before the next frame runs.
        player.GetComponent<engine::Rigidbody>()->SetPosition(spot);
        player.transform().SetPosition(spot);
    }

    // As above, with a full meter: the bonus starts.
    void PlayToTheGate(GameSession& session) {
        KnockOutAllAndEnterTheGate(session);
        game::LevelController& level = *session.CurrentLevel();
        // The two knock-outs give 2 points, so with the default maximum of 2 the meter stands at 2
        // / 2 = 1.
        ASSERT_FLOAT_EQ(level.GetBonusController().Value(), 1.f);
        ASSERT_TRUE(session.RunUntil([&] { return level.GetBonusSequenceView().IsPlaying(); }, 300))
            << "the bonus never started";
    }

    // Gate hits so far: the opening one and the squashing ones.
    static int Hits(const game::FinishController& gate) {
        // PunchCount leaves out the hit that opened the gate, so an open gate with one punch
        // counts as 2.
        return (gate.IsOpen() ? 1 : 0) + gate.PunchCount();
    }

    // Holds both the content and the save data. As a fixture member it outlives the session that a
    // test body creates over it.
    TestDirectory directory;
};

// Nobody taps here, so the punches come from the automatic clock and their number can be
// predicted. The checks follow the bonus in time, and their order matters: the coin showers and
// the level's reward are looked at while still pending and again once settled.
TEST_F(BonusSequenceScenario, AFullMeterPoundsTheGateForTheFullDurationAndPaysEveryPunch) {
    GameSession session(directory / "data", OverContent(BonusContent(directory.Path())));
    PlayToTheGate(session);
    game::LevelController& level = *session.CurrentLevel();
    game::BonusSequenceView& bonus = level.GetBonusSequenceView();
    game::FinishController& gate = GateOf(level);
    // Written out by hand, not read from the session, so a change to these values in the content's
    // settings has to be repeated here and in the tapping test.
    const game::FeverSettings fever = game::FeverSettings{4.f, 0.12f, 0.35f, 2};
    ASSERT_FLOAT_EQ(bonus.FeverDuration(), fever.FeverMaxDuration) << "a full meter lasts the full time";
    EXPECT_TRUE(bonus.WasPlayed());
    EXPECT_TRUE(Screen<game::BonusEarnScreenController>(session).IsShowing());
    ASSERT_TRUE(gate.textHint);
    EXPECT_TRUE(gate.textHint->IsActive()) << "the hint texts float over the gate";
    // The pointer is kept because the same object is checked again after the bonus, when it must
    // be switched off.
    auto* tapSurface = Screen<game::BonusEarnScreenController>(session)
                           .gameObject()
                           .GetComponentInChildren<game::InputFilterController>(true);
    ASSERT_NE(tapSurface, nullptr);
    EXPECT_TRUE(tapSurface->gameObject().ActiveInHierarchy()) << "taps count while the gate is pounded";
    const float start = engine::Time::Now();
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    engine::Animator& animator = *player.visuals->gameObject().GetComponent<engine::Animator>();
    // Drops the pulses recorded on the way to the gate, so the check for heavy impacts below sees
    // just those of the bonus.
    engine::Haptics::Current()->ClearRecord();
    bool leftPunch = false;
    bool rightPunch = false;
    // Called once a frame by RunUntil: it remembers whether either punch animation has been seen
    // so far and returns true when the bonus is over, so one run both watches and stops.
    const auto watchPunches = [&] {
        leftPunch = leftPunch || animator.CurrentStateInfo().IsName("Pet 0");
        rightPunch = rightPunch || animator.CurrentStateInfo().IsName("Pet 1");
        return !bonus.IsPlaying();
    };

    // The start's punch and the first frame's automatic one land a punch delay later.
    session.RunUntil([&] { return engine::Time::Now() >= start + fever.FeverPunchIntervalMin + 0.05f; });
    // The look comes 0.12 + 0.05 = 0.17 s after the start, before the next automatic punch is due
    // at 0.35 s, so exactly two hits can have landed.
    EXPECT_EQ(Hits(gate), 2) << "the sequence begins with two punches";
    EXPECT_TRUE(gate.IsOpen()) << "the first one opened the gate";
    EXPECT_EQ(gate.PunchCount(), 1) << "the second one squashed the pile";
    EXPECT_EQ(bonus.CurrencyAwarded(), 2 * fever.CurrencyPerPunch);

    ASSERT_TRUE(session.RunUntil(watchPunches, 600));
    // Both ends of the span are seen on whole frames, hence a tolerance of two frames at 60 per
    // second.
    EXPECT_NEAR(engine::Time::Now() - start, fever.FeverMaxDuration, 2.f / 60.f);
    EXPECT_TRUE(leftPunch && rightPunch) << "the punches alternate";
    for (const auto& pulse : engine::Haptics::Current()->Played())
        EXPECT_NE(pulse.type, engine::HapticType::HeavyImpact)
            << "the bonus's feedback is not for this platform";
    EXPECT_FALSE(gate.textHint->IsActive()) << "the hints go with the meter";
    EXPECT_FALSE(tapSurface->gameObject().ActiveSelf()) << "the tap surface no longer covers the screens";
    const vec3 before = player.transform().Position();
    session.Frames(40);
    EXPECT_NEAR(glm::length(player.transform().Position() - before), 0.5f, 0.05f)
        << "the player stepped back";
    EXPECT_NEAR(bonus.Value(), 0.f, 0.01f) << "the meter drained";
    // This has to be read within the short stretch after the last punch: once the showers end, the
    // count is 0 and the level takes the reward.
    EXPECT_GT(bonus.ActiveCurrencySemaphore(), 0) << "the last showers are still running";
    EXPECT_EQ(level.CurrencyAwarded(), 0) << "the level has not taken the reward yet";

    ASSERT_TRUE(session.RunUntil([&] { return level.CurrencyAwarded() > 0; }, 300));
    EXPECT_EQ(bonus.ActiveCurrencySemaphore(), 0) << "resolved only after the last coin shower";
    // Without taps: one punch at the start, then one every automatic interval from time 0.
    const int punches = Hits(gate);
    // 4 / 0.35 is 11.4 and truncates to 11, so 12 or 13 hits pass, paying 24 or 26 coins. The
    // spare one allows for a last automatic punch at the very end.
    EXPECT_GE(punches, 1 + static_cast<int>(fever.FeverMaxDuration / fever.FeverPunchIntervalMax));
    EXPECT_LE(punches, 2 + static_cast<int>(fever.FeverMaxDuration / fever.FeverPunchIntervalMax));
    EXPECT_EQ(bonus.CurrencyAwarded(), punches * fever.CurrencyPerPunch);
    EXPECT_EQ(level.CurrencyAwarded(), bonus.CurrencyAwarded());

    // On to the next level: its HUD brings the popped fever bar back at its own size.
    auto& hud = Screen<game::GameplayScreenController>(session);
    ASSERT_TRUE(hud.feverBar);
    EXPECT_LT(hud.feverBar->transform().LocalScale().x, 0.01f) << "the bonus popped the bar away";
    auto& win = Screen<game::LevelWinScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(win));
    win.OnNextClicked();
    // The old level is compared by address and not used again, since it may be gone by the time
    // the next one is current.
    ASSERT_TRUE(session.RunUntil([&] { return session.CurrentLevel() != &level && hud.IsShowing(); }, 1200));
    EXPECT_EQ(hud.feverBar->transform().LocalScale(), vec3(1.f));
}

// Taps go through the real input path onto the bonus screen's tap surface.
TEST_F(BonusSequenceScenario, TapsPunchFasterButNeverCloserThanTheMinimumInterval) {
    // The bounds are 2 + 11 = 13 hits for the automatic clock and 2 + 33 = 35 for punches packed
    // at the minimum interval, as 4 / 0.12 truncates to 33.
    const game::FeverSettings fever = game::FeverSettings{4.f, 0.12f, 0.35f, 2};
    const int automatic = 2 + static_cast<int>(fever.FeverMaxDuration / fever.FeverPunchIntervalMax);
    const int fastest = 2 + static_cast<int>(fever.FeverMaxDuration / fever.FeverPunchIntervalMin);
    // Twelve frames are 0.2 s, between the minimum interval of 0.12 s and the automatic 0.35 s, so
    // the taps set the pace. Two frames are 0.03 s, faster than punches may follow each other, so
    // the minimum interval has to hold them back.
    for (const int framesBetweenTaps : {12, 2}) {
        SCOPED_TRACE(framesBetweenTaps);
        // A fresh directory for each round keeps saved progress from carrying over. It is declared
        // before the session and so is destroyed after it.
        TestDirectory run;
        GameSession session(run / "data", OverContent(BonusContent(run.Path())));
        PlayToTheGate(session);
        game::LevelController& level = *session.CurrentLevel();
        game::BonusSequenceView& bonus = level.GetBonusSequenceView();
        engine::Input& input = *engine::Input::Current();
        while (bonus.IsPlaying()) {
            // One frame down and framesBetweenTaps - 1 frames up make a full tap cycle: 1 + 11 =
            // 12 frames, or 1 + 1 = 2.
            input.MouseButton(true, kTap);
            session.Frame();
            input.MouseButton(false, kTap);
            session.Frames(framesBetweenTaps - 1);
        }
        ASSERT_TRUE(session.RunUntil([&] { return bonus.ActiveCurrencySemaphore() == 0; }, 300));
        const int punches = Hits(GateOf(level));
        EXPECT_GT(punches, automatic) << "tapping punches more often than the automatic clock";
        EXPECT_LE(punches, fastest) << "no punch closer than the minimum interval";
        EXPECT_EQ(bonus.CurrencyAwarded(), punches * fever.CurrencyPerPunch);
    }
}

// Whether the level ends with the bonus, and how long a meter lasts.
TEST_F(BonusSequenceScenario, TheMeterDecidesWhetherAndHowLongTheBonusPlays) {
    struct Case {
        const char* name;
        int maximumPoints;  // the two knock-outs give 2 of them
        float minimumPercentage;
        int enabledFromLevel;
        const char* cohort;
        bool played;
        // Compared just for rows that play; the others leave the loop body before it is read.
        float duration;
    };
    // With 4 points to reach, the two knock-outs fill 2 / 4 = 0.5 of the meter, which lasts 0.5 *
    // 4 = 2 seconds. That passes a minimum of 0.4 and fails one of 0.8. A meter equal to the
    // minimum counts as enough, and 0.5 is used for that row because a float holds it exactly, so
    // rounding cannot tip the comparison.
    const Case cases[] = {
        {"FullMeter", 2, 0.8f, 1, "", true, 4.f},
        {"HalfMeterLastsHalfAsLong", 4, 0.4f, 1, "", true, 2.f},
        {"BelowTheMinimum", 4, 0.8f, 1, "", false, 0.f},
        {"ExactlyTheMinimum", 4, 0.5f, 1, "", true, 2.f},
        {"TooEarlyInTheGame", 2, 0.8f, 2, "", false, 0.f},
        {"CohortWithoutTheBonus", 2, 0.8f, 1, "NoBonusEndGame", false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory run;
        GameSession session(run / "data", OverContent(BonusContent(run.Path(), c.maximumPoints,
                                                                   c.minimumPercentage, c.enabledFromLevel)));
        if (*c.cohort) session.Sdk().SetCohort(c.cohort);
        KnockOutAllAndEnterTheGate(session);
        game::LevelController& level = *session.CurrentLevel();
        game::BonusSequenceView& bonus = level.GetBonusSequenceView();
        // The win screen comes with or without the bonus, so it serves as the common end; 1500
        // frames leave room for the longer way.
        ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session), 1500));
        EXPECT_EQ(bonus.WasPlayed(), c.played);
        if (!c.played) {
            EXPECT_EQ(level.CurrencyAwarded(), 10) << "the default punch and its coins";
            continue;
        }
        EXPECT_FLOAT_EQ(bonus.FeverDuration(), c.duration);
        EXPECT_EQ(level.CurrencyAwarded(), bonus.CurrencyAwarded());
    }
}

}  // namespace
}  // namespace scenario
