/*
 * Checks where RectTransforms land on screen once a canvas has laid them out. Tests set anchors,
 * pivot, position and size in canvas units, call Layout with a screen size, then compare pixels
 * from ScreenCorners or ScreenCenter. Expected numbers assume a 1080 x 1920 reference resolution
 * and an origin at the lower left with y pointing up. The last tests add what tables cannot show:
 * parents with scale and rotation, moves made through the Transform, and layout driven by frames.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace {

using engine::vec2;

struct LayoutCase {
    const char* name;
    vec2 anchorMin;
    vec2 anchorMax;
    // The point of the rectangle, as a fraction of its size, that anchoredPosition places: {0, 0}
    // is the lower left and {1, 1} the upper right.
    vec2 pivot;
    vec2 anchoredPosition;
    // Added to the span between the anchors, so with equal anchors it is the size itself, and with
    // stretched anchors a negative value makes a margin.
    vec2 sizeDelta;
    // Expected screen rectangle on a 540 x 960 screen (scale 0.5) and on a
    // 1080 x 1080 screen (scale 0.75: halfway, in log space, between matching
    // the width and matching the height).
    vec2 smallMin, smallMax;
    vec2 squareMin, squareMax;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public testing::TestWithParam<LayoutCase> {};

// Corner 0 is the lower left and corner 2 the upper right. Two opposite corners fix an upright
// rectangle only, so a rotated one needs its corners checked directly.
void ExpectRect(engine::RectTransform& rect, vec2 min, vec2 max, const char* screen) {
    const auto corners = rect.ScreenCorners();
    EXPECT_NEAR(corners[0].x, min.x, 1e-3f) << screen;
    EXPECT_NEAR(corners[0].y, min.y, 1e-3f) << screen;
    EXPECT_NEAR(corners[2].x, max.x, 1e-3f) << screen;
    EXPECT_NEAR(corners[2].y, max.y, 1e-3f) << screen;
}

// Lays out the same rectangle twice, so the second result must come from the new screen and not
// from anything kept from the first. On the square screen the width ratio is 1 and the height
// ratio 1080 / 1920 = 0.5625; halfway in log space is their geometric mean, 0.75.
TEST_P(RectLayout, AnchorsPivotsAndScalerPlaceTheRectangle) {
    const LayoutCase& c = GetParam();
    ui_testing::UiScene scene;
    auto* rect = scene.Element("Box").GetComponent<engine::RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    scene.canvas->Layout({540.f, 960.f});
    EXPECT_NEAR(scene.canvas->ScaleFactor(), 0.5f, 1e-5f);
    ExpectRect(*rect, c.smallMin, c.smallMax, "540 x 960");
    scene.canvas->Layout({1080.f, 1080.f});
    EXPECT_NEAR(scene.canvas->ScaleFactor(), 0.75f, 1e-5f);
    ExpectRect(*rect, c.squareMin, c.squareMax, "1080 x 1080");
}

// Take StretchedWithAMargin. On 540 x 960 the canvas is 1080 x 1920 units, less 40 each way gives
// 1040 x 1880, and at scale 0.5 that is 520 x 940 pixels, centred from 10 to 530 and 10 to 950. On
// the square screen the canvas is 1080 / 0.75 = 1440 units wide, so 1400 units become 1050 pixels,
// from 15 to 1065. PivotAtItsUpperLeft hangs right and down from the centre at 270, 480.
INSTANTIATE_TEST_SUITE_P(Ui, RectLayout,
                         testing::Values(LayoutCase{"CentredBox",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {200, 100},
                                                    {220, 455},
                                                    {320, 505},
                                                    {465, 502.5f},
                                                    {615, 577.5f}},
                                         LayoutCase{"PinnedToTheLowerLeftCorner",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {20, 30},
                                                    {100, 50},
                                                    {10, 15},
                                                    {60, 40},
                                                    {15, 22.5f},
                                                    {90, 60}},
                                         LayoutCase{"StretchedWithAMargin",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-40, -40},
                                                    {10, 10},
                                                    {530, 950},
                                                    {15, 15},
                                                    {1065, 1065}},
                                         LayoutCase{"PinnedToTheUpperRightCorner",
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {-10, -10},
                                                    {100, 100},
                                                    {485, 905},
                                                    {535, 955},
                                                    {997.5f, 997.5f},
                                                    {1072.5f, 1072.5f}},
                                         LayoutCase{"PivotAtItsUpperLeft",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 1},
                                                    {0, 0},
                                                    {100, 100},
                                                    {270, 430},
                                                    {320, 480},
                                                    {540, 465},
                                                    {615, 540}},
                                         LayoutCase{"BottomBarAcrossTheWidth",
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 40},
                                                    {0, 160},
                                                    {0, 20},
                                                    {540, 100},
                                                    {0, 30},
                                                    {1080, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScalerCase {
    // Blend between the two screen ratios: 0 follows the width, 1 the height.
    float match;
    vec2 screen;
    float scale;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << "match " << c.match << " on " << c.screen.x << "x" << c.screen.y;
}

class CanvasScaler : public testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScaler, ScalesTheReferenceResolutionToTheScreen) {
    ui_testing::UiScene scene;
    scene.canvas->matchWidthOrHeight = GetParam().match;
    scene.canvas->Layout(GetParam().screen);
    EXPECT_NEAR(scene.canvas->ScaleFactor(), GetParam().scale, 1e-4f);
    // The canvas size is in its own units, so multiplying by the scale must give back the screen
    // width. With match 1 on 1080 x 2400 the canvas is 1080 / 1.25 = 864 units wide.
    EXPECT_NEAR(scene.canvas->Size().x * GetParam().scale, GetParam().screen.x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ui, CanvasScaler,
                         testing::Values(ScalerCase{0.5f, {1080, 1920}, 1.f},
                                         ScalerCase{0.f, {1080, 2400}, 1.f},
                                         ScalerCase{1.f, {1080, 2400}, 1.25f},
                                         ScalerCase{0.5f, {1080, 2400}, 1.118034f},
                                         ScalerCase{0.f, {720, 1280}, 0.6666667f}));

// The child is pinned by anchor and pivot to its parent's upper-right corner, so an error in the
// parent's size, scale or rotation shows up in the child's corners.
TEST(RectLayoutTree, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    ui_testing::UiScene scene;
    auto& parent = scene.Element("Parent");
    auto* parentRect = parent.GetComponent<engine::RectTransform>();
    parentRect->sizeDelta = {400, 200};
    parent.transform().SetLocalScale({2.f, 2.f, 1.f});
    auto* child = scene.Element("Child", &parent.transform()).GetComponent<engine::RectTransform>();
    child->anchorMin = {1, 1};
    child->anchorMax = {1, 1};
    child->pivot = {1, 1};
    child->sizeDelta = {50, 50};
    // This screen equals the reference resolution, so the canvas scale is 1 and only the parent's
    // own scale of 2 enlarges anything.
    scene.canvas->Layout({1080, 1920});
    // The parent covers 800 x 400 pixels around 540, 960, which puts its upper-right corner at
    // 940, 1160. The child's 50 units become 100 pixels, measured back from that corner.
    ExpectRect(*child, {540 + 400 - 100, 960 + 200 - 100}, {540 + 400, 960 + 200}, "scaled parent");
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    scene.canvas->Layout({1080, 1920});
    // Turned a quarter anticlockwise about the parent's pivot: the upper-right corner goes to the upper left.
    const auto corners = child->ScreenCorners();
    // A quarter turn maps an offset (x, y) to (-y, x), so the corner at (400, 200) from the pivot
    // moves to (-200, 400).
    EXPECT_NEAR(corners[2].x, 540 - 200, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960 + 400, 1e-3f);
}

TEST(RectLayoutTree, TransformPositionIsThePivotOnScreenAndMovingItMovesTheRectangle) {
    ui_testing::UiScene scene;
    auto& box = scene.Element("Box");
    auto* rect = box.GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {100, 50};
    scene.canvas->Layout({540, 960});
    // The anchored offset is in canvas units and the Transform's position in pixels: at scale 0.5,
    // 100 units right of the centre at 270 is 320.
    EXPECT_NEAR(box.transform().Position().x, 270 + 50, 1e-3f);
    EXPECT_NEAR(box.transform().Position().y, 480 + 25, 1e-3f);
    // A tween or a coin flight moves the Transform: the rectangle goes along.
    box.transform().SetPosition({100.f, 100.f, 0.f});
    // Layout has to accept the moved Transform as the new position; recomputing from the old
    // anchoredPosition would pull the box back to 320, 505.
    scene.canvas->Layout({540, 960});
    EXPECT_NEAR(rect->ScreenCenter().x, 100.f, 1e-3f);
    EXPECT_NEAR(rect->ScreenCenter().y, 100.f, 1e-3f);
    // The move is written back in canvas units: (100 - 270) pixels divided by the scale 0.5 gives
    // -340.
    EXPECT_NEAR(rect->anchoredPosition.x, (100.f - 270.f) * 2.f, 1e-3f);
}

// Layout is not called directly here. Running a frame must do it with the screen size the input
// reports, so a resize takes effect on the next frame.
TEST(RectLayoutTree, LaysOutOnTheInputScreenEveryFrame) {
    ui_testing::UiScene scene({540.f, 960.f});
    auto& image = scene.Box("Box", {0, 0}, {200, 200});
    scene.t.Frame();
    EXPECT_NEAR(image.Rect()->ScreenCenter().x, 270.f, 1e-3f);
    scene.input.SetScreen({1080.f, 1920.f}, 0.f);
    scene.t.Frame();
    EXPECT_NEAR(image.Rect()->ScreenCenter().x, 540.f, 1e-3f);
}

}  // namespace
