/*
 * Checks that one-shot particle effects start with the event that causes them and stop by
 * themselves afterwards. Each test plays the two-guard street, triggers a hit or a revive directly
 * on a character, runs one frame and counts the playing effects by object name. It then runs
 * enough frames for the effect to end and expects a count of zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec3;

// The shipped content's one-shot effects, as a player sees them in play.
class EffectsScenario : public ::testing::Test {
  protected:
    // The effects playing now whose object is called `name`.
    static int Playing(GameSession& session, const std::string& name) {
        int count = 0;
        for (auto* view : session.Runtime().Scenes().FindObjectsOfType<game::ParticleSystemView>()) {
            auto* system = view->gameObject().GetComponent<engine::ParticleSystem>();
            // Finished effects may still be in the scene, so a matching name is not enough: the
            // particle system on the same object must also be playing.
            if (view->gameObject().Name() == name && system && system->IsPlaying()) ++count;
        }
        return count;
    }
    // A blow may show either burst, so the sum is tested. A total of 1 also rules out both playing
    // together.
    static int Either(GameSession& session) {
        return Playing(session, "Punch Impact") + Playing(session, "Kick Impact");
    }

    TestDirectory directory;
};

TEST_F(EffectsScenario, AKnockOutFlashesAtTheHitAndTheFlashClearsAway) {
    // The session keeps its data in a subfolder, apart from the test content written under the
    // directory itself.
    GameSession session(directory / "data",
                        OverContent(ContentWithTestLevel(directory.Path(), "Two Guard Street")));
    StartPlaying(session);
    game::ComputerPlayerController& guard = *session.CurrentLevel()->ComputerPlayerControllers().front();
    EXPECT_EQ(Either(session), 0);

    guard.OnHit(guard.transform().Position() + vec3{0.f, 1.2f, 0.f}, vec3{0.f, 0.f, 1.f}, 1.f);
    session.Frames(1);
    EXPECT_EQ(Either(session), 1) << "one impact burst where the blow landed";
    session.Frames(120);
    EXPECT_EQ(Either(session), 0) << "the burst is gone once its sparks are";
}

TEST_F(EffectsScenario, AReviveBurstsAroundTheRunnerWhereHeGetsUp) {
    GameSession session(directory / "data",
                        OverContent(ContentWithTestLevel(directory.Path(), "Two Guard Street")));
    StartPlaying(session);
    game::HumanPlayerController& runner = session.CurrentLevel()->GetHumanPlayerController();
    // Three metres from where the runner stands, so that a burst left at the old position would
    // miss the one centimetre tolerance below.
    const vec3 spot = runner.transform().Position() + vec3{0.f, 0.f, 3.f};
    runner.Revive(spot);
    session.Frames(1);
    ASSERT_EQ(Playing(session, "Revive Burst"), 1);
    for (auto* view : session.Runtime().Scenes().FindObjectsOfType<game::ParticleSystemView>()) {
        if (view->gameObject().Name() == "Revive Burst") {
            EXPECT_LT(glm::distance(view->transform().Position(), spot), 0.01f);
        }
    }
    session.Frames(180);
    EXPECT_EQ(Playing(session, "Revive Burst"), 0);
}

}  // namespace
}  // namespace scenario
