/*
 * Starts the game once per world as a first-time player, captures a frame of play at that world's
 * first level and checks that the worlds differ visibly. A first session works out which entry of
 * the level list opens each world. Then each shot uses two sessions on one directory: the first
 * saves the world index and the second loads it and plays. The shots are compared pair by pair,
 * and the first one also has to show the tutorial card with a dark pixel on it.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/DataModel.h"
#include "game/tutorial/TutorialView.h"
#include "game/worlds/WorldController.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"
#include "support/GpuWindow.h"

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kWorlds = 3;  // City, Desert, Snow

// The entry of the level list that opens each world, as the shipped settings lay the worlds out:
// each world's length from the world controller, the list played round again past its end.
std::vector<int> FirstLevelOfEachWorld(const engine::testing_support::TestDirectory& directory) {
    scenario::GameSession session(directory.Path());
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and so don't compile in
    // a function that returns one.
    EXPECT_TRUE(session.RunUntil([&] { return session.Find<game::WorldController>() != nullptr; }));
    auto& worlds = *session.Find<game::WorldController>();
    const int count = scenario::ShippedLevelCount();
    std::vector<int> first;
    int index = 0;
    for (int world = 0; world < kWorlds; ++world) {
        // The length asked for below is that of the current world, so the index has to be set
        // first.
        session.Data()->SetWorldIndex(world);
        // The remainder wraps the running total round the list. With worlds of 10 levels each and
        // a list of 15, the entries are 0, 10 and 20 % 15 = 5.
        first.push_back(index % count);
        index += worlds.LevelsInCurrentWorld();
    }
    session.Data()->SetWorldIndex(0);
    return first;
}

// Gives the mean difference per colour channel from 0 (equal) to 1, leaving out alpha. If every
// channel differs by 51 steps, the result is 51 / 255 = 0.2. The loop runs over a's bytes and
// reads b at the same indices, so both frames need the same size.
float Difference(const engine::FrameCapture& a, const engine::FrameCapture& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    }
    // Four bytes a pixel, three of them counted: a frame of 540 by 960 has 2073600 bytes and
    // 1555200 colour channels.
    return static_cast<float>(sum / (a.rgba.size() / 4 * 3) / 255.0);
}

struct WorldShot {
    engine::FrameCapture frame;
    bool cardShown = false;
    // Filled in only when cardShown is true.
    engine::Color cardPixel;
};

// One first-time player per world: the saved world is set, then the run starts at that world's
// first level and a frame of play is drawn for real.
class WorldLevels : public testing::Test {
  protected:
    // Returns false if the window can't be opened, with the cause in skipReason, or if the frame
    // can't be read, which has then been recorded as a failure.
    bool Shoot(int world, int level, WorldShot& shot) {
        engine::testing_support::TestDirectory directory;
        {
            // The inner scope ends this session before the next one opens the same directory, so
            // the world index reaches the second session through the save alone.
            scenario::GameSession setup(directory.Path());
            EXPECT_TRUE(setup.RunUntil([&] { return setup.Data() != nullptr; }));
            setup.Data()->SetWorldIndex(world);
            setup.Data()->Save();
        }
        scenario::GameSession::Options options;
        options.startLevel = level;
        scenario::GameSession session(directory.Path(), options);
        engine::Input::Current()->SetScreen({float(kScreenWidth), float(kScreenHeight)}, 200.f);
        // Play runs for a while before the window exists, so the renderer is told the size here
        // instead of getting it from the window.
        session.Renderer().SetScreenSize({kScreenWidth, kScreenHeight});
        EXPECT_TRUE(session.RunUntilShown(scenario::Screen<game::MainScreenController>(session)));
        if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
        EXPECT_EQ(session.Data()->WorldIndex(), world);
        scenario::Screen<game::MainScreenController>(session).OnPlayClicked();
        EXPECT_TRUE(session.RunUntilShown(scenario::Screen<game::GameplayScreenController>(session)));
        session.Frames(30);
        testing_support::GpuWindow gpu;
        if (!gpu.Open(session.Renderer(), kScreenWidth, kScreenHeight)) {
            skipReason = gpu.error;
            return false;
        }
        // The window was opened after the frames above, so new ones have to run before there is a
        // picture to read.
        session.Frames(2);
        std::string error;
        auto frame = session.Renderer().ReadFrame(error);
        EXPECT_TRUE(frame) << error;
        if (!frame) return false;
        shot.frame = *frame;
        if (auto* card = session.Find<game::TutorialView>(); card && card->IsShowing()) {
            auto* group = card->gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
            auto* panel = group->gameObject().GetComponent<engine::Image>();
            // At nearly full alpha the pixel shows the card itself; during a fade it would be
            // mixed with the street behind.
            shot.cardShown = group->Alpha() > 0.99f && panel;
            if (shot.cardShown) {
                // Beside the words, inside the card's rounded ends.
                const auto corners = panel->Rect()->ScreenCorners();
                const engine::vec2 at = glm::mix(corners[0], corners[2], engine::vec2(0.3f, 0.5f));
                shot.cardPixel = frame->At(int(at.x), int(at.y));
            }
        }
        return true;
    }

    std::string skipReason;
};

}  // namespace

TEST_F(WorldLevels, EachWorldsFirstLevelLooksItsOwnAndTheFirstShowsTheSteeringCard) {
    engine::testing_support::TestDirectory probe;
    const std::vector<int> first = FirstLevelOfEachWorld(probe);
    ASSERT_EQ(first.size(), size_t(kWorlds));
    std::vector<WorldShot> shots(kWorlds);
    for (int world = 0; world < kWorlds; ++world) {
        SCOPED_TRACE("world " + std::to_string(world) + ", level entry " + std::to_string(first[world]));
        // GTEST_SKIP returns from the test, so one world without a picture ends it before the
        // comparisons, which need all three.
        if (!Shoot(world, first[world], shots[world])) GTEST_SKIP() << skipReason;
    }
    for (int a = 0; a < kWorlds; ++a) {
        // Starting at a + 1 visits each pair once: (0, 1), (0, 2) and (1, 2).
        for (int b = a + 1; b < kWorlds; ++b) {
            EXPECT_GT(Difference(shots[a].frame, shots[b].frame), 0.04f)
                << "worlds " << a << " and " << b << " look alike";
        }
    }
    // Fatal, because without a card there is no sampled pixel for the next check.
    ASSERT_TRUE(shots[0].cardShown) << "the first level greets a new player with its hint";
    const engine::Color pixel = shots[0].cardPixel;
    // The sum runs from 0 for black to 3 for white, so the limit means an average channel below
    // 0.4.
    EXPECT_LT(pixel.r + pixel.g + pixel.b, 1.2f) << "the dark card is drawn over the light street";
}
