/*
 * Runs the game through a GameSession and checks when the hint card is up and what takes it away:
 * the gate being reached, the death of the guard that points to it, or the player passing a
 * trigger volume. Each test builds its own session on the fixture's directory, brings a level into
 * play and steps frames before it reads the card, since the card changes as frames run. The last
 * suite puts together volumes with parts left out and reads the engine's log instead of the card.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/FootstepsView.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/tutorial/TutorialTrigger.h"
#include "game/tutorial/TutorialView.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

class TutorialScenario : public ::testing::Test {
  protected:
    // A helper that returns a reference cannot use the ASSERT macros, which need a void function,
    // so a missing card is thrown and GoogleTest reports the exception as a failure.
    static game::TutorialView& Card(GameSession& session) {
        auto* card = session.Find<game::TutorialView>();
        if (!card) throw std::runtime_error("the level has no hint card");
        return *card;
    }
    // The CanvasGroup is used without a null check, so this needs a card that has one.
    static float Alpha(const game::TutorialView& card) {
        return card.gameObject().GetComponentInChildren<engine::CanvasGroup>(true)->Alpha();
    }
    // GoogleTest makes a new fixture for each test, so no test sees another's files. The sessions
    // are locals of the test bodies and are gone before the directory is.
    TestDirectory directory;
};

TEST_F(TutorialScenario, AFirstTimePlayersFirstLevelShowsTheSteeringCardUntilTheGate) {
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    // Taken while the menu is up and used until after the gate, so one card object has to last
    // from the menu into the level.
    game::TutorialView& card = Card(session);
    EXPECT_FLOAT_EQ(Alpha(card), 0.f) << "nothing over the menu";

    Screen<game::MainScreenController>(session).OnPlayClicked();
    ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
    // Leaves time for the card to come up fully: alpha is compared with 1 below, and a
    // half-finished fade would fail.
    session.Frames(20);
    EXPECT_TRUE(card.IsShowing());
    EXPECT_FLOAT_EQ(Alpha(card), 1.f);
    // One matching text anywhere under the card is enough. The expected words come from the
    // current translation, so the test holds in whichever language is active.
    bool saysSteer = false;
    for (const auto* text : card.gameObject().GetComponentsInChildren<engine::Text>())
        saysSteer |= text->GetText() == engine::Localization::Current()->Translate("Tutorial/Steer");
    EXPECT_TRUE(saysSteer) << "the card reads the steering words of the player's language";
    ASSERT_TRUE(card.footstepsView);
    EXPECT_TRUE(card.footstepsView->IsPlaying()) << "footprints lead the way";

    game::FinishController& gate = GateOf(*session.CurrentLevel());
    // The player starts half a unit short of the gate on z, for example at 39.5 for a gate at 40,
    // so the running game has to finish the gate.
    PutPlayerAt(session.CurrentLevel()->GetHumanPlayerController(),
                gate.transform().Position() - engine::vec3{0.f, 0.f, 0.5f});
    ASSERT_TRUE(session.RunUntil([&] { return gate.IsFinished(); }, 30));
    session.Frames(30);
    EXPECT_FALSE(card.IsShowing()) << "reaching the gate ends the lesson";
    EXPECT_FLOAT_EQ(Alpha(card), 0.f);
    EXPECT_FALSE(card.footstepsView->IsPlaying());
}

TEST_F(TutorialScenario, ThePunchCardGoesWhenItsGuardIsKnockedOut) {
    GameSession::Options options;
    // Has to be set before the session is built, as the constructor takes the options.
    options.startLevel = 1;
    GameSession session(directory.Path(), options);
    StartPlaying(session);
    session.Frames(20);
    game::TutorialView& card = Card(session);
    ASSERT_TRUE(card.IsShowing());
    game::ComputerPlayerController* carrier = nullptr;
    // The guard is recognised by pointing to this very card, not by its name or position.
    for (auto* guard : session.CurrentLevel()
                           ->RootTransform()
                           .gameObject()
                           .GetComponentsInChildren<game::ComputerPlayerController>())
        if (guard->tutorialView.Get() == &card) carrier = guard;
    ASSERT_NE(carrier, nullptr) << "a guard carries the punch card";

    // Killing the guard directly leaves out the fight, so only the link from its death to the card
    // is tested.
    carrier->Die();
    session.Frames(20);
    EXPECT_FALSE(card.IsShowing());
    EXPECT_FLOAT_EQ(Alpha(card), 0.f);
}

// A card for an obstacle stays up until the runner has come through the volume placed past it.
TEST_F(TutorialScenario, RunningThroughAHintsTriggerFinishesItOnce) {
    GameSession session(directory.Path());
    StartPlaying(session);
    session.Frames(20);
    game::TutorialView& card = Card(session);
    ASSERT_TRUE(card.IsShowing());
    game::HumanPlayerController& player = session.CurrentLevel()->GetHumanPlayerController();

    engine::GameObject& volume =
        session.CurrentLevel()->RootTransform().gameObject().GetScene()->CreateGameObject("Past The Wall");
    // Stays inactive while it is put together, so the trigger first becomes active with its
    // collider and its card in place.
    volume.SetActive(false);
    // Six units ahead on z has to be further than the player gets in the ten frames below, or the
    // card would be finished before the "not yet through" check.
    volume.transform().SetPosition(player.transform().Position() + engine::vec3{0.f, 1.f, 6.f});
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({12.f, 2.f, 1.f});
    box.SetIsTrigger(true);
    auto& trigger = volume.AddComponent<game::TutorialTrigger>();
    trigger.tutorialView = &card;
    volume.SetActive(true);
    session.Frames(10);
    EXPECT_TRUE(card.IsShowing()) << "not yet through";

    // Takes off the one unit the volume was raised by, so the player keeps its earlier height.
    PutPlayerAt(player, volume.transform().Position() - engine::vec3{0.f, 1.f, 0.f});
    ASSERT_TRUE(session.RunUntil([&] { return trigger.IsUsed(); }, 30));
    session.Frames(20);
    EXPECT_FALSE(card.IsShowing());
}

struct BrokenVolumeCase {
    const char* name;
    bool namesHint;
    bool hasCollider;
    // Read only when hasCollider is set.
    bool isTrigger;
    const char* complaint;  // empty: nothing to say
};

class BrokenHintVolume : public TutorialScenario, public ::testing::WithParamInterface<BrokenVolumeCase> {};

// A hint volume authored without its parts says so once, by name, and the level plays on.
TEST_P(BrokenHintVolume, SaysWhatItLacksByName) {
    const BrokenVolumeCase& c = GetParam();
    GameSession session(directory.Path());
    StartPlaying(session);
    std::vector<std::string> lines;
    // The log is reached through static calls and outlives this test, so its old state is kept and
    // put back.
    const bool wasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    // Installed after the level has started, so start-up lines are not collected. The sink holds a
    // reference to the local list and must be removed before that list goes.
    engine::Log::SetSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });

    engine::GameObject& volume =
        session.CurrentLevel()->RootTransform().gameObject().GetScene()->CreateGameObject(
            "Vault Lesson Done");
    volume.SetActive(false);
    if (c.hasCollider) volume.AddComponent<engine::BoxCollider>().SetIsTrigger(c.isTrigger);
    auto& trigger = volume.AddComponent<game::TutorialTrigger>();
    if (c.namesHint) trigger.tutorialView = &Card(session);
    volume.SetActive(true);
    session.Frames(2);
    engine::Log::SetSink({});
    engine::Log::SetEnabled(wasEnabled);

    // Other log lines are ignored, so unrelated output cannot fail the case that expects silence.
    std::string said;
    for (const auto& line : lines) {
        if (line.find("TutorialTrigger") != std::string::npos) said += line + "\n";
    }
    // The complete volume must say nothing, and the checks for a name and a complaint do not apply
    // to it.
    if (!*c.complaint) {
        EXPECT_EQ(said, "");
        return;
    }
    EXPECT_NE(said.find("'Vault Lesson Done'"), std::string::npos) << said;
    EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
    EXPECT_TRUE(session.CurrentLevel()->IsActivated());
}

// A solid box and no box at all expect the same complaint, since neither gives the volume a
// trigger collider.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenHintVolume,
    ::testing::Values(BrokenVolumeCase{"Complete", true, true, true, ""},
                      BrokenVolumeCase{"NoHint", false, true, true, "names no tutorialView"},
                      BrokenVolumeCase{"SolidBox", true, true, false, "no trigger collider"},
                      BrokenVolumeCase{"NoCollider", true, false, false, "no trigger collider"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
