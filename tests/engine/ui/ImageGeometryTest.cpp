/*
 * Checks the vertices a canvas produces, without a window or GPU. The tests set up images in a
 * scene, call Layout with a 1080 x 1920 screen and then Build into a draw list, and read
 * positions, texture coordinates and colours from that list. Layout has to come before Build, and
 * again after a change to the tree, for the change to be seen. Covered are partly filled and
 * sliced images, alpha multiplied through nested groups, and the drawing order of parents and
 * siblings.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::FillMethod;
using engine::ImageType;
using engine::vec2;
using engine::vec4;

// Screen extent (min x, min y, max x, max y) of everything a canvas draws.
vec4 Extent(const engine::DrawList2D& list) {
    // Starts inside out, so the first vertex replaces all four values. An empty list would return
    // these start values, which is why the fill test handles the empty case before calling this.
    vec4 e(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& v : list.Vertices()) {
        e.x = std::min(e.x, v.position.x);
        e.y = std::min(e.y, v.position.y);
        e.z = std::max(e.z, v.position.x);
        e.w = std::max(e.w, v.position.y);
    }
    return e;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    vec4 extent;  // of a 400 x 200 image centred on a 1080 x 1920 screen: x 340..740, y 860..1060
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFill : public testing::TestWithParam<FillCase> {};

// Lays out and builds one image, then compares the bounding box of its vertices with the expected
// one. Only the outer extent is checked, not how the shape is divided into triangles.
TEST_P(ImageFill, DrawsTheFilledPartOnly) {
    ui_testing::UiScene scene;
    auto& image = scene.Box("Bar", {0, 0}, {400, 200});
    image.SetType(ImageType::Filled);
    image.fillMethod = GetParam().method;
    image.fillOrigin = GetParam().origin;
    image.SetFillAmount(GetParam().amount);
    scene.canvas->Layout({1080, 1920});
    engine::DrawList2D list;
    scene.canvas->Build(list, nullptr);
    // A fill of zero must give no vertices at all, rather than a quad of no width, so there is no
    // extent to compare.
    if (GetParam().amount <= 0.f) {
        EXPECT_TRUE(list.Vertices().empty());
        return;
    }
    const vec4 e = Extent(list);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], GetParam().extent[i], 1e-2f) << "component " << i;
}

// The extents follow from the full one, x 340..740 and y 860..1060, with y growing upwards. A
// quarter of the 400 width is 100, so origin 0 gives x 340..440 and origin 1 gives 640..740. Half
// of the 200 height is also 100, so origin 0 gives y 860..960 and origin 1 gives 960..1060.
INSTANTIATE_TEST_SUITE_P(
    Ui, ImageFill,
    testing::Values(
        FillCase{"HorizontalFromTheLeft", FillMethod::Horizontal, 0, 0.25f, {340, 860, 440, 1060}},
        FillCase{"HorizontalFromTheRight", FillMethod::Horizontal, 1, 0.25f, {640, 860, 740, 1060}},
        FillCase{"VerticalFromTheBottom", FillMethod::Vertical, 0, 0.5f, {340, 860, 740, 960}},
        FillCase{"VerticalFromTheTop", FillMethod::Vertical, 1, 0.5f, {340, 960, 740, 1060}},
        FillCase{"Full", FillMethod::Horizontal, 0, 1.f, {340, 860, 740, 1060}},
        FillCase{"Empty", FillMethod::Horizontal, 0, 0.f, {}},
        // From the bottom, clockwise: a quarter turn sweeps the lower-left quadrant.
        FillCase{"RadialQuarter", FillMethod::Radial360, 0, 0.25f, {340, 860, 540, 960}},
        FillCase{"RadialHalf", FillMethod::Radial360, 0, 0.5f, {340, 860, 540, 1060}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values past either end are stored as the nearest limit: 1.7 becomes 1 and -0.2 becomes 0.
TEST(ImageFillAmount, IsClampedToZeroAndOne) {
    engine::Image image;
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.FillAmount(), 0.f);
}

TEST(ImageSliced, KeepsTheBorderUnstretched) {
    ui_testing::UiScene scene;
    auto& image = scene.Box("Panel", {0, 0}, {600, 300});
    auto texture =
        std::make_shared<engine::Texture>(64, 64, engine::TextureFormat::Rgba8, std::vector<uint8_t>{});
    // A border of 16 on all four sides of a 64 x 64 texture cuts the sprite into three columns and
    // three rows.
    image.SetSprite(std::make_shared<engine::Sprite>(texture, vec4(16.f)));
    image.SetType(ImageType::Sliced);
    scene.canvas->Layout({1080, 1920});
    engine::DrawList2D list;
    scene.canvas->Build(list, nullptr);
    // Nine pieces with four vertices each, 36 in all: pieces do not share vertices, because each
    // is a quad of its own.
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    // The lower-left piece is the sprite's corner at its own size.
    const auto& corner = list.Vertices();
    // Vertex 1 lies to the right of vertex 0 and vertex 3 above it. The corner stays 16 units wide
    // and high although the image is 600 x 300, and its texture coordinate ends at 16 / 64 = 0.25.
    EXPECT_NEAR(corner[1].position.x - corner[0].position.x, 16.f, 1e-3f);
    EXPECT_NEAR(corner[3].position.y - corner[0].position.y, 16.f, 1e-3f);
    EXPECT_NEAR(corner[1].uv.x, 16.f / 64.f, 1e-5f);
}

TEST(CanvasGroupAlpha, MultipliesDownTheTree) {
    ui_testing::UiScene scene;
    auto& outer = scene.Element("Outer");
    outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& inner = scene.Element("Inner", &outer.transform());
    inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& image = scene.Box("Dot", {0, 0}, {10, 10}, &inner.transform());
    image.color = {1.f, 0.f, 0.f, 0.8f};
    scene.canvas->Layout({1080, 1920});
    engine::DrawList2D list;
    scene.canvas->Build(list, nullptr);
    ASSERT_FALSE(list.Vertices().empty());
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(list.Vertices()[0].color.a, 0.2f, 1e-5f);
    outer.GetComponent<engine::CanvasGroup>()->alpha = 0.f;
    scene.canvas->Layout({1080, 1920});
    // Empties the list of the first build, so that the vertices checked below can only come from
    // the second.
    list.Clear();
    scene.canvas->Build(list, nullptr);
    EXPECT_TRUE(list.Vertices().empty()) << "fully faded groups draw nothing";
}

// The tree is walked depth first: A, then its child A1, then the sibling B. Later elements are
// drawn over earlier ones.
TEST(CanvasDrawOrder, ChildrenAfterParentsLaterSiblingsOnTop) {
    ui_testing::UiScene scene;
    auto& a = scene.Box("A", {0, 0}, {10, 10});
    auto& a1 = scene.Box("A1", {0, 0}, {10, 10}, &a.transform());
    auto& b = scene.Box("B", {0, 0}, {10, 10});
    scene.canvas->Layout({1080, 1920});
    const auto& elements = scene.canvas->Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].graphic, &a);
    EXPECT_EQ(elements[1].graphic, &a1);
    EXPECT_EQ(elements[2].graphic, &b);
    // Switching A off takes its child A1 out of the elements as well, which leaves B alone.
    a.gameObject().SetActive(false);
    scene.canvas->Layout({1080, 1920});
    ASSERT_EQ(scene.canvas->Elements().size(), 1u);
    EXPECT_EQ(scene.canvas->Elements()[0].graphic, &b);
}

}  // namespace
