/*
 * Checks how a world's look reaches the screen. The first tests cover WorldStylingController,
 * which tints a level's own copies of the shared materials, lets geometry draw with them and
 * announces a restyle on the level's bus. The rest cover SkyboxView, which carries the sky, water,
 * fog and backdrop from one look to the next, at once or over the transition time. Looks are told
 * apart by colour, so most checks compare a material's main colour with the settings.
 */
#include <gtest/gtest.h>

#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "game/worlds/ApplyWorldSignal.h"
#include "game/worlds/PropView.h"
#include "game/worlds/SkyboxView.h"
#include "game/worlds/WorldMaterialView.h"
#include "game/worlds/WorldStylingController.h"
#include "game/worlds/WorldTestSupport.h"

namespace game {
namespace {

using testing::LevelContext;
using testing::Look;
using testing::WorldFixture;

// One role is asked for, so the array's front entry is that role's material in this level.
engine::Color ColorOf(const WorldStylingController& styling, WorldMaterialTypes type) {
    return styling.GetSharedMaterialArray({type}).front()->MainColor();
}

TEST(WorldStylingTest, LevelIsStyledForTheWorldCurrentWhenItLoads) {
    WorldFixture f;
    // Set before the level exists, since the level takes its look from the world current at that
    // moment. Index 1 is titled "World 2" because the fixture numbers its looks from 1.
    f.dataModel->SetWorldIndex(1);
    LevelContext level(f);

    WorldStylingController& styling = level.Styling();

    EXPECT_EQ(styling.GetWorldStylingModel().title, "World 2");
    EXPECT_EQ(ColorOf(styling, WorldMaterialTypes::Ground), f.settings.worlds[1].groundColor);
    EXPECT_EQ(ColorOf(styling, WorldMaterialTypes::Object), f.settings.worlds[1].objectColor);
    EXPECT_EQ(ColorOf(styling, WorldMaterialTypes::Accent), f.settings.worlds[1].accentColor);
}

TEST(WorldStylingTest, TwoLevelsHaveIndependentMaterialCopies) {
    WorldFixture f;
    LevelContext oldLevel(f);
    LevelContext newLevel(f);

    // The two levels share one fixture and so one set of source materials. The new level's ground
    // must go to red 0.3 while the old one stays at 0.1.
    newLevel.Styling().Apply(f.settings.worlds[2]);

    EXPECT_EQ(ColorOf(oldLevel.Styling(), WorldMaterialTypes::Ground), f.settings.worlds[0].groundColor);
    EXPECT_EQ(ColorOf(newLevel.Styling(), WorldMaterialTypes::Ground), f.settings.worlds[2].groundColor);
    EXPECT_EQ(f.settings.worldMaterialModel.worldMaterials[0].material->MainColor(), engine::Colors::White)
        << "the shared source is never tinted";
}

TEST(WorldStylingTest, MissingMaterialRoleIsAnError) {
    WorldFixture f;
    // Removes Accent, the last role the fixture adds, before a level can copy the list.
    f.settings.worldMaterialModel.worldMaterials.pop_back();
    LevelContext level(f);

    EXPECT_THROW(level.Styling().GetSharedMaterialArray({WorldMaterialTypes::Accent}), std::invalid_argument);
}

TEST(WorldStylingTest, GeometryDrawsWithTheLevelsCopiesAndFollowsARestyle) {
    WorldFixture f;
    LevelContext level(f);
    auto& wall = f.t.Create("Wall");
    wall.SetActive(false);
    auto& view = wall.AddComponent<WorldMaterialView>();
    view.materialTypes = {WorldMaterialTypes::Object};
    // The renderer sits on a child, so the view has to find renderers below its own object.
    auto& renderer = f.t.Create("Mesh", &wall.transform()).AddComponent<engine::MeshRenderer>();
    level.container.InjectGameObject(wall);
    wall.SetActive(true);
    f.t.Frame();

    // No frame follows, so the renderer must show the new colour as soon as Apply returns.
    level.Styling().Apply(f.settings.worlds[2]);

    ASSERT_NE(renderer.SharedMaterial(), nullptr);
    EXPECT_EQ(renderer.SharedMaterial()->MainColor(), f.settings.worlds[2].objectColor);
}

TEST(WorldStylingTest, ApplyTellsTheLevelsProps) {
    WorldFixture f;
    LevelContext level(f);
    const WorldStylingModel* told = nullptr;
    // Listens on the level's own bus, where LevelContext declares the signal.
    level.container.Resolve<engine::SignalBus>().Subscribe<ApplyWorldSignal>(
        [&](ApplyWorldSignal& s) { told = s.worldStylingModel; });

    level.Styling().Apply(f.settings.worlds[1]);

    // Compared by address: the signal points at the model given to Apply, not at a copy, so that
    // model must outlive whoever uses the pointer.
    EXPECT_EQ(told, &f.settings.worlds[1]);
}

// The sky and its four renderers under a SkyboxView, injected from the main container.
struct Sky {
    SkyboxView* view = nullptr;
    engine::MeshRenderer* sky = nullptr;
    engine::MeshRenderer* water = nullptr;
    engine::MeshRenderer* quad = nullptr;
    engine::Environment* fog = nullptr;

    explicit Sky(WorldFixture& f) {
        auto& root = f.t.Create("Skybox");
        // Inactive until the view's fields are set and it is injected, so it doesn't wake with
        // null renderers.
        root.SetActive(false);
        view = &root.AddComponent<SkyboxView>();
        sky = &f.t.Create("Sky", &root.transform()).AddComponent<engine::MeshRenderer>();
        water = &f.t.Create("Water", &root.transform()).AddComponent<engine::MeshRenderer>();
        quad = &f.t.Create("Backdrop", &root.transform()).AddComponent<engine::MeshRenderer>();
        // A new material for each renderer; with a shared one, tinting the water would recolour
        // the sky.
        for (auto* r : {sky, water, quad}) r->SetSharedMaterial(std::make_shared<engine::Material>());
        view->sky = sky;
        view->water = water;
        view->quad = quad;
        fog = &f.t.Create("Environment").AddComponent<engine::Environment>();
        view->environment = fog;
        f.container.InjectGameObject(root);
        root.SetActive(true);
    }
};

TEST(SkyboxViewTest, InstantApplySetsEveryValueAtOnce) {
    WorldFixture f;
    Sky sky(f);

    sky.view->Apply(f.settings.worlds[1], true);

    EXPECT_EQ(sky.sky->GetMaterial().MainColor(), f.settings.worlds[1].skyColor);
    EXPECT_EQ(sky.water->GetMaterial().MainColor(), f.settings.worlds[1].waterColor);
    EXPECT_FLOAT_EQ(sky.water->GetMaterial().GetFloat(engine::Material::kRimMin),
                    f.settings.worlds[1].waterRimMin);
    EXPECT_EQ(sky.fog->fogColor, f.settings.worlds[1].skyColor) << "the fog melts into the sky";
}

TEST(SkyboxViewTest, FadedApplyReachesTheLookAfterTheTransitionTime) {
    WorldFixture f;
    f.settings.worldTransitionDuration = 0.5f;
    Sky sky(f);
    // Gives the fade a known start: sky grey 0.1, on its way to 0.3.
    sky.view->Apply(f.settings.worlds[0], true);

    sky.view->Apply(f.settings.worlds[2], false);
    // One frame in, the fade must still be short of its target; reaching it here would mean the
    // duration was ignored.
    f.t.Frame();
    EXPECT_NE(sky.sky->GetMaterial().MainColor(), f.settings.worlds[2].skyColor);
    EXPECT_NE(sky.fog->fogColor, f.settings.worlds[2].skyColor);
    // Together with the frame above, these must outlast the 0.5 s transition, so a longer duration
    // needs more frames.
    f.t.Frames(40);

    EXPECT_EQ(sky.sky->GetMaterial().MainColor(), f.settings.worlds[2].skyColor);
    EXPECT_EQ(sky.fog->fogColor, f.settings.worlds[2].skyColor);
    EXPECT_FLOAT_EQ(sky.water->GetMaterial().GetFloat(engine::Material::kRimMin),
                    f.settings.worlds[2].waterRimMin);
}

TEST(SkyboxViewTest, BackdropShowsOnlyForALookWithAPicture) {
    WorldFixture f;
    Sky sky(f);
    // A copy, so the picture doesn't get into the shared settings.
    WorldStylingModel withPicture = f.settings.worlds[1];
    withPicture.optionalQuadTexture = engine::Texture::White();

    sky.view->Apply(f.settings.worlds[0], true);
    // ActiveSelf reads the backdrop's own flag, so the state of its parent plays no part.
    EXPECT_FALSE(sky.quad->gameObject().ActiveSelf());
    sky.view->Apply(withPicture, true);
    EXPECT_TRUE(sky.quad->gameObject().ActiveSelf());
}

TEST(SkyboxViewTest, FollowsItsTargetAlongTheDepthAxisOnly) {
    WorldFixture f;
    Sky sky(f);
    auto& camera = f.t.Create("Camera");
    // Off the origin on all three axes: z = 42 must carry over, while x = 3 and y = 7 must not.
    camera.transform().SetPosition({3.f, 7.f, 42.f});
    sky.view->SetTarget(&camera.transform());

    f.t.Frame();

    EXPECT_EQ(sky.view->transform().Position(), engine::vec3(0.f, 0.f, 42.f));
}

}  // namespace
}  // namespace game
