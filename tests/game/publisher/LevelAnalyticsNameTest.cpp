/*
 * Checks the two steps that turn a level's index and name into the text used for analytics:
 * formatting, then replacing unsuitable characters. Each case gives the expected result of both,
 * and the second step works on the output of the first.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/publisher/AbstractProgressionHandler.h"
#include "game/publisher/LevelAnalyticsName.h"

using game::LevelAnalyticsName;

namespace {

struct NameCase {
    int index;
    std::string level;
    std::string formatted;
    std::string safe;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.index << " " << c.level;
}

class LevelAnalyticsNameTest : public testing::TestWithParam<NameCase> {};

}  // namespace

TEST_P(LevelAnalyticsNameTest, FormatsTheIndexAndMakesTheNameSafe) {
    const NameCase& c = GetParam();
    const std::string formatted = LevelAnalyticsName::Format(c.index, c.level);
    EXPECT_EQ(formatted, c.formatted);
    EXPECT_EQ(game::AbstractProgressionHandler::GetSafeLevelName(formatted), c.safe);
}

// A run of unsuitable bytes becomes a single underscore, together with underscores next to it:
// "a__b--c" turns into "a_b_c", and the two bytes of an accented letter into one "_". Padding to
// three digits leaves the sign out, so -1 gives "-001", whose minus then merges into the
// underscore before it.
INSTANTIATE_TEST_SUITE_P(Levels, LevelAnalyticsNameTest,
                         testing::Values(NameCase{7, "L8", "i_007_L8", "i_007_L8"},
                                         NameCase{0, "Tutorial", "i_000_Tutorial", "i_000_Tutorial"},
                                         NameCase{6, "Level 7 (b)", "i_006_Level 7 (b)", "i_006_Level_7_b_"},
                                         NameCase{1234, "Rooftops", "i_1234_Rooftops", "i_1234_Rooftops"},
                                         NameCase{42, "a__b--c", "i_042_a__b--c", "i_042_a_b_c"},
                                         NameCase{3, "D\xC3\xA9j\xC3\xA0 vu", "i_003_D\xC3\xA9j\xC3\xA0 vu",
                                                  "i_003_D_j_vu"},
                                         NameCase{-1, "Debug", "i_-001_Debug", "i_001_Debug"},
                                         NameCase{5, "", "i_005_", "i_005_"}));
