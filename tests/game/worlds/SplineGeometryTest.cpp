/*
 * Checks the slab mesh that a SplineMeshGenerator sweeps along the SplinePath of its object and
 * hands to the MeshRenderer there. Slab wires these together with a SplineWorldMaterialView, which
 * brings in the level's world materials. The tests then read the mesh bounds, move the path and
 * rebuild, or give a path too short to sweep.
 */
#include <gtest/gtest.h>

#include "engine/animation/SplinePath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/worlds/SplineMeshGenerator.h"
#include "game/worlds/SplineWorldMaterialView.h"
#include "game/worlds/WorldTestSupport.h"

namespace game {
namespace {

using testing::LevelContext;
using testing::WorldFixture;

// A slab 2 wide and 0.5 thick along a straight path of 10 from the origin along +Z.
struct Slab {
    // Members are built in this order and destroyed in reverse: the level's container has the
    // fixture's as its parent, so the fixture must come first and go last.
    WorldFixture f;
    LevelContext level{f};
    engine::GameObject& object = f.t.Create("Curb");
    engine::SplinePath* path = nullptr;
    SplineMeshGenerator* generator = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    SplineWorldMaterialView* view = nullptr;

    Slab() {
        // Stays inactive until the path, the sizes, the material roles and the injection are done,
        // so the first build sees them all.
        object.SetActive(false);
        path = &object.AddComponent<engine::SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 0, 10}});
        renderer = &object.AddComponent<engine::MeshRenderer>();
        generator = &object.AddComponent<SplineMeshGenerator>();
        generator->width = 2.f;
        generator->thickness = 0.5f;
        view = &object.AddComponent<SplineWorldMaterialView>();
        view->materialTypes = {WorldMaterialTypes::Ground};
        level.container.InjectGameObject(object);
        object.SetActive(true);
        f.t.Frame();
    }
};

TEST(SplineMeshGeneratorTest, TheSlabCoversThePathAtItsWidthWithItsTopOnThePath) {
    Slab s;

    ASSERT_NE(s.generator->BuiltMesh(), nullptr);
    EXPECT_EQ(s.renderer->GetMesh(), s.generator->BuiltMesh());
    const engine::Bounds& bounds = s.renderer->GetMesh()->LocalBounds();
    // The width of 2 is centred on the path, giving x from -1 to 1, while the thickness of 0.5
    // hangs below it, giving y from -0.5 to 0.
    EXPECT_NEAR(bounds.min.x, -1.f, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 1.f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 0.f, 1e-4f);
    EXPECT_NEAR(bounds.min.y, -0.5f, 1e-4f);
    EXPECT_NEAR(bounds.min.z, 0.f, 1e-3f);
    EXPECT_NEAR(bounds.max.z, 10.f, 1e-3f);
}

TEST(SplineMeshGeneratorTest, ARebuildFollowsTheMovedPathAndKeepsTheWorldMaterials) {
    Slab s;
    const auto before = s.generator->BuiltMesh();
    // Emptied on purpose: a material found after the rebuild can't be left over from the first
    // build.
    s.renderer->SetSharedMaterials({});

    s.path->SetPoints({{0, 0, 0}, {5, 0, 5}, {10, 0, 5}});
    // No frame runs after this call, so the mesh and the materials must be in place when it
    // returns.
    s.generator->Rebuild();

    EXPECT_NE(s.generator->BuiltMesh(), before);
    // The path now ends at x = 10 instead of running straight along x = 0; the loose tolerance
    // allows for the curve's bend at its end.
    EXPECT_NEAR(s.renderer->GetMesh()->LocalBounds().max.x, 10.f, 0.2f);
    ASSERT_NE(s.renderer->SharedMaterial(), nullptr)
        << "a rebuild hands the renderer the world materials again";
    EXPECT_EQ(s.renderer->SharedMaterial(),
              s.level.Styling().GetSharedMaterialArray({WorldMaterialTypes::Ground})[0]);
}

TEST(SplineMeshGeneratorTest, APathOfOnePointBuildsNothing) {
    WorldFixture f;
    auto& object = f.t.Create("Broken");
    object.AddComponent<engine::SplinePath>().SetPoints({{0, 0, 0}});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& generator = object.AddComponent<SplineMeshGenerator>();
    f.t.Frame();

    EXPECT_EQ(generator.BuiltMesh(), nullptr);
    // The test gave the renderer no mesh, so it must still have the box it starts with.
    EXPECT_EQ(renderer.GetMesh(), engine::Mesh::Primitive(engine::PrimitiveType::Box));
}

}  // namespace
}  // namespace game
