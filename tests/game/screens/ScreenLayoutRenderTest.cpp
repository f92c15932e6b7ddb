/*
 * Boots the game at several phone sizes, brings up one screen at a time and checks that nothing
 * the player should read or press is covered. DrawnGraphics flattens the canvases into one list in
 * drawing order, and the helpers after it reason about that list by index: a later entry lies on
 * top of an earlier one. The fixture's Boot must come first, as it creates the session; the case
 * then opens its screen, and Draw attaches the GPU before any frame is read back. Pixels from that
 * frame confirm what the rectangles claim. Without a GPU window the tests end as skipped.
 */
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningScreens.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/interactables/FinishController.h"
#include "game/player/HumanPlayerController.h"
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

using engine::vec2;

// An axis-aligned rectangle in screen pixels, with min at or below max on both axes once BoxOf has
// filled it.
struct Box {
    vec2 min{0.f};
    vec2 max{0.f};

    // The shared area must be more than a pixel wide and high, so neighbours that touch or round
    // into each other do not count: 0 to 100 against 99.5 to 200 shares just 0.5.
    bool Overlaps(const Box& o) const {
        const vec2 lo = glm::max(min, o.min);
        const vec2 hi = glm::min(max, o.max);
        return hi.x - lo.x > 1.f && hi.y - lo.y > 1.f;
    }
    // Half a pixel of tolerance on each side, so a layer that should fill the screen still does
    // after rounding.
    bool Contains(const Box& o) const {
        return min.x <= o.min.x + 0.5f && min.y <= o.min.y + 0.5f && max.x >= o.max.x - 0.5f &&
               max.y >= o.max.y - 0.5f;
    }
    bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    vec2 Center() const { return (min + max) * 0.5f; }
};

// One graphic as the frame draws it, in the order of drawing across every canvas.
struct Drawn {
    // A raw pointer into the scene: use the list before running frames that could destroy the
    // graphic.
    engine::Graphic* graphic = nullptr;
    std::string path;
    Box box;
    float alpha = 0.f;  // what reaches the screen: groups times the graphic's own colour
    bool text = false;
    bool interactive = false;
};

std::string PathOf(const engine::Transform& t) {
    const engine::Transform* parent = t.Parent();
    const std::string name(t.gameObject().Name());
    return parent ? PathOf(*parent) + "/" + name : name;
}

// Starts inside out, so the first corner replaces both min and max. Taking all the corners gives
// the bounds of a rotated rectangle too.
Box BoxOf(const engine::RectTransform& rect) {
    Box box{vec2(1e9f), vec2(-1e9f)};
    for (const vec2 corner : rect.ScreenCorners()) {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
    }
    return box;
}

std::vector<Drawn> DrawnGraphics(scenario::GameSession& session) {
    auto canvases = session.Runtime().Scenes().FindObjectsOfType<engine::Canvas>();
    // Stable, so canvases with the same sorting order stay in the order they were found and the
    // list does not shuffle between calls.
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Drawn> drawn;
    for (const engine::Canvas* canvas : canvases) {
        for (const engine::Canvas::Element& element : canvas->Elements()) {
            engine::Graphic* g = element.graphic.Get();
            // Graphics that are gone, switched off or without a rectangle put nothing on the
            // screen.
            if (!g || !g->IsActiveAndEnabled() || !g->Rect()) continue;
            Drawn d;
            d.graphic = g;
            d.path = PathOf(g->transform());
            d.box = BoxOf(*g->Rect());
            d.alpha = element.alpha * g->Color().a;
            auto* text = dynamic_cast<engine::Text*>(g);
            // An empty text draws no letters, so it must not count as something to read.
            d.text = text && !text->GetText().empty();
            auto* selectable = g->gameObject().GetComponent<engine::Selectable>();
            d.interactive = selectable && selectable->IsInteractable() && g->raycastTarget;
            drawn.push_back(d);
        }
    }
    return drawn;
}

bool IsAncestor(const Drawn& a, const Drawn& b) {
    return b.graphic->transform().IsChildOf(a.graphic->transform());
}

// Goes by the colour's alpha and the groups above it, not by the sprite's pixels. From 0.9 up a
// layer counts as hiding what is below.
bool IsOpaqueImage(const Drawn& d) {
    return dynamic_cast<engine::Image*>(d.graphic) && d.alpha >= 0.9f;
}

constexpr size_t kNone = static_cast<size_t>(-1);

// The topmost nearly opaque image that hides `index` entirely, or kNone: what it hides is not part of
// what the player sees (the consent prompt's dimming hides the menu below it).
size_t HiddenBy(const std::vector<Drawn>& drawn, size_t index) {
    // Walks down from the top and stops just above `index`: with 5 entries and index 2 it tries 4,
    // then 3. For the last entry the loop does not run, so the unsigned counter never wraps into
    // use.
    for (size_t j = drawn.size(); j-- > index + 1;) {
        // An image that is a descendant of the graphic is part of it, like the face of a button,
        // and does not hide it. One image has to cover the whole box; two halves do not add up.
        if (IsOpaqueImage(drawn[j]) && !IsAncestor(drawn[index], drawn[j]) &&
            drawn[j].box.Contains(drawn[index].box))
            return j;
    }
    return kNone;
}

bool Hidden(const std::vector<Drawn>& drawn, size_t index) {
    return HiddenBy(drawn, index) != kNone;
}

// The texts and interactive elements the player sees.
std::vector<size_t> Readable(const std::vector<Drawn>& drawn) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        // Keeps indices rather than copies, because HiddenBy and the pair checks need the place in
        // the drawing order.
        if ((d.text || d.interactive) && d.alpha > 0.05f && !Hidden(drawn, i)) shown.push_back(i);
    }
    return shown;
}

// A shadow is a second text with the same string, recognised by that alone, and it overlaps its
// original on purpose.
bool IsDropShadow(const Drawn& a, const Drawn& b) {
    auto* ta = dynamic_cast<engine::Text*>(a.graphic);
    auto* tb = dynamic_cast<engine::Text*>(b.graphic);
    return ta && tb && ta->GetText() == tb->GetText();
}

// Compares each pair of readable graphics once. A label inside its own button is let through as a
// descendant. The result is empty when there are no faults, so comparing it with "" prints the
// whole list on failure.
std::string Overlaps(const std::vector<Drawn>& drawn) {
    std::ostringstream faults;
    const std::vector<size_t> shown = Readable(drawn);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Drawn& a = drawn[shown[i]];
            const Drawn& b = drawn[shown[j]];
            if (IsAncestor(a, b) || IsAncestor(b, a) || IsDropShadow(a, b)) continue;
            if (a.box.Overlaps(b.box)) faults << "\n  " << a.path << " overlaps " << b.path;
        }
    }
    return faults.str();
}

// A screen-filling opaque image is a modal's dimming: only its own content may be drawn over it.
std::string DrawnOverDimming(const std::vector<Drawn>& drawn, vec2 screen) {
    std::ostringstream faults;
    const Box whole{vec2(0.f), screen};
    for (size_t j = 0; j < drawn.size(); ++j) {
        if (!IsOpaqueImage(drawn[j]) || !drawn[j].box.Contains(whole)) continue;
        for (size_t k = j + 1; k < drawn.size(); ++k) {
            // Something a still higher layer hides is no fault, since the player does not see it
            // over the dimming.
            if (drawn[k].alpha > 0.05f && !IsAncestor(drawn[j], drawn[k]) && !Hidden(drawn, k))
                faults << "\n  " << drawn[k].path << " shows over " << drawn[j].path;
        }
    }
    return faults.str();
}

// Whether anything visible drawn after `after` covers a screen point.
bool DrawnOverAfter(const std::vector<Drawn>& drawn, size_t after, vec2 point) {
    for (size_t k = after + 1; k < drawn.size(); ++k) {
        if (drawn[k].alpha > 0.05f && drawn[k].box.Contains(point)) return true;
    }
    return false;
}

// Compares red, green and blue one by one and leaves alpha out.
bool Near(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Every visible panel, button or text whose rectangle holds a screen point (full-screen layers aside).
std::string Covering(const std::vector<Drawn>& drawn, vec2 point, vec2 screen) {
    std::string found;
    for (const Drawn& d : drawn) {
        // Backgrounds and dimmings hold every point of the screen and would otherwise be reported
        // each time.
        const bool fullScreen = d.box.Contains(Box{vec2(0.f), screen});
        if (d.alpha > 0.05f && !fullScreen && d.box.Contains(point)) found += "\n  " + d.path;
    }
    return found;
}

struct Size {
    int width;
    int height;
};

struct LayoutCase {
    const char* name;
    // False leaves the consent prompt open, so the case is laid out with it on top.
    bool answerConsent;
    // Brings the screen up from the main menu, where Boot stops.
    std::function<void(scenario::GameSession&)> show;
};

void PrintTo(const LayoutCase& screenCase, std::ostream* out) {
    *out << screenCase.name;
}

void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

using screens_support::Find;
using screens_support::ShowInstead;

// The parent of the main screen, from which paths such as "Gameplay/Fever" are looked up.
engine::Transform& UiRoot(scenario::GameSession& session) {
    return *Find<game::MainScreenController>(session).transform().Parent();
}

void OpenSettings(scenario::GameSession& session) {
    engine::Transform* gear = UiRoot(session).Find("Main Menu/Settings");
    // Throws rather than asserts, because this runs outside a test body; the message then names
    // what is missing.
    if (!gear) throw std::runtime_error("the menu has no settings button");
    gear->gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
}

void Play(scenario::GameSession& session) {
    Find<game::MainScreenController>(session).OnPlayClicked();
    session.RunUntilShown(Find<game::GameplayScreenController>(session));
    // The fever bar shows in levels with a bonus: show it here too, where it would sit.
    if (engine::Transform* fever = UiRoot(session).Find("Gameplay/Fever"))
        fever->gameObject().SetActive(true);
}

// SceneInTheClear takes entry 1 for its case names, so MainMenu has to stay second.
const LayoutCase kScreens[] = {
    {"FirstLaunch", false, [](scenario::GameSession&) {}},
    {"MainMenu", true, [](scenario::GameSession&) {}},
    {"SettingsOpen", true, OpenSettings},
    {"Gameplay", true, Play},
    {"LevelWin", true, ShowInstead<game::LevelWinScreenController>},
    {"WorldWin", true,
     [](scenario::GameSession& s) {
         // Has to come before the screen is shown, which happens on the next line.
         Find<game::WorldWinScreenController>(s).SetToCurrent();
         ShowInstead<game::WorldWinScreenController>(s);
     }},
    {"WorldProgress", true, ShowInstead<game::WorldProgressScreen>},
    {"Revive", true, ShowInstead<game::ReviveScreenController>},
    {"Retry", true, ShowInstead<game::RetryScreenController>},
    {"BonusEarn", true, ShowInstead<game::BonusEarnScreenController>},
};

// The first and last have the same 9:16 shape at different pixel counts, while the middle one is
// taller, 9:20. VibrationSwitch uses the first.
const Size kSizes[] = {{1080, 1920}, {1080, 2400}, {1440, 2560}};

// The shipped main scene, laid out and drawn for real at a phone's size.
class ScreenLayout : public testing::TestWithParam<std::tuple<LayoutCase, Size>> {
  protected:
    // Steps headless (drawing every frame in software would be slow); Draw() adds the GPU.
    void Boot(const Size& size, bool answerConsent) {
        session = std::make_unique<scenario::GameSession>(directory.Path());
        this->size = size;
        screen = {static_cast<float>(size.width), static_cast<float>(size.height)};
        // Input and renderer are each told the size, before the first frames run, so that both
        // work with the same screen.
        engine::Input::Current()->SetScreen(screen, 400.f);
        session->Renderer().SetScreenSize({size.width, size.height});
        ASSERT_TRUE(session->RunUntilShown(scenario::Screen<game::MainScreenController>(*session)));
        // The prompt may be absent, so it is checked before it is answered.
        if (auto* consent = session->Sdk().ShownConsentPrompt(); consent && answerConsent)
            consent->Answer(true);
        session->Frames(10);
    }

    // Draws the next frames on a GPU at the case's size; false (the test skipped) without a display.
    bool Draw() {
        // GTEST_SKIP returns from the function it stands in, so the reason is stored here and the
        // test itself does the skipping.
        if (!gpu.Open(session->Renderer(), size.width, size.height)) {
            skipReason = gpu.error;
            return false;
        }
        session->Frames(2);
        return true;
    }

    // Declared before the session that is given its path, so it is destroyed after it.
    scenario::TestDirectory directory;
    std::unique_ptr<scenario::GameSession> session;
    // Declared after the session, so it is destroyed first, while the renderer it was opened on
    // still exists.
    testing_support::GpuWindow gpu;
    Size size{0, 0};
    vec2 screen{0.f};
    std::string skipReason;
};

// Gives names such as MainMenu_1080x1920. Both suites can share it because their parameters have
// the same type.
std::string CaseName(const testing::TestParamInfo<std::tuple<LayoutCase, Size>>& info) {
    const auto& [screenCase, size] = info.param;
    return std::string(screenCase.name) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

}  // namespace

TEST_P(ScreenLayout, NothingReadableOverlapsOrShowsOverADimming) {
    const auto& [screenCase, size] = GetParam();
    Boot(size, screenCase.answerConsent);
    screenCase.show(*session);
    session->Frames(45);
    if (!Draw()) GTEST_SKIP() << skipReason;
    std::string error;
    const auto frame = session->Renderer().ReadFrame(error);
    ASSERT_TRUE(frame) << error;

    // No frame runs between the read-back and this list, so the rectangles and the pixels describe
    // the same moment.
    const std::vector<Drawn> drawn = DrawnGraphics(*session);
    // An empty screen would pass the checks below without testing anything.
    ASSERT_FALSE(Readable(drawn).empty());
    EXPECT_EQ(Overlaps(drawn), "");
    EXPECT_EQ(DrawnOverDimming(drawn, screen), "");
    // What the layout calls hidden is hidden in the frame: its middle shows the colour of what hides it.
    for (size_t i = 0; i < drawn.size(); ++i) {
        const size_t cover = HiddenBy(drawn, i);
        // A faint graphic would hardly change the pixel even if it did show through, so it proves
        // nothing.
        if (cover == kNone || drawn[i].alpha < 0.5f) continue;
        // The centre may lie off the screen. The upper limit is the last pixel, 1079 for a width
        // of 1080.
        const vec2 p = glm::clamp(drawn[i].box.Center(), vec2(0.f), screen - 1.f);
        // Something drawn over the cover would colour this pixel itself, so the comparison would
        // say nothing about the cover.
        if (DrawnOverAfter(drawn, cover, p)) continue;
        const engine::Color pixel = frame->At(static_cast<int>(p.x), static_cast<int>(p.y));
        // A cover at alpha 0.9 lets a tenth of what is below through, which shifts a channel by
        // 0.1 at most; 0.12 leaves room for that and for rounding.
        EXPECT_TRUE(Near(pixel, drawn[cover].graphic->Color(), 0.12f))
            << drawn[i].path << " shows through " << drawn[cover].path;
    }
}

// Ten screens at three sizes make 30 tests.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kSizes)), CaseName);

// The runner on the menu and the finish gate in play are in the clear: no panel, button or text
// is drawn over them.
class SceneInTheClear : public ScreenLayout {};

TEST_P(SceneInTheClear, MenuShowsTheRunnerAndPlayShowsTheGate) {
    const Size size = std::get<1>(GetParam());
    Boot(size, true);
    session->Frames(30);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* runner = session->Find<game::HumanPlayerController>();
    ASSERT_NE(runner, nullptr);
    // Low, middle and high on the runner's body, so a panel over just the feet or the head is
    // found too.
    for (const float height : {0.3f, 1.0f, 1.6f}) {
        const engine::vec3 at =
            camera->WorldToScreenPoint(runner->transform().Position() + engine::vec3(0, height, 0));
        SCOPED_TRACE("runner at " + std::to_string(height) + " m");
        EXPECT_EQ(Covering(DrawnGraphics(*session), vec2(at), screen), "");
    }

    Play(*session);
    session->Frames(30);
    // The menu half above needs the layout alone and has already run by now; its failures count
    // even where the gate half is skipped.
    if (!Draw()) GTEST_SKIP() << skipReason;
    auto* gate = session->Find<game::FinishController>();
    ASSERT_NE(gate, nullptr);
    const engine::vec3 at =
        camera->WorldToScreenPoint(gate->transform().Position() + engine::vec3(0, 1.5f, 0));
    // The gate must be in front of the camera, or its projected point would mean nothing.
    ASSERT_GT(at.z, 0.f);
    EXPECT_EQ(Covering(DrawnGraphics(*session), vec2(at), screen), "") << "the finish gate is covered";
}

// The test reads the size alone; the MainMenu entry is there to fill the tuple and give the name.
INSTANTIATE_TEST_SUITE_P(Sizes, SceneInTheClear,
                         testing::Combine(testing::Values(kScreens[1]), testing::ValuesIn(kSizes)), CaseName);

// The vibration switch reads differently on and off, in real pixels.
class VibrationSwitch : public ScreenLayout {};

// TEST_F on a parameterised fixture: it runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(VibrationSwitch, OffLooksDifferentFromOn) {
    Boot(kSizes[0], true);
    OpenSettings(*session);
    session->Frames(30);
    if (!Draw()) GTEST_SKIP() << skipReason;
    engine::Transform* row = UiRoot(*session).Find("Main Menu/Settings/Options/Vibration");
    ASSERT_NE(row, nullptr);
    auto* toggle = row->gameObject().GetComponent<engine::Toggle>();
    engine::Transform* knobSwitch = row->Find("Switch");
    ASSERT_NE(knobSwitch, nullptr);
    const engine::RectTransform& switchRect = *knobSwitch->gameObject().GetComponent<engine::RectTransform>();

    // Sets the switch, lets two frames draw the change and returns two pixels from the result: the
    // row's background and the place of the knob.
    auto look = [&](bool on) {
        toggle->SetIsOn(on);
        session->Frames(2);
        std::string error;
        const auto frame = session->Renderer().ReadFrame(error);
        EXPECT_TRUE(frame) << error;
        const Box rowBox = BoxOf(*row->gameObject().GetComponent<engine::RectTransform>());
        const Box knobSide = BoxOf(switchRect);
        // Eight pixels in from the left edge at mid-height, where the row's own colour shows.
        const vec2 background{rowBox.min.x + 8.f, rowBox.Center().y};
        // Three quarters along the switch, the knob's place while on: a switch from x = 100 to 200
        // is sampled at 175.
        const vec2 knob{glm::mix(knobSide.min.x, knobSide.max.x, 0.75f), knobSide.Center().y};
        return std::pair{frame->At(static_cast<int>(background.x), static_cast<int>(background.y)),
                         frame->At(static_cast<int>(knob.x), static_cast<int>(knob.y))};
    };
    const auto [onBackground, onKnob] = look(true);
    const auto [offBackground, offKnob] = look(false);
    EXPECT_GT(onBackground.g, onBackground.r + 0.3f) << "green while on";
    EXPECT_LT(std::abs(offBackground.g - offBackground.r), 0.1f) << "grey while off";
    // The three channels add up to 3 for white, so 2.7 asks for an average of 0.9, nearly white.
    // The limit of 1.5 below means an average under one half.
    EXPECT_GT(onKnob.r + onKnob.g + onKnob.b, 2.7f) << "the knob shows while on";
    EXPECT_LT(offKnob.r + offKnob.g + offKnob.b, 1.5f) << "and is gone while off";
}
