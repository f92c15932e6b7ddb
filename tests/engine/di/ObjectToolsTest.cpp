/*
 * Checks that templates are copied to a requested position, under an optional parent, with or
 * without a container that injects the copy. One original with a known position and rotation is
 * copied in several ways, and the results are compared in world space.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/di/ObjectTools.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

using engine::vec3;

namespace {

class Label : public engine::Component {};

// Injected when made through a container.
class Loot : public engine::Component, public engine::Injectable {
  public:
    int* worth = nullptr;
    void Inject(engine::Injector& in) override { worth = &in.Resolve<int>("Worth"); }
};

}  // namespace

TEST(ObjectTools, InstantiatingATemplateAtAPosition) {
    testing_support::TestRuntime t;
    auto& types = t.runtime.Types();
    types.Component<Label>("Label");
    types.Component<Loot>("Loot");
    auto& parent = t.Create("Parent");
    // Far from the origin on purpose: a position taken as local to the parent would end up at 105
    // on x instead of 5.
    parent.transform().SetPosition({100, 0, 0});
    auto& original = t.Create("Gem");
    original.transform().SetPosition({1, 2, 3});
    original.transform().SetEulerAngles({0, 90, 0});
    original.AddComponent<Loot>();
    auto& label = original.AddComponent<Label>();

    // Passing a component copies its whole object and returns the matching component of the copy.
    Label& plain = engine::ObjectTools::Instantiate(label, {5, 0, 0}, &parent.transform());
    EXPECT_NE(&plain, &label);
    EXPECT_EQ(plain.transform().Parent(), &parent.transform());
    EXPECT_EQ(plain.transform().Position(), vec3(5, 0, 0));

    // The last argument adds the given position to the original's: (1, 2, 3) plus (5, 0, 0) is (6,
    // 2, 3). The rotation is kept as well.
    Label& additive = engine::ObjectTools::Instantiate(label, {5, 0, 0}, nullptr, true);
    EXPECT_EQ(additive.transform().Position(), vec3(6, 2, 3));
    EXPECT_LT(engine::QuatAngle(additive.transform().Rotation(), original.transform().Rotation()), 0.01f);

    // Given a game object instead of a component, the result is the new object itself.
    engine::GameObject& object = engine::ObjectTools::Instantiate(original, {0, 7, 0});
    EXPECT_EQ(object.transform().Position(), vec3(0, 7, 0));

    engine::Container container(nullptr, &t.scene, "Main");
    container.Bind<int>().WithId("Worth").FromValue(3);
    // Goes through the container, so Loot receives its Worth, and the position is again in world
    // space despite the parent.
    Loot& injected = engine::ObjectTools::InstantiatePrefabForComponent(
        container, *original.GetComponent<Loot>(), {0, 0, 9}, &parent.transform());
    ASSERT_NE(injected.worth, nullptr);
    EXPECT_EQ(*injected.worth, 3);
    EXPECT_EQ(injected.transform().Position(), vec3(0, 0, 9));
    EXPECT_EQ(injected.transform().Parent(), &parent.transform());
}
