/*
 * Brings a running game to one screen per case, draws it in a GPU window and compares the pixels
 * read back with expected colours. A table of cases feeds a single parameterised test: the main
 * menu comes up first, the case's callback swaps in its own screen, and one frame captured after
 * that serves the case's whole list of checks. A check finds an element by path below the parent
 * the screens share, then either samples one pixel of it or counts the pixels near the text colour
 * inside its rectangle.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningScreens.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"
#include "support/GpuWindow.h"

namespace {

using engine::Color;

// The window and the input system get this same size, and element corners are used as pixel
// positions in the captured frame without any scaling, so the sizes have to agree.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Takes 0xRRGGBB and gives channels from 0 to 1 with full alpha: 0xff7a1a becomes 255/255 = 1,
// 122/255 = 0.478 and 26/255 = 0.102.
Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1.f};
}

// Every channel has to lie within the tolerance by itself, so one channel that is far off is not
// made up for by two exact ones. Alpha is not compared.
bool ColorNear(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// What one screen must show: a solid colour at a point of an element (as a
// fraction of its rectangle), or text of a colour drawn in a label's rectangle.
struct Check {
    const char* path;  // below the UI root
    bool glyphs;       // text pixels (else a solid colour at `at`)
    Color color;
    // Null leaves out the comparison of the string; the pixels are counted all the same.
    const char* text = nullptr;  // the label's text, for glyph checks
    // A tenth of the way across at half height. The point has to miss any label on the element,
    // since a pixel of a glyph would read as the text's colour.
    engine::vec2 at{0.1f, 0.5f};
};

struct ScreenCase {
    const char* name;
    // Brings the screen up in a running game: the main menu is up at the start.
    std::function<void(scenario::GameSession&)> show;
    std::vector<Check> checks;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

using screens_support::Find;
using screens_support::ShowInstead;

// The shipped main scene in a running game, drawn for real and read back.
class ScreensRender : public testing::TestWithParam<ScreenCase> {
  protected:
    // GoogleTest builds a new fixture for every case, so no two cases hand the same directory
    // object to their sessions.
    scenario::TestDirectory directory;
};

}  // namespace

TEST_P(ScreensRender, ShowsItsTextsAndColours) {
    scenario::GameSession session(directory.Path());
    testing_support::GpuWindow gpu;
    OPEN_GPU_OR_SKIP(gpu, session.Renderer(), kWidth, kHeight);
    engine::Input::Current()->SetScreen({kWidth, kHeight}, 160.f);
    // The controller has to exist before the next line, which takes a reference to it.
    ASSERT_TRUE(session.RunUntil([&] { return session.Find<game::MainScreenController>() != nullptr; }, 300));
    auto& menu = Find<game::MainScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(menu));
    // The prompt may or may not be up, so null is a normal answer here; one that is up gets
    // answered before the case's screen is shown.
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    // With this progression the table expects "LEVEL 2" on the gameplay screen, but "LEVEL 1" on
    // the main menu and in both win titles.
    session.Levels()->SetLevelProgression(2);
    session.Data()->SetCurrency(100);  // enough for an upgrade: the button in its enabled look

    GetParam().show(session);
    session.Frames(40);
    std::string error;
    auto frame = session.Renderer().ReadFrame(error);
    ASSERT_TRUE(frame) << error;
    // The parent of the menu is the root for the paths, which is why they start with a screen's
    // own name, such as "Level Win/Title". It serves the other screens too.
    engine::Transform& ui = *menu.transform().Parent();

    for (const Check& check : GetParam().checks) {
        SCOPED_TRACE(check.path);
        engine::Transform* found = ui.Find(check.path);
        ASSERT_NE(found, nullptr);
        // An inactive element is not drawn, so its rectangle would show the pixels of whatever
        // lies behind it.
        ASSERT_TRUE(found->gameObject().ActiveInHierarchy());
        const auto corners = found->gameObject().GetComponent<engine::RectTransform>()->ScreenCorners();
        // Corners 0 and 2 are diagonal opposites. The loops below count upwards from one to the
        // other, so corner 0 has to hold the smaller x and y.
        const engine::vec2 min = corners[0];
        const engine::vec2 max = corners[2];
        if (!check.glyphs) {
            // Mixes each axis by its own fraction: between (100, 200) and (300, 260), the
            // fractions {0.1, 0.5} give (120, 230).
            const engine::vec2 p = glm::mix(min, max, check.at);
            const Color pixel = frame->At(static_cast<int>(p.x), static_cast<int>(p.y));
            // Allows three steps of an 8-bit channel for rounding.
            EXPECT_TRUE(ColorNear(pixel, check.color, 3.f / 255.f))
                << "colour " << pixel.r << " " << pixel.g << " " << pixel.b;
            continue;
        }
        if (check.text) {
            // The string is compared separately because the pixel count below can't tell which
            // letters were drawn.
            EXPECT_EQ(found->gameObject().GetComponent<engine::Text>()->GetText(), check.text);
        }
        int inked = 0;
        int total = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
                // 0.12 is about 30 of 255 steps, much wider than for solid colours, so glyph
                // pixels slightly blended with the background still count.
                inked += ColorNear(frame->At(x, y), check.color, 0.12f) ? 1 : 0;
                ++total;
            }
        }
        // Together the two limits tell text from an empty label and from a filled box. In a
        // rectangle of 100 by 20 pixels, total is 2000 and 31 to 999 matching pixels pass.
        EXPECT_GT(inked, 30) << "text pixels in the label's rectangle";
        EXPECT_LT(inked, total / 2) << "glyphs, not a filled box";
    }
}

// The lambda at the end supplies the last part of each test's name, as in
// Screens/ScreensRender.ShowsItsTextsAndColours/MainMenu. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensRender,
    testing::Values(
        ScreenCase{"MainMenu",
                   [](scenario::GameSession&) {},
                   {{"Main Menu/Play Button", false, Hex(0xff7a1a)},
                    {"Main Menu/Play Button/Label", true, Hex(0xffffff), "PLAY"},
                    {"Main Menu/Level/Text", true, Hex(0xffffff), "LEVEL 1"},
                    {"Main Menu/Logo/Title", true, Hex(0xffd23f), "FISTFALL"},
                    {"Main Menu/Upgrade", false, Hex(0x8a5cff), nullptr, {0.04f, 0.5f}},
                    {"Main Menu/World/World Progress/Start Name", true, Hex(0xffffff), "CITY"},
                    {"Main Menu/World/World Progress/Start", false, Hex(0xff5a6e), nullptr, {0.5f, 0.5f}}}},
        ScreenCase{"Gameplay",
                   [](scenario::GameSession& s) { ShowInstead<game::GameplayScreenController>(s); },
                   {{"Gameplay/Level/Text", true, Hex(0xffffff), "LEVEL 2"}}},
        ScreenCase{"LevelWin",
                   [](scenario::GameSession& s) { ShowInstead<game::LevelWinScreenController>(s); },
                   {{"Level Win/Title", true, Hex(0xffd23f), "LEVEL 1 COMPLETE"},
                    {"Level Win/Earned/Amount", true, Hex(0xffd23f), "0"},
                    {"Level Win/Next Button", false, Hex(0x2fd06b)},
                    {"Level Win/Next Button/Label", true, Hex(0xffffff), "NEXT"}}},
        ScreenCase{"WorldWin",
                   [](scenario::GameSession& s) {
                       // Runs before the screen comes up, when the test has already set the level
                       // progression.
                       Find<game::WorldWinScreenController>(s).SetToCurrent();
                       ShowInstead<game::WorldWinScreenController>(s);
                   },
                   {{"World Win/Title", true, Hex(0xffd23f), "LEVEL 1 COMPLETE"},
                    {"World Win/World", true, Hex(0xffffff), "CITY COMPLETED!"}}},
        ScreenCase{"Revive",
                   [](scenario::GameSession& s) { ShowInstead<game::ReviveScreenController>(s); },
                   {{"Revive/Title", true, Hex(0xffffff), "REVIVE?"},
                    {"Revive/Video/Revive Button", false, Hex(0x8a5cff), nullptr, {0.05f, 0.5f}}}},
        ScreenCase{"Retry",
                   [](scenario::GameSession& s) { ShowInstead<game::RetryScreenController>(s); },
                   {{"Retry/Title", true, Hex(0xffffff), "TRY AGAIN"},
                    {"Retry/Button Parent/Retry Button", false, Hex(0xff7a1a)},
                    {"Retry/Button Parent/Retry Button/Label", true, Hex(0xffffff), "RETRY"}}},
        ScreenCase{"BonusEarn",
                   [](scenario::GameSession& s) { ShowInstead<game::BonusEarnScreenController>(s); },
                   {{"Bonus Earn/Bonus Coins/Amount", true, Hex(0xffd23f), "0"}}},
        ScreenCase{"WorldProgress",
                   [](scenario::GameSession& s) { ShowInstead<game::WorldProgressScreen>(s); },
                   {{"World Progress/Panel/Caption", true, Hex(0xffd23f), "WORLD PROGRESS"}}}),
    [](const auto& info) { return std::string(info.param.name); });
