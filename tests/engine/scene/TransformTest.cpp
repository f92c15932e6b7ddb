/*
 * Checks the transform hierarchy: how local poses compose into world poses, how cached poses and
 * version numbers follow changes, and how parents and children are linked. Each test builds a
 * small tree in its own test runtime, changes one or more transforms and reads the result back
 * through another member of the tree. Steps within a test build on the ones before, so an expected
 * number depends on the order of the changes. Positions that pass through rotations are compared
 * with a tolerance.
 */
#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/TestRuntime.h"

using engine::vec3;

namespace {
// Compares each component by itself with an absolute tolerance, because the sine and cosine of a
// rotation leave small rounding errors.
void ExpectNear(const vec3& a, const vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, YawOfNinetyTurnsForwardIntoRight) {
    testing_support::TestRuntime t;
    auto& go = t.Create();
    // The yaw turns +Z into +X and +X into -Z, which fixes both the axis convention and the
    // direction of a positive angle.
    go.transform().SetEulerAngles({0, 90, 0});
    ExpectNear(go.transform().Forward(), {1, 0, 0});
    ExpectNear(go.transform().Right(), {0, 0, -1});
}

TEST(Transform, WorldPoseComposesThroughParents) {
    testing_support::TestRuntime t;
    auto& parent = t.Create("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = t.Create("C", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by 10 along x.
    ExpectNear(child.transform().Position(), {12, 0, 0});
    child.transform().SetPosition({10, 5, 0});
    // The way back runs in reverse: (10, 5, 0) less the parent's position is (0, 5, 0), the yaw
    // leaves y alone, and the scale of 2 halves it.
    ExpectNear(child.transform().LocalPosition(), {0, 2.5f, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().Position()), {0, 2.5f, 0});
}

// World poses are cached; every kind of change above a transform must still reach it.
TEST(Transform, ACachedWorldPoseFollowsEveryChangeAbove) {
    testing_support::TestRuntime t;
    auto& root = t.Create("Root");
    auto& arm = t.Create("Arm", &root.transform());
    auto& hand = t.Create("Hand", &arm.transform());
    arm.transform().SetLocalPosition({0, 1, 0});
    hand.transform().SetLocalPosition({0, 0, 1});
    // Reading the position here gives the cache a value that would be stale after the next change;
    // the reads between later steps do the same.
    ExpectNear(hand.transform().Position(), {0, 1, 1});

    root.transform().SetLocalPosition({5, 0, 0});
    ExpectNear(hand.transform().Position(), {5, 1, 1});
    root.transform().SetEulerAngles({0, 90, 0});
    // The hand's offset from the root, (0, 1, 1), turns into (1, 1, 0) and is added to the root's
    // x of 5.
    ExpectNear(hand.transform().Position(), {6, 1, 0});
    ExpectNear(hand.transform().Forward(), {1, 0, 0});
    arm.transform().SetLocalScale({1, 1, 3});
    // The arm's z scale stretches the hand's offset from 1 to 3, and the root's yaw lays it along
    // x: 5 + 3 = 8.
    ExpectNear(hand.transform().Position(), {8, 1, 0});

    auto& other = t.Create("Other");
    other.transform().SetLocalPosition({0, 10, 0});
    // Passing false keeps the arm's local position and scale. The new parent has no yaw, so the
    // hand's stretched offset points along z again, at height 10 + 1.
    arm.transform().SetParent(&other.transform(), false);
    ExpectNear(hand.transform().Position(), {0, 11, 3});
    other.transform().SetLocalPosition({0, 20, 0});
    ExpectNear(hand.transform().TransformPoint({0, 0, 0}), {0, 21, 3});

    auto& copy = t.runtime.Instantiate(other);
    // The copy's arm and hand are reached by child index, which checks that the cloned tree
    // computes its own poses from the same local values.
    ExpectNear(copy.transform().GetChild(0).GetChild(0).Position(), {0, 21, 3});
}

// The physics tells moved limbs from still ones by their world versions alone: a version must move
// with every change on the chain to the root, and with nothing else.
TEST(Transform, AWorldVersionMovesWithItsChainAndNothingElse) {
    testing_support::TestRuntime t;
    engine::Transform& root = t.Create("Root").transform();
    engine::Transform& arm = t.Create("Arm", &root).transform();
    engine::Transform& hand = t.Create("Hand", &arm).transform();
    engine::Transform& finger = t.Create("Finger", &hand).transform();
    engine::Transform& other = t.Create("Other").transform();
    // The returned closure refers to the transform itself, not to the parameter, so it stays valid
    // after `move` returns and shifts that transform by one along x.
    const auto move = [](engine::Transform& x) {
        return [&x] { x.SetLocalPosition(x.LocalPosition() + vec3(1, 0, 0)); };
    };
    // The rows share one scene and run in order. `other` appears twice with opposite results: it
    // lies outside the hand's chain at first, and belongs to it once the arm has been moved under
    // it.
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a transform elsewhere", move(other), false},
        {"a child of the hand", move(finger), false},
        {"the root", move(root), true},
        {"the arm", move(arm), true},
        {"the hand", move(hand), true},
        {"the arm's parent", [&] { arm.SetParent(&other, false); }, true},
        {"the new parent", move(other), true},
    };
    for (const auto& c : cases) {
        const uint64_t before = hand.WorldVersion();
        // A second read without a change must give the same number, or the comparison after `make`
        // would prove nothing.
        EXPECT_EQ(hand.WorldVersion(), before) << c.change;
        c.make();
        EXPECT_EQ(hand.WorldVersion() != before, c.moves) << c.change;
    }
    // The sum of the moves still on the chain: the hand 1, the arm 1 and `other` 2, one of them
    // made before it became the parent. The root's move no longer counts.
    ExpectNear(hand.Position(), {4, 0, 0});
}

// One value of SetParent's flag with the world position the child must have afterwards.
struct ReparentCase {
    bool worldPositionStays;
    vec3 expectedWorld;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << (c.worldPositionStays ? "world position stays" : "local position stays");
}

class Reparent : public testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsWorldOrLocalPose) {
    testing_support::TestRuntime t;
    auto& a = t.Create("A");
    a.transform().SetLocalPosition({1, 0, 0});
    auto& b = t.Create("B");
    b.transform().SetLocalPosition({0, 0, 5});
    auto& child = t.Create("Child", &a.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    // Before this call the child is at (1, 1, 0) in the world and at (0, 1, 0) under A.
    child.transform().SetParent(&b.transform(), GetParam().worldPositionStays);
    EXPECT_EQ(child.transform().Parent(), &b.transform());
    // The old parent must lose the child too, or it would be listed under both.
    EXPECT_EQ(a.transform().ChildCount(), 0);
    ExpectNear(child.transform().Position(), GetParam().expectedWorld);
}

// Keeping the world position leaves (1, 1, 0). Keeping the local one adds (0, 1, 0) to B's (0, 0,
// 5), giving (0, 1, 5).
INSTANTIATE_TEST_SUITE_P(Table, Reparent,
                         testing::Values(ReparentCase{true, {1, 1, 0}}, ReparentCase{false, {0, 1, 5}}));

TEST(Transform, ChildrenKeepOrderAndFindByPath) {
    testing_support::TestRuntime t;
    auto& root = t.Create("Root");
    auto& x = t.Create("X", &root.transform());
    t.Create("Y", &root.transform());
    auto& z = t.Create("Z", &x.transform());
    EXPECT_EQ(root.transform().GetChild(0).gameObject().Name(), "X");
    EXPECT_EQ(root.transform().GetChild(1).gameObject().Name(), "Y");
    EXPECT_EQ(root.transform().Find("X/Z"), &z.transform());
    // A path is followed name by name: Y exists, but Z is a child of X, so the search gives null
    // and does not pick up Z from elsewhere in the tree.
    EXPECT_EQ(root.transform().Find("Y/Z"), nullptr);
    // X goes from index 0 to the end and Y moves up, so X is then found at index 1.
    x.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(1).gameObject().Name(), "X");
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
    testing_support::TestRuntime t;
    auto& a = t.Create("A");
    auto& b = t.Create("B", &a.transform());
    // Accepting this would close a loop, and a walk from either transform to its root would not
    // end. Both links must stay as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_EQ(b.transform().Parent(), &a.transform());
}
