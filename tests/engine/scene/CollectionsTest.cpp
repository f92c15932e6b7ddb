/*
 * Checks the list helpers in engine::Collections: picking by index or at random, searching, and
 * gathering components from a hierarchy. The index rules sit in a table that one parameterised
 * test runs through both the looped and the clamped pick. The random tests seed the shared
 * generator first, so their outcome repeats from run to run.
 */
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/Collections.h"
#include "support/TestRuntime.h"

using engine::Collections;

namespace {

const std::vector<std::string> kThree = {"a", "b", "c"};

struct IndexCase {
    int index;
    std::string looped;
    std::string clamped;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << "index " << c.index;
}

class IndexPicking : public testing::TestWithParam<IndexCase> {};

// An empty component that serves only as a type to search for.
class Marker : public engine::Component {};

}  // namespace

TEST_P(IndexPicking, LoopedAndClampedIndices) {
    EXPECT_EQ(engine::Collections::GetLooped(kThree, GetParam().index), GetParam().looped);
    EXPECT_EQ(engine::Collections::GetClamped(kThree, GetParam().index), GetParam().clamped);
}

// With three elements, index 7 loops to 7 % 3 = 1, "b", and clamps to 2, "c". Below zero the
// looped pick does not step backwards through the list: -1, -4 and -5 all expect the last element,
// while the clamped one expects the first.
INSTANTIATE_TEST_SUITE_P(ListOfThree, IndexPicking,
                         testing::Values(IndexCase{0, "a", "a"}, IndexCase{2, "c", "c"},
                                         IndexCase{3, "a", "c"}, IndexCase{7, "b", "c"},
                                         IndexCase{9, "a", "c"}, IndexCase{-1, "c", "a"},
                                         IndexCase{-4, "c", "a"}, IndexCase{-5, "c", "a"}));

TEST(Collections, PickingFromAnEmptyListIsAClearError) {
    const std::vector<int> empty;
    struct Case {
        const char* name;
        void (*pick)(const std::vector<int>&);
    };
    // Both GetRandom overloads are listed, without and with a seed, and must report the same name.
    const Case cases[] = {
        {"GetClamped", [](const std::vector<int>& l) { engine::Collections::GetClamped(l, 0); }},
        {"GetLooped", [](const std::vector<int>& l) { engine::Collections::GetLooped(l, 0); }},
        {"GetRandom", [](const std::vector<int>& l) { engine::Collections::GetRandom(l); }},
        {"GetRandom", [](const std::vector<int>& l) { engine::Collections::GetRandom(l, 5); }},
    };
    for (const Case& c : cases) {
        try {
            c.pick(empty);
            // Reached only if the pick did not throw.
            FAIL() << c.name << " accepted an empty list";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.name) + " on an empty list");
        }
    }
}

TEST(Collections, ASeededPickIsTheSameEveryTimeAndIgnoresTheSharedGenerator) {
    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    const int first = engine::Collections::GetRandom(list, 42);
    for (int i = 0; i < 10; ++i) {
        // The shared generator is reseeded before each pick, so a seeded pick that drew from it
        // would change.
        engine::Random::Seed(static_cast<uint32_t>(i));
        EXPECT_EQ(engine::Collections::GetRandom(list, 42), first);
    }
}

TEST(Collections, RandomPicksCoverTheWholeList) {
    engine::Random::Seed(3);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(engine::Collections::GetRandom(kThree));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Collections, GetRandomsGivesTwoDistinctElementsOrAllOfAShortList) {
    engine::Random::Seed(11);
    const std::vector<int> five = {1, 2, 3, 4, 5};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        const auto two = engine::Collections::GetRandoms(five);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        orders.insert(two);
    }
    // Pairs are stored in the order given, so (1, 2) and (2, 1) count separately and 20 are
    // possible. More than 5 must turn up in 50 tries.
    EXPECT_GT(orders.size(), 5u);
    EXPECT_EQ(engine::Collections::GetRandoms(std::vector<int>{9}), std::vector<int>{9});
    EXPECT_TRUE(engine::Collections::GetRandoms(std::vector<int>{}).empty());
}

TEST(Collections, IndexOfFindsTheFirstMatchOrMinusOne) {
    const std::vector<int> list = {4, 7, 9, 7};
    // The value 7 stands at positions 1 and 3; the lower one is expected.
    EXPECT_EQ(engine::Collections::IndexOf(list, [](int v) { return v == 7; }), 1);
    EXPECT_EQ(engine::Collections::IndexOf(list, [](int v) { return v > 100; }), -1);
}

TEST(Collections, AddComponentsInChildrenAppendsActiveOnesOrAllWhenAsked) {
    testing_support::TestRuntime t;
    auto& root = t.Create("Root");
    root.AddComponent<Marker>();
    t.Create("Child", &root.transform()).AddComponent<Marker>();
    auto& hidden = t.Create("Hidden", &root.transform());
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    std::vector<Marker*> list{nullptr};  // what the list held before stays first
    // Adds the root's own marker and the child's to the null already there, making 3. The hidden
    // one is skipped.
    engine::Collections::AddComponentsInChildren(list, root.transform());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], nullptr);
    // The second call appends all three markers without dropping those found before, so 3 + 3 = 6.
    engine::Collections::AddComponentsInChildren(list, root.transform(), true);
    EXPECT_EQ(list.size(), 6u);
}
