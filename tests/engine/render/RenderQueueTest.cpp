/*
 * Runs whole frames without a window and checks what the renderer prepared for them: mesh batches,
 * culling counts, blended order, shadow quads and world bounds. A typical test fills a scene
 * through the shared fixture, calls t.Frame(), then reads renderer.Queue() and renderer.Stats(),
 * which describe the frame just run. Changes to a scene therefore show only after another frame,
 * and anything to be compared across frames must be copied out first. Shadow positions are reached
 * in two steps, from a batch's firstIndex into the quad indices and from there into the quad
 * vertices.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "support/TestRuntime.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Shader;
using engine::vec3;

// A headless renderer looking down +Z from the origin: the CPU side of frames.
class FrameQueue : public testing::Test {
  protected:
    // The runtime is declared before the renderer, so it is built first and destroyed last. The
    // renderer's whole life falls inside the runtime's, and swapping the two members would reverse
    // that.
    testing_support::TestRuntime t;
    engine::Renderer renderer;

    // The camera keeps its default transform, so a test places what should be seen at positive z
    // and what should be behind at negative z.
    void SetUp() override { t.Create("Camera").AddComponent<engine::Camera>(); }

    // Tests keep the returned reference, and even its address, while adding more objects and
    // running frames. The material may be null, as in the bounds and shadow tests, where its
    // colour plays no part.
    MeshRenderer& Add(const vec3& position, PrimitiveType mesh, std::shared_ptr<Material> material) {
        auto& go = t.Create("Renderer");
        go.transform().SetPosition(position);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(std::move(material));
        return r;
    }
};

TEST_F(FrameQueue, BatchesDrawsByMaterialAndMesh) {
    auto red = std::make_shared<Material>(Shader::Lit, "Red");
    auto blue = std::make_shared<Material>(Shader::Lit, "Blue");
    // Interleaved on purpose: the batching must not depend on creation order.
    for (int i = 0; i < 3; ++i) {
        // The loop moves only z (10, 11, 12), so a material and mesh pair comes back with a
        // different position each turn and has to be gathered from draws that are not neighbours.
        Add({0.f, 0.f, 10.f + i}, PrimitiveType::Box, red);
        Add({1.f, 0.f, 10.f + i}, PrimitiveType::Sphere, blue);
        Add({2.f, 0.f, 10.f + i}, PrimitiveType::Sphere, red);
        Add({3.f, 0.f, 10.f + i}, PrimitiveType::Box, blue);
    }
    t.Frame();
    const auto& batches = renderer.Queue().OpaqueBatches();
    // Two materials times two meshes give four keys. Each key is added once per loop turn, so it
    // holds 3 instances, and 4 batches of 3 make the 12 draws and 12 instances below.
    ASSERT_EQ(batches.size(), 4u);
    for (const auto& b : batches) EXPECT_EQ(b.instanceCount, 3u);
    EXPECT_EQ(renderer.Stats().meshDraws, 12);
    EXPECT_EQ(renderer.Stats().meshBatches, 4);
    EXPECT_EQ(renderer.Queue().Instances().size(), 12u);
}

// The frame before's order is only a head start: once materials change hands, the draws are
// sorted again and still batch.
TEST_F(FrameQueue, BatchesStayWholeWhenMaterialsChangeBetweenFrames) {
    auto red = std::make_shared<Material>(Shader::Lit, "Red");
    auto blue = std::make_shared<Material>(Shader::Lit, "Blue");
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(&Add({float(i), 0.f, 10.f}, PrimitiveType::Box, i % 2 ? blue : red));
    t.Frame();
    ASSERT_EQ(renderer.Queue().OpaqueBatches().size(), 2u);
    // The owners go from red, blue, red, blue to red, red, blue, blue, so only boxes 1 and 2 swap.
    // A grouped order left from the first frame, such as 0, 2, 1, 3, would now read red, blue,
    // red, blue and split into four batches if it were used unsorted.
    for (int i = 0; i < 4; ++i) boxes[i]->SetSharedMaterial(i < 2 ? red : blue);
    t.Frame();
    const auto& batches = renderer.Queue().OpaqueBatches();
    ASSERT_EQ(batches.size(), 2u);
    for (const auto& b : batches) EXPECT_EQ(b.instanceCount, 2u);
    // The counts alone would also hold if draws of both colours were mixed within the batches, so
    // the two batches must name different materials.
    EXPECT_NE(batches[0].material, batches[1].material);
}

TEST_F(FrameQueue, CullsWhatTheCameraCannotSee) {
    auto m = std::make_shared<Material>();
    Add({0.f, 0.f, 10.f}, PrimitiveType::Box, m);
    Add({0.f, 0.f, -10.f}, PrimitiveType::Box, m);   // behind
    Add({500.f, 0.f, 10.f}, PrimitiveType::Box, m);  // far to the side
    Add({0.f, 0.f, 900.f}, PrimitiveType::Box, m);   // beyond the far plane
    t.Frame();
    // One box is drawn and three are culled, which accounts for all four: a box that is left out
    // must still be counted.
    EXPECT_EQ(renderer.Stats().meshDraws, 1);
    EXPECT_EQ(renderer.Stats().culled, 3);
}

// What a renderer found about itself last frame holds only while neither it, its parents, its mesh
// nor the view changed.
TEST_F(FrameQueue, CullingFollowsEveryMoveOfTheRendererAndTheView) {
    auto& holder = t.Create("Holder");
    auto& box = Add({0.f, 0.f, -10.f}, PrimitiveType::Box, std::make_shared<Material>());  // behind
    // The holder is still at the origin here, so the box has the same local and world position
    // until the holder moves.
    box.transform().SetParent(&holder.transform());
    // Applies one change, runs one frame and returns the number of draws. The scene has a single
    // mesh, so draws plus culled must be 1. That way a result of 0 means the box was judged out of
    // view and not that it was lost.
    const auto drawsAfter = [&](const char* step, auto&& change) {
        change();
        t.Frame();
        EXPECT_EQ(renderer.Stats().meshDraws + renderer.Stats().culled, 1) << step;
        return renderer.Stats().meshDraws;
    };
    EXPECT_EQ(drawsAfter("nothing moved yet", [] {}), 0);
    EXPECT_EQ(drawsAfter("moved in front", [&] { box.transform().SetPosition({0.f, 0.f, 10.f}); }), 1);
    EXPECT_EQ(drawsAfter("standing still", [] {}), 1);
    EXPECT_EQ(drawsAfter("its parent moved aside",
                         [&] {
                             // Only the parent is touched. The box keeps its local (0, 0, 10) and
                             // ends up at world (300, 0, 10), so a culling result remembered per
                             // renderer has to notice a change further up the hierarchy.
                             holder.transform().SetPosition({300.f, 0.f, 0.f});
                         }),
              0);
    EXPECT_EQ(drawsAfter("a mesh wide enough to reach into view",
                         [&] {
                             // This is a copy of the vertices, so the scaling leaves the shared
                             // box primitive as it was. The unit box grows to a half width of
                             // 1000, and centred on x = 300 it spans -700 to 1300, which crosses
                             // the view although its transform did not change.
                             auto vertices = engine::Mesh::Primitive(PrimitiveType::Box)->Vertices();
                             for (auto& v : vertices) v.position *= 2000.f;
                             box.SetMesh(std::make_shared<const engine::Mesh>(
                                 vertices, engine::Mesh::Primitive(PrimitiveType::Box)->Indices()));
                         }),
              1);
    EXPECT_EQ(drawsAfter("back to the plain box", [&] { box.SetMesh(PrimitiveType::Box); }), 0);
    EXPECT_EQ(drawsAfter("the camera turned to it",
                         [&] {
                             // The box stays put and only the view changes. The camera is at the
                             // origin, so the box's position (300, 0, 10) doubles as the direction
                             // to look in.
                             engine::Camera::Main()->transform().SetRotation(glm::quatLookAtLH(
                                 glm::normalize(vec3(300.f, 0.f, 10.f)), vec3(0.f, 1.f, 0.f)));
                         }),
              1);
}

TEST_F(FrameQueue, BlendedMeshesDrawFarthestFirst) {
    auto near = std::make_shared<Material>(Shader::Transparent, "Near");
    auto middle = std::make_shared<Material>(Shader::Transparent, "Middle");
    auto far = std::make_shared<Material>(Shader::Additive, "Far");
    // The quads are added at depths 5, 50 and 20, so neither creation order nor its reverse gives
    // the expected 50, 20, 5. The farthest one is additive and the others transparent, which shows
    // that both kinds are sorted together in one list.
    Add({0.f, 0.f, 5.f}, PrimitiveType::Quad, near);
    Add({0.f, 0.f, 50.f}, PrimitiveType::Quad, far);
    Add({0.f, 0.f, 20.f}, PrimitiveType::Quad, middle);
    t.Frame();
    const auto& batches = renderer.Queue().TransparentBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].material, far.get());
    EXPECT_EQ(batches[1].material, middle.get());
    EXPECT_EQ(batches[2].material, near.get());
    EXPECT_TRUE(renderer.Queue().OpaqueBatches().empty());
}

TEST_F(FrameQueue, OwnMaterialCopyLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->SetMainColor(engine::Colors::Blue);
    auto& a = Add({0.f, 0.f, 10.f}, PrimitiveType::Box, shared);
    auto& b = Add({1.f, 0.f, 10.f}, PrimitiveType::Box, shared);
    // The first GetMaterial call swaps a's shared material for a copy of its own, and the red goes
    // to that copy. Reading through SharedMaterial makes no copy, which is why the checks on b use
    // it.
    a.GetMaterial().SetMainColor(engine::Colors::Red);
    EXPECT_EQ(&a.GetMaterial(), a.SharedMaterial().get()) << "the copy is made once";
    EXPECT_EQ(shared->MainColor(), engine::Colors::Blue);
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_NE(a.SharedMaterial()->Id(), shared->Id());
    t.Frame();
    // Both boxes have the same mesh and would fit in one batch while sharing a material. The copy
    // has its own identity, so they now need two.
    EXPECT_EQ(renderer.Queue().OpaqueBatches().size(), 2u);
    // Changing the shared material reaches every renderer still sharing it.
    shared->SetMainColor(engine::Colors::Green);
    EXPECT_EQ(b.SharedMaterial()->MainColor(), engine::Colors::Green);
}

TEST(StartUpOrder, RendererPicksUpWhatWasLiveBeforeIt) {
    testing_support::TestRuntime t;
    t.Create("Camera").AddComponent<engine::Camera>();
    auto& go = t.Create("Box");
    go.transform().SetPosition({0.f, 0.f, 10.f});
    go.AddComponent<MeshRenderer>();
    // In the fixture the renderer exists before any object does; here it is built after the camera
    // and the box. It has to find what is already live, since it was not there when those were
    // added. The mesh renderer keeps its default mesh and material and still counts as one draw.
    engine::Renderer renderer;
    t.Frame();
    EXPECT_EQ(renderer.Stats().meshDraws, 1);
}

TEST_F(FrameQueue, InactiveRenderersDrawNothing) {
    auto m = std::make_shared<Material>();
    auto& r = Add({0.f, 0.f, 10.f}, PrimitiveType::Box, m);
    // Two separate switches are covered: this one turns off the whole object, the next only the
    // component. Both boxes stand ahead of the camera, so the zero below does not come from
    // culling.
    r.gameObject().SetActive(false);
    Add({0.f, 1.f, 10.f}, PrimitiveType::Box, m).SetEnabled(false);
    t.Frame();
    EXPECT_EQ(renderer.Stats().meshDraws, 0);
}

TEST_F(FrameQueue, WorldBoundsFollowScaleAndRotation) {
    auto& r = Add({2.f, 1.f, 10.f}, PrimitiveType::Box, nullptr);
    // Scaling gives a box of 2 x 4 x 1, and a quarter turn about y swaps x and z, so the world
    // size is 1 x 4 x 2. Applying the two in the wrong order would leave x and z unswapped. No
    // frame is run: the bounds must be right when asked for.
    r.transform().SetLocalScale({2.f, 4.f, 1.f});
    r.transform().SetEulerAngles({0.f, 90.f, 0.f});
    const auto b = r.WorldBounds();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->Size().x, 1.f, 1e-4f);
    EXPECT_NEAR(b->Size().y, 4.f, 1e-4f);
    EXPECT_NEAR(b->Size().z, 2.f, 1e-4f);
    EXPECT_NEAR(glm::distance(b->Center(), vec3(2.f, 1.f, 10.f)), 0.f, 1e-4f);
    const engine::BoundsProvider& provider = r;
    vec3 min;
    vec3 max;
    // The interface hands the same box back through output parameters. It is compared exactly,
    // while the sizes above need a tolerance for the rounding of the rotation.
    provider.GetWorldBounds(min, max);
    EXPECT_EQ(min, b->min);
    EXPECT_EQ(max, b->max);
    EXPECT_EQ(provider.Kind(), engine::BoundsProvider::RendererKind::Mesh);
}

struct ShadowCase {
    const char* name;
    vec3 object;
    float expectedGroundY;  // < -100: no shadow
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the frame fixture with a table of cases, so each case gets a fresh runtime, renderer and
// camera.
class BlobShadows : public FrameQueue, public testing::WithParamInterface<ShadowCase> {};

TEST_P(BlobShadows, LandOnTheHighestReceiverBelow) {
    // A crate whose top is at y = 2, on a ground slab whose top is at y = 0.
    auto& ground = Add({0.f, -0.5f, 10.f}, PrimitiveType::Box, nullptr);
    ground.transform().SetLocalScale({20.f, 1.f, 20.f});
    auto& crate = Add({3.f, 1.f, 10.f}, PrimitiveType::Box, nullptr);
    crate.transform().SetLocalScale({2.f, 2.f, 2.f});
    auto& go = t.Create("Shadowed");
    go.transform().SetPosition(GetParam().object);
    go.AddComponent<engine::BlobShadow>().size = 1.f;
    t.Frame();
    const auto& batches = renderer.Queue().ShadowBatches();
    if (GetParam().expectedGroundY < -100.f) {
        EXPECT_TRUE(batches.empty());
        return;
    }
    ASSERT_EQ(batches.size(), 1u);
    const auto& vertices = renderer.Queue().QuadVertices();
    // firstIndex counts into the index array, not the vertices, so the corner is looked up through
    // it. One corner is enough because the receivers are level, and the tolerance of 0.02 admits a
    // small gap between quad and surface.
    const uint32_t first = renderer.Queue().QuadIndices()[batches[0].firstIndex];
    EXPECT_NEAR(vertices[first].position.y, GetParam().expectedGroundY, 0.02f);
}

// At x = -3 the crate is out of the way and the ground at 0 is found; at x = 3 the crate's top at
// 2 wins over the ground. Ten units above the ground no shadow is queued, and from y = -5 both
// receivers are overhead, the slab's underside being at -1.
INSTANTIATE_TEST_SUITE_P(Shadows, BlobShadows,
                         testing::Values(ShadowCase{"OnTheGround", {-3.f, 1.f, 10.f}, 0.f},
                                         ShadowCase{"OnTheCrate", {3.f, 3.f, 10.f}, 2.f},
                                         ShadowCase{"FadedOutHighUp", {-3.f, 10.f, 10.f}, -1000.f},
                                         ShadowCase{"NothingBelow", {0.f, -5.f, 10.f}, -1000.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shadows along the track, made far end first: each finds the top under itself, whichever order
// the shadows and the receivers come in.
TEST_F(FrameQueue, EachOfManyShadowsLandsOnTheTopUnderIt) {
    auto& ground = Add({0.f, -0.5f, 20.f}, PrimitiveType::Box, nullptr);
    ground.transform().SetLocalScale({20.f, 1.f, 40.f});
    constexpr int kCount = 6;
    for (int i = 0; i < kCount; ++i) {
        // Crates of rising height at z = 5, 10, ...; every other spot has none.
        if (i % 2 == 0) continue;
        // Centre height 0.5 * i with scale i puts the top at exactly i: spot 3 has its centre at
        // 1.5, its top at 3 and z = 20. Crates are 2 deep and spots 5 apart, so none reaches a
        // neighbouring spot.
        auto& crate = Add({0.f, 0.5f * i, 5.f * (i + 1)}, PrimitiveType::Box, nullptr);
        crate.transform().SetLocalScale({2.f, static_cast<float>(i), 2.f});
    }
    const auto groundAt = [](int i) { return i % 2 == 0 ? 0.f : static_cast<float>(i); };
    std::vector<engine::Transform*> shadowed;
    for (int i = kCount - 1; i >= 0; --i) {
        auto& go = t.Create("Shadowed " + std::to_string(i));
        go.AddComponent<engine::BlobShadow>().size = 1.f;
        shadowed.push_back(&go.transform());
    }
    // Each shadow over spot `spotOf(k)`, a metre above what stands there.
    const auto placeAndCheck = [&](const char* when, auto spotOf) {
        for (int k = 0; k < kCount; ++k) {
            const int i = spotOf(k);
            shadowed[k]->SetPosition({0.f, groundAt(i) + 1.f, 5.f * (i + 1)});
        }
        t.Frame();
        const auto& queue = renderer.Queue();
        ASSERT_EQ(queue.ShadowBatches().size(), 1u) << when;
        const auto& batch = queue.ShadowBatches()[0];
        // A quad takes six indices, so six shadows in one batch make 36.
        ASSERT_EQ(batch.indexCount, 6u * kCount) << when;
        for (uint32_t quad = 0; quad < kCount; ++quad) {
            const vec3 corner =
                queue.QuadVertices()[queue.QuadIndices()[batch.firstIndex + quad * 6]].position;
            // The order of the quads is not assumed; the spot is worked out from where the corner
            // lies. A corner at z = 29.5 gives 5.9, rounds to 6 and so belongs to spot 5.
            const int i = static_cast<int>(std::lround(corner.z / 5.f)) - 1;
            EXPECT_NEAR(corner.y, groundAt(i), 0.02f) << when << ": shadow at z " << corner.z;
        }
    };
    placeAndCheck("made far end first", [](int k) { return kCount - 1 - k; });
    placeAndCheck("standing still", [](int k) { return kCount - 1 - k; });
    // Shadow k moves from spot 5 - k to (k + 2) % 6, for example 0 from spot 5 to 2 and 1 from
    // spot 4 to 3. Each spot keeps one shadow, and each shadow changes between crate and bare
    // ground, so a height remembered from the last frame would fail.
    placeAndCheck("every shadow moved to another spot", [](int k) { return (k + 2) % kCount; });
}

// A character's shadow follows its pelvis: a knocked-out body thrown onto the crate casts its
// shadow there, not where the character stood.
TEST_F(FrameQueue, AFollowingShadowStaysUnderItsBodyWhereverItLands) {
    auto& ground = Add({0.f, -0.5f, 10.f}, PrimitiveType::Box, nullptr);
    ground.transform().SetLocalScale({20.f, 1.f, 20.f});
    auto& crate = Add({3.f, 1.f, 10.f}, PrimitiveType::Box, nullptr);
    crate.transform().SetLocalScale({2.f, 2.f, 2.f});
    auto& character = t.Create("Character");
    character.transform().SetPosition({-3.f, 0.f, 10.f});
    auto& pelvis = t.Create("Pelvis", &character.transform());
    pelvis.transform().SetLocalPosition({0.f, 0.96f, 0.f});
    auto& shadow = t.Create("Shadow", &character.transform()).AddComponent<engine::BlobShadow>();
    shadow.follow = &pelvis.transform();
    // Switching the component off and on after `follow` is set checks that it still tracks its
    // target once it is enabled again.
    shadow.SetEnabled(false);
    shadow.SetEnabled(true);

    // Runs a frame and averages the quad's corners over its indices. The two triangles share a
    // diagonal, so two corners count twice, but they lie opposite each other and the average is
    // still the centre. An empty result returns a far-off point because a fatal assertion cannot
    // be used in a lambda that returns a value.
    auto shadowCentre = [&] {
        t.Frame();
        const auto& batches = renderer.Queue().ShadowBatches();
        EXPECT_EQ(batches.size(), 1u);
        if (batches.empty()) return vec3(-1000.f);
        const auto& queue = renderer.Queue();
        vec3 sum(0.f);
        for (uint32_t i = 0; i < batches[0].indexCount; ++i)
            sum += queue.QuadVertices()[queue.QuadIndices()[batches[0].firstIndex + i]].position;
        return sum / static_cast<float>(batches[0].indexCount);
    };
    const vec3 standing = shadowCentre();
    EXPECT_NEAR(standing.x, -3.f, 0.01f);
    EXPECT_NEAR(standing.y, 0.f, 0.02f);
    // Kept as a value now, since the next frame fills the queue again.
    const float standingOpacity = renderer.Queue().QuadVertices()[0].color.a;

    // This sets the world position of the pelvis alone; its parent stays at x = -3. The pelvis is
    // now 0.1 above the crate instead of 0.96 above the ground, and the opacity must not differ
    // between the two.
    pelvis.transform().SetPosition({3.2f, 2.1f, 10.4f});  // the limp body came to rest on the crate
    const vec3 fallen = shadowCentre();
    EXPECT_NEAR(fallen.x, 3.2f, 0.01f);
    EXPECT_NEAR(fallen.z, 10.4f, 0.01f);
    EXPECT_NEAR(fallen.y, 2.f, 0.02f);
    EXPECT_NEAR(renderer.Queue().QuadVertices()[0].color.a, standingOpacity, 1e-3f)
        << "lying down is no reason to fade";
}

TEST(HeadlessRenderer, HasNoFrameToRead) {
    testing_support::TestRuntime t;
    engine::Renderer renderer;
    // A frame is run first, so the refusals below cannot be put down to nothing having been
    // rendered yet.
    t.Frame();
    std::string error;
    EXPECT_FALSE(renderer.ReadFrame(error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
    EXPECT_FALSE(renderer.CaptureFrame("/nonexistent/never.png", error));
}

}  // namespace
