#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/BoundsProvider.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/ParticleSystems.h"
#include "engine/scene/RealTransform.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

using engine::vec3;

namespace {

// A renderer standing in for the real ones: a box around its object's position.
class BoxRenderer : public engine::Component, public engine::BoundsProvider {
  public:
    vec3 size{1.f};
    RendererKind kind = RendererKind::Mesh;
    // The box is centred on the world position and takes no account of rotation or scale, which
    // keeps expected bounds easy to work out by hand.
    void GetWorldBounds(vec3& min, vec3& max) const override {
        min = transform().Position() - size * 0.5f;
        max = transform().Position() + size * 0.5f;
    }
    RendererKind Kind() const override { return kind; }
};

// A particle system standing in for the real one.
class Sparks : public engine::Component, public engine::ParticleEmitter {
  public:
    // The one piece of state here. The other members do nothing or return constants, as the tests
    // look at nothing but this flag.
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

struct SceneWorld : testing::Test {
    testing_support::TestRuntime t;

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                              const std::string& tag = "Untagged") {
        auto& child = t.Create(name, &parent.transform());
        child.SetTag(tag);
        return child;
    }
    // Sets the world position, so a box under a moved parent still lands exactly at the given
    // coordinates. The object's previous position is overwritten.
    BoxRenderer& Box(engine::GameObject& object, vec3 position, vec3 size,
                     engine::BoundsProvider::RendererKind kind = engine::BoundsProvider::RendererKind::Mesh) {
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
    // Has both the tag and the Label, but sits one level too deep to be found.
    Child(plain, "Grandchild", "Hand").AddComponent<Label>();
    EXPECT_EQ(engine::SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"), nullptr);
    auto& tagged = Child(root, "Tagged", "Hand");
    EXPECT_EQ(engine::SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"),
              nullptr);  // tagged, but no Label
    auto& label = tagged.AddComponent<Label>();
    EXPECT_EQ(engine::SceneObjects::FindComponentInChildWithTag<Label>(root, "Hand"), &label);
}

TEST_F(SceneWorld, FindComponentsInChildrenWithTagSearchesBelowUntaggedChildrenWhenRecursive) {
    auto& root = t.Create("Root");
    auto& first = Child(root, "First", "Hand");
    auto& firstLabel = first.AddComponent<Label>();
    auto& inner = Child(first, "Inner", "Hand");  // tagged, no Label: an empty entry
    auto& plain = Child(root, "Plain");
    auto& deep = Child(plain, "Deep", "Hand").AddComponent<Label>();
    (void)inner;
    // The entries run from parent to child and in the order the children were added. Inner's null
    // entry shows that the search also continues below a child that matched, and that each tagged
    // object keeps its place even without a Label.
    EXPECT_EQ(engine::SceneObjects::FindComponentsInChildrenWithTag<Label>(root, "Hand"),
              (std::vector<Label*>{&firstLabel, nullptr, &deep}));
    EXPECT_EQ(engine::SceneObjects::FindComponentsInChildrenWithTag<Label>(root, "Hand", false),
              (std::vector<Label*>{&firstLabel}));
}

TEST_F(SceneWorld, BoundsJoinActiveRenderersAndSkipParticleOnes) {
    auto& root = t.Create("Root");
    Box(root, {0, 0, 0}, {2, 2, 2});
    Box(Child(root, "Far"), {10, 0, 0}, {2, 2, 2});
    Box(Child(root, "Sparks"), {0, 50, 0}, {1, 1, 1}, engine::BoundsProvider::RendererKind::Particles);
    auto& hidden = Child(root, "Hidden");
    Box(hidden, {0, -50, 0}, {1, 1, 1});
    hidden.SetActive(false);
    auto& off = Box(Child(root, "Off"), {0, 0, 80}, {1, 1, 1});
    off.SetEnabled(false);
    const auto bounds = engine::SceneObjects::CalculateBounds(root);
    ASSERT_TRUE(bounds.has_value());
    // The root spans -1 to 1 on each axis and Far spans 9 to 11 on x, so the join runs from -1 to
    // 11 on x. Any of the skipped boxes would show at once: Sparks would raise y to 50.5, Hidden
    // would lower it to -50.5 and Off would push z to 80.5.
    EXPECT_EQ(bounds->min, vec3(-1, -1, -1));
    EXPECT_EQ(bounds->max, vec3(11, 1, 1));
}

TEST_F(SceneWorld, OnlyParticleRenderersMeanNoBoundsAndTheCentreIsThePosition) {
    auto& root = t.Create("Effect");
    root.transform().SetPosition({3, 4, 5});
    Box(Child(root, "Sparks"), {0, 9, 0}, {1, 1, 1}, engine::BoundsProvider::RendererKind::Particles);
    auto& real = root.AddComponent<engine::RealTransform>();
    EXPECT_FALSE(engine::SceneObjects::CalculateBounds(root).has_value());
    // With no bounds to take a centre from, the object's own position is used.
    EXPECT_EQ(real.AbsolutePositionCenter(), real.AbsolutePosition());
    EXPECT_FALSE(real.HasMeshRenderers());
    Box(Child(root, "Body"), {3, 8, 5}, {2, 2, 2});
    // The body covers 2 to 4, 7 to 9 and 4 to 6, with its centre at (3, 8, 5). It was added after
    // the RealTransform, so the answer has to follow later changes to the hierarchy.
    EXPECT_EQ(real.AbsolutePositionCenter(), vec3(3, 8, 5));
    EXPECT_TRUE(real.HasMeshRenderers());
}

TEST_F(SceneWorld, SetLayerRecursiveReachesEveryDescendantInactiveOnesIncluded) {
    auto& root = t.Create("Root");
    auto& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    // Lies below an inactive object, so the walk must both include that object and carry on
    // through it.
    auto& deep = Child(hidden, "Deep");
    engine::SceneObjects::SetLayerRecursive(root, 9);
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
    // A separate root outside the laser's hierarchy, which must keep its emission on.
    auto& sibling = t.Create("Elsewhere").AddComponent<Sparks>();
    engine::ParticleSystems::ToggleEmissionRecursive(pointer, false);
    EXPECT_FALSE(pointer.emission);
    EXPECT_FALSE(glow.emission);
    EXPECT_FALSE(spare.emission);
    EXPECT_TRUE(sibling.emission);
    // Switching back on must reach the inactive object too, or its system would stay silent once
    // activated.
    engine::ParticleSystems::ToggleEmissionRecursive(pointer, true);
    EXPECT_TRUE(spare.emission);
}

TEST_F(SceneWorld, RotationsReadAndWriteAsSignedOrUnsignedDegrees) {
    auto& object = t.Create("Turned");
    auto& real = object.AddComponent<engine::RealTransform>();
    real.SetAbsoluteFlippedRotation({-30.f, 0.f, 10.f});
    // The angles were written as signed values and are read back in the unsigned form: -30 becomes
    // 330, while 10 stays 10.
    const vec3 unsigned_ = real.AbsoluteRotation();
    EXPECT_NEAR(unsigned_.x, 330.f, 1e-3f);
    EXPECT_NEAR(unsigned_.z, 10.f, 1e-3f);
    const vec3 flipped = real.AbsoluteFlippedRotation();
    EXPECT_NEAR(flipped.x, -30.f, 1e-3f);
    EXPECT_NEAR(flipped.z, 10.f, 1e-3f);
    real.SetLocalFlippedRotation({0.f, -90.f, 0.f});
    EXPECT_NEAR(real.LocalFlippedRotation().y, -90.f, 1e-3f);
    // Flipping takes 360 from angles above 180, so 190 becomes -170 and exactly 180 is left alone.
    EXPECT_EQ(engine::RealTransform::FlipRotation({190.f, 180.f, 10.f}), vec3(-170.f, 180.f, 10.f));
    // Here 360 is added to 10 as well as to -10, giving 370 and 350, while 180 stays. Results can
    // therefore exceed 360.
    EXPECT_EQ(engine::RealTransform::UnflipRotation({-10.f, 180.f, 10.f}), vec3(350.f, 180.f, 370.f));
}
