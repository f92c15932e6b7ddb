/*
 * Checks an ordering of names that compares runs of digits by their value and letters without
 * regard to case at first. A table runs each pair in both directions, and a sort then shows the
 * comparer working as a predicate.
 */
#include "game/level/AlphanumComparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

struct CompareCase {
    const char* x;
    const char* y;
    int expected;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << "\"" << c.x << "\" against \"" << c.y << "\"";
}

class AlphanumComparerTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(AlphanumComparerTest, ComparesInNaturalOrder) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(AlphanumComparer::Compare(c.x, c.y), c.expected) << c.x << " vs " << c.y;
    // Swapping the arguments must flip the sign, and equal strings stay at 0. Results are compared
    // exactly, so the comparer has to return -1, 0 or 1 and not just any negative or positive
    // number.
    EXPECT_EQ(AlphanumComparer::Compare(c.y, c.x), -c.expected) << c.y << " vs " << c.x;
}

// "Level 2" precedes "Level 10" because 2 is less than 10, and 02 counts as 2. The eleven and
// twelve digit numbers do not fit in 32 bits. "apple" precedes "Banana" although a capital B has
// the lower character code, yet "a" and "A" are not equal: lower case goes first.
INSTANTIATE_TEST_SUITE_P(Cases, AlphanumComparerTest,
                         ::testing::Values(CompareCase{"Level 1", "Level 2", -1},
                                           CompareCase{"Level 2", "Level 10", -1},
                                           CompareCase{"Level 10", "Level 10b", -1},
                                           CompareCase{"Level 7", "Level 7", 0},
                                           CompareCase{"Level", "Level 1", -1}, CompareCase{"", "a", -1},
                                           CompareCase{"", "", 0}, CompareCase{"apple", "Banana", -1},
                                           CompareCase{"a", "A", -1}, CompareCase{"Level 02", "Level 3", -1},
                                           CompareCase{"x99999999999", "x100000000000", -1},
                                           CompareCase{"Forest 3", "Desert 12", 1}));

TEST(AlphanumComparerSortTest, SortsLevelNamesAsAReaderWould) {
    std::vector<std::string> names = {"Level 10", "Level 2", "Level 1", "Level 10b", "Bonus"};
    // Strictly below 0, so equal names give false, as std::sort requires.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return AlphanumComparer::Compare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"Bonus", "Level 1", "Level 2", "Level 10", "Level 10b"}));
}

}  // namespace
}  // namespace game
