/*
 * Checks the easing functions through EvaluateEase, which maps a progress t to an eased value.
 * Properties shared by the eases are checked by looping over engine::EaseNames(), so an ease
 * listed there is covered without touching the test. Curve shape is pinned by a table of values at
 * t = 0.5, and two overshooting eases are also sampled along the way, since a half-way value says
 * little about a peak.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/async/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct MidCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const MidCase& c, std::ostream* os) {
    *os << "ease " << static_cast<int>(c.ease) << " is " << c.mid << " half-way";
}

class EaseMidpoints : public testing::TestWithParam<MidCase> {};

}  // namespace

TEST(Eases, EveryEaseStartsAtZeroAndEndsAtOneAndClampsItsInput) {
    for (const auto& [name, ease] : engine::EaseNames()) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.f), 0.f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.f), 1.f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, -3.f), 0.f);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 4.f), 1.f);
    }
}

TEST(Eases, TheDefaultIsOutQuadAndEveryEaseHasAName) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
    // The last enumerator plus one equals the number of eases only while InOutBounce stays last
    // and the values run from zero without gaps, so an ease added after it has to be named here
    // instead.
    EXPECT_EQ(engine::EaseNames().size(), static_cast<size_t>(Ease::InOutBounce) + 1);
}

TEST_P(EaseMidpoints, HasItsStandardValueHalfWay) {
    EXPECT_NEAR(EvaluateEase(GetParam().ease, 0.5f), GetParam().mid, 1e-4f);
}

// The numbers follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25, OutQuad mirrors it as 1 -
// 0.25 = 0.75, and InExpo gives 2^-5 = 0.03125.
INSTANTIATE_TEST_SUITE_P(
    Standard, EaseMidpoints,
    testing::Values(MidCase{Ease::Linear, 0.5f}, MidCase{Ease::InQuad, 0.25f}, MidCase{Ease::OutQuad, 0.75f},
                    MidCase{Ease::InOutQuad, 0.5f}, MidCase{Ease::InCubic, 0.125f},
                    MidCase{Ease::OutCubic, 0.875f}, MidCase{Ease::InQuart, 0.0625f},
                    MidCase{Ease::InQuint, 0.03125f}, MidCase{Ease::InSine, 1.f - std::sqrt(0.5f)},
                    MidCase{Ease::OutSine, std::sqrt(0.5f)}, MidCase{Ease::InOutSine, 0.5f},
                    MidCase{Ease::InExpo, 0.03125f}, MidCase{Ease::OutExpo, 0.96875f},
                    MidCase{Ease::InCirc, 1.f - std::sqrt(0.75f)}, MidCase{Ease::OutCirc, std::sqrt(0.75f)},
                    MidCase{Ease::InBack, -0.0876975f}, MidCase{Ease::OutBack, 1.0876975f},
                    MidCase{Ease::OutBounce, 0.765625f}, MidCase{Ease::InBounce, 0.234375f},
                    MidCase{Ease::InOutBounce, 0.5f}, MidCase{Ease::InOutElastic, 0.5f}));

TEST(Eases, OutBackAndOutElasticOvershootOnTheWay) {
    float highestBack = 0.f;
    float highestElastic = 0.f;
    for (int i = 0; i <= 100; ++i) {
        // Dividing an integer counter reaches exactly 0 and 1, where adding 0.01 repeatedly would
        // drift.
        const float t = static_cast<float>(i) / 100.f;
        highestBack = std::max(highestBack, EvaluateEase(Ease::OutBack, t));
        highestElastic = std::max(highestElastic, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_GT(highestBack, 1.05f);
    EXPECT_GT(highestElastic, 1.1f);
}
