#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoplayBot.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

// The bot plays a copy of the shipped game whose level list is a street of two guards alone, with both of its
// guards turned to look down the track, away from the runner: a level a player wins by running up
// behind them.
class AutoplayScenario : public ::testing::Test {
  protected:
    std::filesystem::path GuardsLookingAway() {
        const auto content = ContentWithTestLevel(directory.Path(), "Two Guard Street");
        const auto file = content / "scenes" / "Two Guard Street.json";
        nlohmann::json level = nlohmann::json::parse(TestDirectory::ReadText(file));
        for (auto& object : level["objects"][1]["children"]) {
            if (object.value("prefab", "") != "prefabs/characters/Gunman") continue;
            object["rotation"] = {0, 0, 0};
            object.erase("components");
        }
        WriteFile(file, level.dump(1));
        return content;
    }

    // Plays until the bot is done (or `maxFrames`), and returns the report file's text.
    std::string Play(const std::filesystem::path& content, const std::string& name, int& status) {
        engine::Random::Seed(11);
        GameSession session(directory / name, OverContent(content));
        game::AutoplayOptions options;
        options.reportPath = directory / (name + ".jsonl");
        game::AutoplayBot bot({session.Runtime(), *engine::Input::Current(),
                               session.Project().GetDebugOptions(), &session.Sdk()},
                              options, 1);
        std::string error;
        EXPECT_TRUE(bot.Open(error)) << error;
        for (int frame = 0; frame < kMaxFrames && !bot.Finished(); ++frame) {
            bot.BeforeFrame();
            session.Frame();
        }
        EXPECT_TRUE(bot.Finished()) << "the bot did not finish in " << kMaxFrames << " frames";
        status = bot.ExitStatus();
        attempts = bot.Report().Attempts();
        return TestDirectory::ReadText(options.reportPath);
    }

    static constexpr int kMaxFrames = 60 * 90;
    TestDirectory directory;
    std::vector<game::AutoplayAttempt> attempts;
};

TEST_F(AutoplayScenario, WinsThroughTheTouchInputAndReportsTheAttempt) {
    int status = -1;
    const std::string report = Play(GuardsLookingAway(), "first", status);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(attempts.empty());
    const game::AutoplayAttempt& last = attempts.back();
    EXPECT_EQ(last.result, game::AutoplayAttempt::Result::Won);
    EXPECT_EQ(last.level, "Two Guard Street");
    EXPECT_EQ(last.guards, 2);
    EXPECT_EQ(last.knockedOut, 2) << "it comes at every guard on the way";
    EXPECT_GT(last.gems, 0);
    EXPECT_GT(last.coins, last.gems) << "the gate's coins come on top of the gems";
    EXPECT_EQ(last.revives, 0);
    const auto line = nlohmann::json::parse(report.substr(0, report.find('\n')));
    EXPECT_EQ(line["level"], "Two Guard Street");
    EXPECT_EQ(line["result"], game::AutoplayAttempt::ResultName(attempts.front().result));
}

TEST_F(AutoplayScenario, TheSameSeedGivesTheSameReportFrameForFrame) {
    const auto content = GuardsLookingAway();
    int first = -1;
    int second = -1;
    const std::string once = Play(content, "once", first);
    const std::string again = Play(content, "again", second);
    EXPECT_FALSE(once.empty());
    EXPECT_EQ(once, again);
}

// The proof that every shipped level can be beaten: the bot plays the whole level list once, through
// the touch input, and must win each level without a revive.
TEST_F(AutoplayScenario, WinsEveryShippedLevelWithoutARevive) {
    engine::Random::Seed(3);
    GameSession session(directory / "shipped");
    const int levels = ShippedLevelCount();
    game::AutoplayOptions options;
    game::AutoplayBot bot(
        {session.Runtime(), *engine::Input::Current(), session.Project().GetDebugOptions(), &session.Sdk()},
        options, levels);
    for (int frame = 0; frame < levels * 60 * 150 && !bot.Finished(); ++frame) {
        bot.BeforeFrame();
        session.Frame();
    }
    ASSERT_TRUE(bot.Finished()) << "the bot did not get through the level list";
    for (int index = 0; index < levels; ++index) {
        bool won = false;
        std::string tries;
        for (const auto& a : bot.Report().Attempts()) {
            if (a.index != index) continue;
            won = won || a.IsCleanWin();
            tries += "\n  " + a.level + ": " + game::AutoplayAttempt::ResultName(a.result) + ", " +
                     std::to_string(a.revives) + " revive(s), runner last at x " + std::to_string(a.endX) +
                     " z " + std::to_string(a.endZ);
        }
        EXPECT_TRUE(won) << "level " << index << " was not won without a revive:" << tries;
    }
}

}  // namespace
}  // namespace scenario
