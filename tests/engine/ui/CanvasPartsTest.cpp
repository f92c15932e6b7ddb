/*
 * Checks that a canvas follows changes made to its objects between frames. Each parameterised case
 * starts from the same small tree, runs frames until the canvas has laid it out, applies one
 * change through a callback, runs one more frame and compares the names and alphas of what is
 * drawn. The order matters: a change made before the first layout would not show whether something
 * held from an earlier layout is renewed. A separate test alters one group's alpha over several
 * frames.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// The canvas keeps what each object of its tree holds between layouts; whatever changes on an
// object between two frames must show in the next frame's drawn elements all the same.
struct PartsCase {
    const char* name;
    std::function<void(ui_testing::UiScene&, engine::GameObject& panel)> change;
    // The drawn elements afterwards: object name and alpha, in drawing order.
    std::vector<std::pair<std::string, float>> drawn;
};

class CanvasParts : public testing::TestWithParam<PartsCase> {};

// Reduces the canvas's elements to what the cases compare, in the same order. Elements without a
// graphic are left out, so an expected list names only objects that draw something.
std::vector<std::pair<std::string, float>> Drawn(const engine::Canvas& canvas) {
    std::vector<std::pair<std::string, float>> drawn;
    for (const auto& e : canvas.Elements()) {
        if (e.graphic) drawn.emplace_back(e.graphic->gameObject().Name(), e.alpha);
    }
    return drawn;
}

TEST_P(CanvasParts, FollowWhatChangedOnAnObject) {
    ui_testing::UiScene scene;
    // A panel (no graphic of its own) with a label, and an icon beside it.
    auto& panel = scene.Element("Panel");
    scene.Box("Label", {0, 0}, {200, 80}, &panel.transform());
    scene.Box("Icon", {300, 0}, {80, 80});
    // The canvas must have seen the unchanged tree before the change. The assertion below then
    // proves the starting point, so a later mismatch can only come from the change.
    scene.t.Frames(2);
    ASSERT_EQ(Drawn(*scene.canvas),
              (std::vector<std::pair<std::string, float>>{{"Label", 1.f}, {"Icon", 1.f}}));
    GetParam().change(scene, panel);
    scene.t.Frame();
    EXPECT_EQ(Drawn(*scene.canvas), GetParam().drawn);
}

// The first child of the panel, which is "Label" in the tree the test builds. The panel must still
// have a child when this is called.
engine::GameObject& Child(engine::GameObject& panel) {
    return panel.transform().GetChild(0).gameObject();
}

const PartsCase kPartsCases[] = {
    {"AGraphicAdded",
     [](auto&, auto& panel) { panel.template AddComponent<engine::Image>(); },
     {{"Panel", 1.f}, {"Label", 1.f}, {"Icon", 1.f}}},
    {"AGraphicDestroyed",
     [](auto& scene, auto& panel) {
         // Destroy is followed by a frame before the check, unlike the DestroyImmediate cases,
         // which put something new in place within the same callback.
         scene.t.runtime.Destroy(*Child(panel).template GetComponent<engine::Image>());
     },
     {{"Icon", 1.f}}},
    {"AGraphicReplacedAtOnce",
     [](auto& scene, auto& panel) {
         auto& label = Child(panel);
         scene.t.runtime.DestroyImmediate(*label.template GetComponent<engine::Image>());
         label.template AddComponent<engine::Text>();
     },
     {{"Label", 1.f}, {"Icon", 1.f}}},
    {"AGroupAdded",
     [](auto&, auto& panel) { panel.template AddComponent<engine::CanvasGroup>().alpha = 0.5f; },
     {{"Label", 0.5f}, {"Icon", 1.f}}},
    {"TwoGroupsMultiply",
     [](auto&, auto& panel) {
         // Both groups sit on the same object and both count: 0.5 * 0.5 = 0.25 for the label. The
         // icon is outside the panel and stays at 1.
         panel.template AddComponent<engine::CanvasGroup>().alpha = 0.5f;
         panel.template AddComponent<engine::CanvasGroup>().alpha = 0.5f;
     },
     {{"Label", 0.25f}, {"Icon", 1.f}}},
    {"AGroupDestroyed",
     [](auto& scene, auto& panel) {
         auto& group = panel.template AddComponent<engine::CanvasGroup>();
         group.alpha = 0.5f;
         // This extra frame lets the canvas draw with the group at 0.5 first, so the case shows
         // that the fade is undone and not merely never applied.
         scene.t.Frame();
         scene.t.runtime.Destroy(group);
     },
     {{"Label", 1.f}, {"Icon", 1.f}}},
    {"ANestedCanvasTakesItsTreeAway",
     [](auto&, auto& panel) { panel.template AddComponent<engine::Canvas>(); },
     {{"Icon", 1.f}}},
    {"AnObjectReplacedByAnother",
     [](auto& scene, auto& panel) {
         scene.t.runtime.DestroyImmediate(Child(panel));
         scene.Box("Badge", {0, 0}, {50, 50}, &panel.transform());
     },
     {{"Badge", 1.f}, {"Icon", 1.f}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CanvasParts, testing::ValuesIn(kPartsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The values go down and up again, so an alpha kept from the previous layout, or multiplied onto
// it, would fail the second or third round.
TEST(CanvasParts, AGroupsAlphaIsReadEveryLayout) {
    ui_testing::UiScene scene;
    auto& box = scene.Box("Box", {0, 0}, {100, 100});
    auto& group = box.gameObject().AddComponent<engine::CanvasGroup>();
    for (const float alpha : {1.f, 0.25f, 0.75f}) {
        group.alpha = alpha;
        scene.t.Frame();
        ASSERT_EQ(scene.canvas->Elements().size(), 1u);
        EXPECT_FLOAT_EQ(scene.canvas->Elements().front().alpha, alpha);
    }
    // The group still holds 0.75 here, but a disabled group no longer counts, so the box is back
    // at 1.
    group.SetEnabled(false);
    scene.t.Frame();
    EXPECT_FLOAT_EQ(scene.canvas->Elements().front().alpha, 1.f);
}

}  // namespace
