/*
 * Checks that a PropView puts one prop of the current world's look under its anchor, and that a
 * restyle swaps or removes it. PropAnchor gives world 0 the rock as its single prefab and world 1
 * an empty list, then Place builds the anchor through a level's container. The tests restyle
 * through that level's WorldStylingController and run a frame before they count the anchor's
 * children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/worlds/PropView.h"
#include "game/worlds/WorldStylingController.h"
#include "game/worlds/WorldTestSupport.h"
#include "support/GameContentTypes.h"

namespace game {
namespace {

using testing::LevelContext;
using testing::Look;
using testing::WorldFixture;

// A decoration anchor of a level, over worlds whose props are the shipped rock, or nothing.
struct PropAnchor {
    WorldFixture f;
    engine::ContentErrors errors;
    engine::Prefab rock;
    PropView* view = nullptr;

    PropAnchor() {
        testing_support::RegisterGameTypesAndLoadPhysics(f.t.runtime, errors);
        rock = f.t.runtime.Content().LoadPrefab("prefabs/props/Desert Rocks", errors);
        f.settings.worlds[0].propPrefabs = {rock};
        f.settings.worlds[1].propPrefabs = {};
    }

    void Place(LevelContext& level) {
        auto& anchor = f.t.Create("Prop Anchor");
        // Inactive while the view is added and injected, so it first becomes active with its
        // dependencies in place.
        anchor.SetActive(false);
        view = &anchor.AddComponent<PropView>();
        level.container.InjectGameObject(anchor);
        anchor.SetActive(true);
        f.t.Frame();
    }
    engine::Transform& Anchor() const { return view->transform(); }
};

// Takes the anchor away before the level it was placed in, as a level's unload does.
struct AnchorRemoval {
    PropAnchor& p;
    ~AnchorRemoval() {
        if (p.view) p.f.t.runtime.DestroyImmediate(p.view->gameObject());
    }
};

TEST(PropViewTest, ShowsOneOfTheWorldsPropsTurnedAboutTheVerticalAndSwapsItOnRestyle) {
    PropAnchor p;
    ASSERT_TRUE(p.rock) << engine::FormatErrors(p.errors);
    LevelContext level(p.f);
    p.Place(level);
    // Declared after the level, so it is destroyed first, even when a failed ASSERT leaves the
    // test early.
    const AnchorRemoval removal{p};

    ASSERT_EQ(p.Anchor().ChildCount(), 1);
    const engine::Transform& prop = p.Anchor().GetChild(0);
    EXPECT_EQ(prop.LocalPosition(), p.rock.Root()->transform().LocalPosition()) << "the template's own place";
    // A turn about the vertical leaves the up vector at (0, 1, 0); a tilt would lower its y below
    // 1.
    const engine::vec3 up = prop.LocalRotation() * engine::Vec3::Up;
    EXPECT_NEAR(up.y, 1.f, 1e-4f) << "turned about the vertical only";

    level.Styling().Apply(p.f.settings.worlds[0]);
    p.f.t.Frame();
    // Both the old and the new prop would make this two.
    EXPECT_EQ(p.Anchor().ChildCount(), 1) << "the old decoration is replaced, not kept";
}

TEST(PropViewTest, AWorldWithoutPropsLeavesTheAnchorEmpty) {
    PropAnchor p;
    LevelContext level(p.f);
    p.Place(level);
    const AnchorRemoval removal{p};
    // Proves a prop was there first, so the zero below means it was removed.
    ASSERT_EQ(p.Anchor().ChildCount(), 1);

    level.Styling().Apply(p.f.settings.worlds[1]);
    p.f.t.Frame();

    EXPECT_EQ(p.Anchor().ChildCount(), 0);
}

}  // namespace
}  // namespace game
