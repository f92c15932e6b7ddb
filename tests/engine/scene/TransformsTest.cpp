/*
 * Checks helpers that set a single coordinate of a transform, in world or local space, and helpers
 * that destroy all children at once or at the end of the frame. Both tests read the effect back
 * through the transform itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transforms.h"
#include "support/TestRuntime.h"

TEST(Transforms, SetOneCoordinateWorldOrLocal) {
    testing_support::TestRuntime t;
    auto& parent = t.Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = t.Create("Child", &parent.transform()).transform();
    child.SetLocalPosition({1, 2, 3});
    // With the parent at x = 10, a world x of 0 means a local x of -10; y and z must stay.
    engine::Transforms::SetX(child, 0.f);
    EXPECT_EQ(child.LocalPosition(), engine::vec3(-10, 2, 3));
    engine::Transforms::SetLocalY(child, 7.f);
    EXPECT_EQ(child.Position(), engine::vec3(0, 7, 3));
    engine::Transforms::SetZ(child, 1.f);
    engine::Transforms::SetLocalX(child, 4.f);
    // The local x of 4 lies 10 further along in the world, hence 14.
    EXPECT_EQ(child.Position(), engine::vec3(14, 7, 1));
}

TEST(Transforms, DestroyChildrenNowOrAtTheEndOfTheFrame) {
    testing_support::TestRuntime t;
    auto& root = t.Create("Root");
    for (int i = 0; i < 3; ++i) t.Create("Child", &root.transform());
    engine::Transforms::DestroyChildren(root.transform());
    // The deferred form leaves the children attached until the frame has run.
    EXPECT_EQ(root.transform().ChildCount(), 3);
    t.Frame();
    EXPECT_EQ(root.transform().ChildCount(), 0);
    for (int i = 0; i < 3; ++i) t.Create("Child", &root.transform());
    engine::Transforms::DestroyChildrenImmediate(root.transform());
    EXPECT_EQ(root.transform().ChildCount(), 0);
}
