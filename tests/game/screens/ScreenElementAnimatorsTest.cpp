/*
 * Checks what the animators do to one element outside any screen: fade, horizontal and vertical
 * slides, scale, and the idle pulse. MakeElement() builds an element with a known rectangle, lets
 * the case add its animator and runs one frame; the test then toggles the ScreenElementController
 * and reads the result, mostly as a single number through a probe. Because size and position are
 * fixed, the off-screen positions can be worked out by hand and stand as literals in the case
 * tables. The last suite repeats the exits on a taller window, to tie them to the real canvas
 * size.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/screens/FadeScreenElementAnimator.h"
#include "game/screens/HorizontalScreenElementAnimator.h"
#include "game/screens/ScaleIdleAnimation.h"
#include "game/screens/VerticalScreenElementAnimator.h"

using game::HorizontalScreenElementAnimator;
using game::ScreenElementController;
using game::VerticalScreenElementAnimator;
using screens_testing::ScreenWorld;

namespace {

// An element on its own, 200 x 100 canvas units, anchored to the top-left
// corner of the canvas at (300, -400), with the animator `Add` puts on it.
struct AnimatedElement {
    ScreenElementController* element;
    engine::RectTransform* rect;
};

AnimatedElement MakeElement(ScreenWorld& world, const std::function<void(engine::GameObject&)>& add) {
    auto& object = world.MakeRect("Element", nullptr, {200.f, 100.f});
    auto& rect = *object.GetComponent<engine::RectTransform>();
    // Anchors and pivot are all at the top-left, so anchoredPosition is the offset of the
    // element's top-left corner from the canvas's, with y more negative further down. Just outside
    // the left edge is then x = -200, one width, and just above the top is y = 100, one height.
    rect.anchorMin = rect.anchorMax = {0.f, 1.f};
    rect.pivot = {0.f, 1.f};
    rect.anchoredPosition = {300.f, -400.f};
    auto& element = object.AddComponent<ScreenElementController>();
    element.animationDuration = 0.3f;
    add(object);
    world.Frames(1);  // laid out once, as everything on screen is
    return {&element, &rect};
}

// What an animator moves, read back as one number.
using Probe = std::function<float(const AnimatedElement&)>;

struct PoseCase {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Probe probe;
    float shown;
    float hidden;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

float AnchoredX(const AnimatedElement& e) {
    return e.rect->anchoredPosition.x;
}
float AnchoredY(const AnimatedElement& e) {
    return e.rect->anchoredPosition.y;
}
float ScaleX(const AnimatedElement& e) {
    return e.rect->transform().LocalScale().x;
}
// Dereferences the group unchecked, so the object must have one: the Fade case adds it, and the
// test for an object with nothing to fade asserts it first.
float GroupAlpha(const AnimatedElement& e) {
    return e.rect->GetComponent<engine::CanvasGroup>()->Alpha();
}

class AnimatorPoses : public ScreenWorld, public testing::WithParamInterface<PoseCase> {};

}  // namespace

// Every toggle after the first goes to the state opposite to the one before, so a call that did
// nothing would leave the wrong pose. The instant ones are probed without running a frame, which
// requires the pose to be set inside the call; the animated ones must land on the same numbers
// once settled.
TEST_P(AnimatorPoses, InstantTogglesSetTheEndPosesAndAnimatedOnesEndThere) {
    const PoseCase& c = GetParam();
    AnimatedElement e = MakeElement(*this, c.add);

    e.element->Toggle(false, true, 1.f).Done();
    EXPECT_NEAR(c.probe(e), c.hidden, 1e-3f) << "instant hide";
    e.element->Toggle(true, true, 1.f).Done();
    EXPECT_NEAR(c.probe(e), c.shown, 1e-3f) << "instant show";

    FramesUntilSettled(e.element->Toggle(false, false, 1.f));
    EXPECT_NEAR(c.probe(e), c.hidden, 1e-3f) << "animated hide";
    FramesUntilSettled(e.element->Toggle(true, false, 1.f));
    EXPECT_NEAR(c.probe(e), c.shown, 1e-3f) << "animated show";
}

INSTANTIATE_TEST_SUITE_P(
    Animators, AnimatorPoses,
    testing::Values(
        PoseCase{"Fade",
                 [](engine::GameObject& o) {
                     o.AddComponent<engine::CanvasGroup>();
                     // The pair is the hidden alpha, then the shown one. Neither is 0 or 1, so an
                     // animator that ignored the range would fail.
                     o.AddComponent<game::FadeScreenElementAnimator>().fade = {0.2f, 0.9f};
                 },
                 GroupAlpha, 0.9f, 0.2f},
        // Shows from the left edge (x = -200), hides past the right one (1080 + 200).
        PoseCase{"HorizontalHide",
                 [](engine::GameObject& o) { o.AddComponent<HorizontalScreenElementAnimator>(); }, AnchoredX,
                 300.f, 1280.f},
        // Hides below the reference height (-1920 - 100).
        PoseCase{"VerticalHide",
                 [](engine::GameObject& o) { o.AddComponent<VerticalScreenElementAnimator>(); }, AnchoredY,
                 -400.f, -2020.f},
        PoseCase{"VerticalHideUp",
                 [](engine::GameObject& o) {
                     // The element leaves at y = 100, where its lower edge meets the top of the
                     // canvas (100 - 100 = 0).
                     o.AddComponent<VerticalScreenElementAnimator>().hideTo =
                         VerticalScreenElementAnimator::Directions::Up;
                 },
                 AnchoredY, -400.f, 100.f},
        PoseCase{"Scale", [](engine::GameObject& o) { o.AddComponent<game::ScaleScreenElementAnimator>(); },
                 ScaleX, 1.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Probe probe;
    float entry;  // where an animated show starts
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorEntries : public ScreenWorld, public testing::WithParamInterface<EntryCase> {};

// Read with no frame run, so the probe sees the pose at which the show starts. By default the
// horizontal hide leaves at x = 1280 and the show enters at x = -200; the Left case passes only if
// the show first jumps to its own side instead of starting where the hide ended. Up is the same
// with -2020 and 100.
TEST_P(AnimatorEntries, AnAnimatedShowStartsOffScreenOnTheChosenSide) {
    AnimatedElement e = MakeElement(*this, GetParam().add);
    e.element->Toggle(false, true, 1.f).Done();
    e.element->Toggle(true, false, 1.f).Done();
    EXPECT_NEAR(GetParam().probe(e), GetParam().entry, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AnimatorEntries,
    testing::Values(
        EntryCase{"Left", [](engine::GameObject& o) { o.AddComponent<HorizontalScreenElementAnimator>(); },
                  AnchoredX, -200.f},
        EntryCase{"Right",
                  [](engine::GameObject& o) {
                      o.AddComponent<HorizontalScreenElementAnimator>().showFrom =
                          HorizontalScreenElementAnimator::Directions::Right;
                  },
                  AnchoredX, 1280.f},
        EntryCase{"Up", [](engine::GameObject& o) { o.AddComponent<VerticalScreenElementAnimator>(); },
                  AnchoredY, 100.f},
        EntryCase{"Down",
                  [](engine::GameObject& o) {
                      o.AddComponent<VerticalScreenElementAnimator>().showFrom =
                          VerticalScreenElementAnimator::Directions::Down;
                  },
                  AnchoredY, -2020.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWorld, HidingAScaleElementWhileItShowsShrinksFromWhereItStands) {
    AnimatedElement e = MakeElement(*this, [](engine::GameObject& o) {
        auto& scale = o.AddComponent<game::ScaleScreenElementAnimator>();
        // Linear, so the scale follows time: 9 frames are 0.15 s of 0.3 s, giving about 0.5. One
        // frame is worth about 0.056, which the tolerance of 0.06 covers.
        scale.easeShow = scale.easeHide = engine::Ease::Linear;
    });
    e.element->Toggle(false, true, 1.f).Done();
    e.element->Toggle(true, false, 1.f).Done();
    Frames(9);
    const float halfWay = ScaleX(e);
    ASSERT_NEAR(halfWay, 0.5f, 0.06f);

    const engine::Promise<> hide = e.element->Toggle(false, false, 1.f);
    float previous = halfWay;
    // The scale must fall on each frame. A show tween left running would raise it again, and a
    // hide restarting from full size would jump above halfWay.
    while (hide.IsPending()) {
        Frames(1);
        EXPECT_LT(ScaleX(e), previous) << "the show tween no longer pulls it up";
        previous = ScaleX(e);
    }
    EXPECT_FLOAT_EQ(ScaleX(e), 0.f);
}

// With both an Image and a CanvasGroup present, the image is what gets faded. Its alpha starts at
// 1 yet is below 0.8 after 6 frames, so the show begins from the low end of the range and not from
// the alpha it found.
TEST_F(ScreenWorld, AFadeWithAnImageFadesOnlyTheImagesAlpha) {
    AnimatedElement e = MakeElement(*this, [](engine::GameObject& o) {
        o.AddComponent<engine::CanvasGroup>();
        o.AddComponent<engine::Image>().color = {0.2f, 0.4f, 0.6f, 1.f};
        o.AddComponent<game::FadeScreenElementAnimator>().fade = {0.f, 0.8f};
    });
    const auto& image = *e.rect->GetComponent<engine::Image>();

    const engine::Promise<> show = e.element->Toggle(true, false, 1.f);
    Frames(6);
    EXPECT_GT(image.Color().a, 0.f);
    EXPECT_LT(image.Color().a, 0.8f);
    FramesUntilSettled(show);

    EXPECT_FLOAT_EQ(image.Color().a, 0.8f);
    EXPECT_FLOAT_EQ(image.Color().r, 0.2f);
    EXPECT_FLOAT_EQ(image.Color().g, 0.4f);
    EXPECT_FLOAT_EQ(image.Color().b, 0.6f);
    EXPECT_FLOAT_EQ(e.rect->GetComponent<engine::CanvasGroup>()->Alpha(), 1.f) << "the group is left alone";
}

TEST_F(ScreenWorld, AFadeOnAnObjectWithNothingToFadeGetsACanvasGroup) {
    AnimatedElement e =
        MakeElement(*this, [](engine::GameObject& o) { o.AddComponent<game::FadeScreenElementAnimator>(); });
    FramesUntilSettled(e.element->Toggle(true, false, 1.f));
    // The object was given neither group nor image, so the group has to come from the animator.
    // Asserted first because GroupAlpha() would dereference null.
    ASSERT_NE(e.rect->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(GroupAlpha(e), 1.f);
}

// Created without MakeRect(), so the object has no RectTransform. Toggled on its own, an element
// hands its failure to the caller as a rejected promise, inside the call and with no frame run.
TEST_F(ScreenWorld, AnElementWithoutARectangleCannotSlide) {
    auto& object = t.Create("Loose", &canvasObject.transform());
    auto& element = object.AddComponent<ScreenElementController>();
    object.AddComponent<HorizontalScreenElementAnimator>();

    const engine::Promise<> show = element.Toggle(true, false, 1.f);

    ASSERT_TRUE(show.IsRejected());
    EXPECT_EQ(engine::PromiseRejections::Describe(show.Error()), "'Loose' has no RectTransform to animate");
}

namespace {

struct PulseIdleCase {
    const char* name;
    bool enabled;
    bool pulses;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const PulseIdleCase& c, std::ostream* os) {
    *os << c.name;
}

class IdlePulse : public ScreenWorld, public testing::WithParamInterface<PulseIdleCase> {};

}  // namespace

// The pulse starts once the show has settled and takes 0.5 s to grow from the shown scale of 1 to
// 1.5, the multiplier. Waiting 0.5 s therefore reads it near its peak; disabled, the scale stays
// at 1.
TEST_P(IdlePulse, PulsesOnlyWhileTheElementIsFullyShownAndOnlyWhenEnabled) {
    AnimatedElement e = MakeElement(*this, [](engine::GameObject& o) {
        auto& scale = o.AddComponent<game::ScaleScreenElementAnimator>();
        scale.idleAnimationType = game::IdleAnimationTypes::Scale;
    });
    auto& idle = e.rect->gameObject().AddComponent<game::ScaleIdleAnimation>();
    idle.sizeMultiplier = 1.5f;
    idle.duration = 0.5f;
    idle.SetIsEnabled(GetParam().enabled);

    const engine::Promise<> show = e.element->Toggle(true, false, 1.f);
    float largestWhileShowing = 0.f;
    // The maximum is kept over all frames of the show, since a pulse in the middle might be gone
    // by its end.
    while (show.IsPending()) {
        Frames(1);
        largestWhileShowing = std::max(largestWhileShowing, ScaleX(e));
    }
    EXPECT_LE(largestWhileShowing, 1.1f) << "OutBack overshoots a little, but no pulse during the show";
    Seconds(0.5f);
    EXPECT_EQ(idle.IsPlaying(), GetParam().pulses);
    EXPECT_NEAR(ScaleX(e), GetParam().pulses ? 1.5f : 1.f, 0.05f);

    FramesUntilSettled(e.element->Toggle(false, false, 1.f));
    EXPECT_FALSE(idle.IsPlaying());
    // A pulse that played puts the shown scale back once the element is hidden.
    EXPECT_FLOAT_EQ(ScaleX(e), GetParam().pulses ? 1.f : 0.f);
    EXPECT_FALSE(e.rect->gameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, IdlePulse,
                         testing::Values(PulseIdleCase{"Enabled", true, true},
                                         PulseIdleCase{"Disabled", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct TallWindowCase {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Probe probe;
    float exit;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const TallWindowCase& c, std::ostream* os) {
    *os << c.name;
}

// A phone taller than the 9:16 reference: 1080 x 2400 pixels, the canvas
// matching the width, so it is 1080 x 2400 canvas units.
class TallWindowExit : public ScreenWorld, public testing::WithParamInterface<TallWindowCase> {
  public:
    // Has to live as long as the test: the canvas size checked there follows from the screen set
    // on it.
    engine::Input input;

    TallWindowExit() {
        input.SetScreen({1080.f, 2400.f}, 160.f);
        // 0 matches the width: 1080 pixels over a reference width of 1080 is a scale of 1, so 2400
        // pixels stay 2400 units.
        canvasObject.GetComponent<engine::Canvas>()->matchWidthOrHeight = 0.f;
    }
};

}  // namespace

TEST_P(TallWindowExit, BothMoveAnimatorsLeaveByTheCanvasTheWindowReallyShows) {
    AnimatedElement e = MakeElement(*this, GetParam().add);
    // The expected exit downwards rests on this height, so a canvas of another size stops the test
    // here.
    ASSERT_FLOAT_EQ(canvasObject.GetComponent<engine::Canvas>()->Size().y, 2400.f);

    e.element->Toggle(false, true, 1.f).Done();
    EXPECT_NEAR(GetParam().probe(e), GetParam().exit, 1e-3f) << "instant hide";
    // Brings the element back first, so the animated hide has a distance to cover.
    e.element->Toggle(true, true, 1.f).Done();
    FramesUntilSettled(e.element->Toggle(false, false, 1.f));
    EXPECT_NEAR(GetParam().probe(e), GetParam().exit, 1e-3f) << "animated hide";
}

INSTANTIATE_TEST_SUITE_P(
    Exits, TallWindowExit,
    testing::Values(
        // One element width beyond the canvas' width: 1080 + 200.
        TallWindowCase{"Right",
                       [](engine::GameObject& o) { o.AddComponent<HorizontalScreenElementAnimator>(); },
                       AnchoredX, 1280.f},
        // One element height below the canvas' height, not the shorter
        // reference height (which would leave it on screen): -2400 - 100.
        TallWindowCase{"Down", [](engine::GameObject& o) { o.AddComponent<VerticalScreenElementAnimator>(); },
                       AnchoredY, -2500.f}),
    [](const auto& info) { return std::string(info.param.name); });
