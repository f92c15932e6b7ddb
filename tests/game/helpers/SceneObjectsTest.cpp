/*
 * Builds small object trees and checks the helpers that search, measure, relayer, rotate and copy
 * them. Simple components take the place of renderers and particle systems, so bounds and emission
 * are known exactly. Child and Box assemble the trees; the tests then place what should be ignored
 * beside what should be found. The last test copies templates, at first directly and then through
 * a container that injects the copy.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/scene/BoundsProvider.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/ObjectTools.h"
#include "game/helpers/ParticleSystems.h"
#include "game/helpers/RealTransform.h"
#include "game/helpers/SceneObjects.h"
#include "support/TestRuntime.h"

using engine::vec3;
using game::SceneObjects;

namespace {

// A renderer standing in for the real ones: a box around its object's position.
class BoxRenderer : public engine::Component, public engine::BoundsProvider {
  public:
    vec3 size{1.f};
    RendererKind kind = RendererKind::Mesh;
    // The box is centred on the object in world space: size 2 at x = 10 spans 9 to 11. Scale and
    // rotation play no part.
    void GetWorldBounds(vec3& min, vec3& max) const override {
        min = transform().Position() - size * 0.5f;
        max = transform().Position() + size * 0.5f;
    }
    RendererKind Kind() const override { return kind; }
};

// A particle system standing in for the real one.
class Sparks : public engine::Component, public engine::ParticleEmitter {
  public:
    // The one thing about this system that changes; the other answers are fixed because the toggle
    // test looks at emission alone.
    bool emission = true;
    void Play() override {}
    void Stop() override {}
    void Clear() override {}
    bool IsPlaying() const override { return false; }
    bool EmissionEnabled() const override { return emission; }
    void SetEmissionEnabled(bool enabled) override { emission = enabled; }
    float Duration() const override { return 1.f; }
    bool Looping() const override { return false; }
    float StartLifetime() const override { return 1.f; }
    bool PlayOnAwake() const override { return false; }
    int ParticleCount() const override { return 0; }
};

class Label : public engine::Component {};

// Injected when made through a container.
class Loot : public engine::Component, public engine::Injectable {
  public:
    // Keeps the address of the resolved int, not its value, and stays null until Inject has run.
    int* worth = nullptr;
    void Inject(engine::Injector& in) override { worth = &in.Resolve<int>("Worth"); }
};

struct SceneWorld : testing::Test {
    testing_support::TestRuntime t;

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                              const std::string& tag = "Untagged") {
        auto& child = t.Create(name, &parent.transform());
        child.SetTag(tag);
        return child;
    }
    BoxRenderer& Box(engine::GameObject& object, vec3 position, vec3 size,
                     engine::BoundsProvider::RendererKind kind = engine::BoundsProvider::RendererKind::Mesh) {
        // Sets the world position, so a child's box lies at the given place wherever its parent
        // is.
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxRenderer>();
        box.size = size;
        box.kind = kind;
        return box;
    }
};

}  // namespace

TEST_F(SceneWorld, FindComponentInChildWithTagLooksAtDirectChildrenOnly) {
    auto& root = t.Create("Root");
    auto& plain = Child(root, "Plain");
    // Has both the tag and the component but sits one level too deep, so it must not be found.
    Child(plain, "Grandchild", "Hand").AddComponent<Label>();
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"), nullptr);
    auto& tagged = Child(root, "Tagged", "Hand");
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"),
              nullptr);  // tagged, but no Label
    auto& label = tagged.AddComponent<Label>();
    EXPECT_EQ(SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"), &label);
}

TEST_F(SceneWorld, FindComponentsInChildrenWithTagSearchesBelowUntaggedChildrenWhenRecursive) {
    auto& root = t.Create("Root");
    auto& first = Child(root, "First", "Hand");
    auto& firstLabel = first.AddComponent<Label>();
    auto& inner = Child(first, "Inner", "Hand");  // tagged, no Label: an empty entry
    auto& plain = Child(root, "Plain");
    auto& deep = Child(plain, "Deep", "Hand").AddComponent<Label>();
    (void)inner;
    // The result follows the tree depth first: First, then Inner below it, then Deep below the
    // untagged Plain. A tagged object without the component still takes up a slot, as null, so
    // callers must check the entries.
    EXPECT_EQ(SceneObjects::FindComponentsInChildrenWithTag<Label>(root, "Hand"),
              (std::vector<Label*>{&firstLabel, nullptr, &deep}));
    // Without recursion Inner and Deep are out of reach, and the untagged Plain adds no entry.
    EXPECT_EQ(SceneObjects::FindComponentsInChildrenWithTag<Label>(root, "Hand", false),
              (std::vector<Label*>{&firstLabel}));
}

TEST_F(SceneWorld, BoundsJoinActiveRenderersAndSkipParticleOnes) {
    auto& root = t.Create("Root");
    Box(root, {0, 0, 0}, {2, 2, 2});
    Box(Child(root, "Far"), {10, 0, 0}, {2, 2, 2});
    // The three renderers to be skipped lie far out in directions of their own (y = 50, y = -50, z
    // = 80), so the wrong bound would show which one slipped in.
    Box(Child(root, "Sparks"), {0, 50, 0}, {1, 1, 1}, engine::BoundsProvider::RendererKind::Particles);
    auto& hidden = Child(root, "Hidden");
    Box(hidden, {0, -50, 0}, {1, 1, 1});
    // Two ways to be left out: here the whole object is inactive, and below just the renderer
    // component is disabled.
    hidden.SetActive(false);
    auto& off = Box(Child(root, "Off"), {0, 0, 80}, {1, 1, 1});
    off.SetEnabled(false);
    const auto bounds = SceneObjects::CalculateBounds(root);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(bounds->min, vec3(-1, -1, -1));
    // The root covers -1 to 1 and Far covers 9 to 11 in x, so the union runs from -1 to 11 in x
    // and stays within 1 on the other axes.
    EXPECT_EQ(bounds->max, vec3(11, 1, 1));
}

TEST_F(SceneWorld, OnlyParticleRenderersMeanNoBoundsAndTheCentreIsThePosition) {
    auto& root = t.Create("Effect");
    root.transform().SetPosition({3, 4, 5});
    Box(Child(root, "Sparks"), {0, 9, 0}, {1, 1, 1}, engine::BoundsProvider::RendererKind::Particles);
    auto& real = root.AddComponent<game::RealTransform>();
    // An empty result, not a box of zero size, marks the absence of usable renderers; the centre
    // then falls back to the object's position.
    EXPECT_FALSE(SceneObjects::CalculateBounds(root).has_value());
    EXPECT_EQ(real.AbsolutePositionCenter(), real.AbsolutePosition());
    EXPECT_FALSE(real.HasMeshRenderers());
    Box(Child(root, "Body"), {3, 8, 5}, {2, 2, 2});
    // The centre follows a renderer added after the first query, so it is not fixed once computed.
    EXPECT_EQ(real.AbsolutePositionCenter(), vec3(3, 8, 5));
    EXPECT_TRUE(real.HasMeshRenderers());
}

TEST_F(SceneWorld, SetLayerRecursiveReachesEveryDescendantInactiveOnesIncluded) {
    auto& root = t.Create("Root");
    auto& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    // Placed below an inactive object, to show that the walk does not stop at one.
    auto& deep = Child(hidden, "Deep");
    SceneObjects::SetLayerRecursive(root, 9);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(hidden.Layer(), 9);
    EXPECT_EQ(deep.Layer(), 9);
}

TEST_F(SceneWorld, ToggleEmissionReachesEveryParticleSystemBelowInactiveOnesIncluded) {
    auto& root = t.Create("Laser");
    auto& pointer = root.AddComponent<Sparks>();
    auto& glow = Child(root, "Glow").AddComponent<Sparks>();
    auto& hidden = Child(root, "Hidden");
    auto& spare = hidden.AddComponent<Sparks>();
    hidden.SetActive(false);
    // Outside the laser's tree, so it must keep emitting.
    auto& sibling = t.Create("Elsewhere").AddComponent<Sparks>();
    // Takes a component, but the effect spreads over the object it sits on and everything below.
    game::ParticleSystems::ToggleEmissionRecursive(pointer, false);
    EXPECT_FALSE(pointer.emission);
    EXPECT_FALSE(glow.emission);
    EXPECT_FALSE(spare.emission);
    EXPECT_TRUE(sibling.emission);
    game::ParticleSystems::ToggleEmissionRecursive(pointer, true);
    EXPECT_TRUE(spare.emission);
}

TEST_F(SceneWorld, RotationsReadAndWriteAsSignedOrUnsignedDegrees) {
    auto& object = t.Create("Turned");
    auto& real = object.AddComponent<game::RealTransform>();
    real.SetAbsoluteFlippedRotation({-30.f, 0.f, 10.f});
    const vec3 unsigned_ = real.AbsoluteRotation();
    // -30 and 330 degrees are the same turn. The tolerance allows for rounding as the angles are
    // stored and read back.
    EXPECT_NEAR(unsigned_.x, 330.f, 1e-3f);
    EXPECT_NEAR(unsigned_.z, 10.f, 1e-3f);
    const vec3 flipped = real.AbsoluteFlippedRotation();
    EXPECT_NEAR(flipped.x, -30.f, 1e-3f);
    EXPECT_NEAR(flipped.z, 10.f, 1e-3f);
    real.SetLocalFlippedRotation({0.f, -90.f, 0.f});
    EXPECT_NEAR(real.LocalFlippedRotation().y, -90.f, 1e-3f);
    // Flipping brings 190 to 190 - 360 = -170 and leaves 180 alone, so 180 is still on the
    // positive side.
    EXPECT_EQ(game::RealTransform::FlipRotation({190.f, 180.f, 10.f}), vec3(-170.f, 180.f, 10.f));
    // Here the values below 180 gain 360 and 180 stays. That includes small positive angles: 10
    // becomes 370, so the result can go beyond 360.
    EXPECT_EQ(game::RealTransform::UnflipRotation({-10.f, 180.f, 10.f}), vec3(350.f, 180.f, 370.f));
}

TEST_F(SceneWorld, InstantiatingATemplateAtAPosition) {
    auto& types = t.runtime.Types();
    types.Component<Label>("Label");
    types.Component<Loot>("Loot");
    auto& parent = t.Create("Parent");
    // Far from the origin, so that a position taken as local to the parent would come out at x =
    // 105 instead of 5.
    parent.transform().SetPosition({100, 0, 0});
    auto& original = t.Create("Gem");
    original.transform().SetPosition({1, 2, 3});
    original.transform().SetEulerAngles({0, 90, 0});
    original.AddComponent<Loot>();
    auto& label = original.AddComponent<Label>();

    Label& plain = game::ObjectTools::Instantiate(label, {5, 0, 0}, &parent.transform());
    EXPECT_NE(&plain, &label);
    EXPECT_EQ(plain.transform().Parent(), &parent.transform());
    EXPECT_EQ(plain.transform().Position(), vec3(5, 0, 0));

    // With the last argument true the position is an offset from the template: (1, 2, 3) + (5, 0,
    // 0) = (6, 2, 3). The template's rotation is kept.
    Label& additive = game::ObjectTools::Instantiate(label, {5, 0, 0}, nullptr, true);
    EXPECT_EQ(additive.transform().Position(), vec3(6, 2, 3));
    EXPECT_LT(engine::QuatAngle(additive.transform().Rotation(), original.transform().Rotation()), 0.01f);

    // The same call on a whole object; without the additive flag the given position replaces the
    // template's (1, 2, 3).
    engine::GameObject& object = game::ObjectTools::Instantiate(original, {0, 7, 0});
    EXPECT_EQ(object.transform().Position(), vec3(0, 7, 0));

    engine::Container container(nullptr, &t.scene, "Main");
    // Bound under the same type and id that Loot asks for in Inject.
    container.Bind<int>().WithId("Worth").FromValue(3);
    Loot& injected = game::ObjectTools::InstantiatePrefabForComponent(
        container, *original.GetComponent<Loot>(), {0, 0, 9}, &parent.transform());
    // Checked before the dereference below: a null here means the copy was made without injection.
    ASSERT_NE(injected.worth, nullptr);
    EXPECT_EQ(*injected.worth, 3);
    EXPECT_EQ(injected.transform().Position(), vec3(0, 0, 9));
    EXPECT_EQ(injected.transform().Parent(), &parent.transform());
}
