/*
 * Exercises small core helpers one by one: rounding to int, cutting a string at a character,
 * reading and writing top-level JSON arrays, and projecting vectors or drawing random numbers from
 * a range. The tests are independent of each other, but the last one seeds the shared random
 * generator. Several expectations fix behaviour that is easy to assume otherwise, such as the
 * rounding of negative numbers and the different upper ends of the int and float ranges.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/JsonHelper.h"
#include "engine/core/MathHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Vectors.h"

namespace {

struct RoundCase {
    float value;
    int expected;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value << " rounds to " << c.expected;
}

class RealRounding : public testing::TestWithParam<RoundCase> {};

}  // namespace

TEST_P(RealRounding, TruncatesAndAddsOneFromAHalfUp) {
    EXPECT_EQ(engine::MathHelper::RealRoundToInt(GetParam().value), GetParam().expected);
}

// The fraction is cut off and 1 is added when it was at least 0.5. A negative fraction never
// reaches that, so -2.7 becomes -2 and not -3.
INSTANTIATE_TEST_SUITE_P(Values, RealRounding,
                         testing::Values(RoundCase{2.5f, 3}, RoundCase{2.49f, 2}, RoundCase{-2.5f, -2},
                                         RoundCase{-2.7f, -2}, RoundCase{0.f, 0}, RoundCase{3.f, 3},
                                         RoundCase{0.5f, 1}, RoundCase{-0.5f, 0}));

TEST(Strings, SubstringAfterLastIndexOfKeepsTheCharacter) {
    // The result starts at the last match and includes it; a character that does not occur throws.
    EXPECT_EQ(engine::Strings::SubstringAfterLastIndexOf("Assets/_Game/Levels/Level 3", '/'), "/Level 3");
    EXPECT_EQ(engine::Strings::SubstringAfterLastIndexOf("a.b", 'a'), "a.b");
    EXPECT_THROW(engine::Strings::SubstringAfterLastIndexOf("abc", '/'), std::invalid_argument);
}

TEST(JsonHelper, TopLevelArraysRoundTripThroughTheWrapper) {
    EXPECT_EQ(engine::JsonHelper::getJsonArray<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine::JsonHelper::arrayToJson(std::vector<std::string>{"a", "b"}), R"({"array":["a","b"]})");
    // The wrapper's opening {"array": is 9 characters long, so substr(9, 5) cuts out ["x"], the
    // bare array that getJsonArray expects.
    const auto back = engine::JsonHelper::getJsonArray<std::string>(
        engine::JsonHelper::arrayToJson(std::vector<std::string>{"x"}).substr(9, 5));
    EXPECT_EQ(back, std::vector<std::string>{"x"});
    EXPECT_THROW(engine::JsonHelper::getJsonArray<int>("[1, 2"), std::invalid_argument);
    EXPECT_THROW(engine::JsonHelper::getJsonArray<int>(R"(["a"])"), std::invalid_argument);
}

TEST(Vectors, ProjectionAndRandomRanges) {
    EXPECT_EQ(engine::Vectors::ToVector2({1, 2, 3}), engine::vec2(1, 3));
    engine::Random::Seed(5);
    bool sawLow = false;
    bool sawFour = false;
    // The int range leaves out its upper end, so 2, 3 and 4 can come up, while the float range may
    // include 5. 500 draws make it practically certain that both the lowest and the highest int
    // appear.
    for (int i = 0; i < 500; ++i) {
        const int n = engine::Vectors::RandomBetween(glm::ivec2(2, 5));
        EXPECT_GE(n, 2);
        EXPECT_LT(n, 5);
        sawLow = sawLow || n == 2;
        sawFour = sawFour || n == 4;
        const float f = engine::Vectors::RandomBetween(engine::vec2(2.f, 5.f));
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 5.f);
    }
    EXPECT_TRUE(sawLow && sawFour);
}
