/*
 * Covers ScaledAnimationCurve, which divides its input by X, evaluates a curve at the clamped
 * result and multiplies the value by Y. Besides evaluation, the tests check copying by Clone and
 * reading a curve from JSON through the TypeRegistry and ContentReader, including how a bad key is
 * reported.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/async/AsyncTypes.h"
#include "engine/async/ScaledAnimationCurve.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"

using engine::ScaledAnimationCurve;

TEST(ScaledAnimationCurves, ANewCurveIsAnSShapeFromZeroToOne) {
    const ScaledAnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.f), 1.f);
    EXPECT_LT(curve.Evaluate(0.25f), 0.25f);  // eases in
}

TEST(ScaledAnimationCurves, InputIsScaledByXAndClampedOutputScaledByY) {
    const ScaledAnimationCurve curve = ScaledAnimationCurve::Spanning(4.f, 10.f);
    struct Case {
        float t;
        float value;
    };
    // With X = 4 and Y = 10, t = 2 gives 2 / 4 = 0.5, where the curve is 0.5, and 0.5 * 10 = 5; t
    // = 8 clamps to 1 and gives 10.
    for (const Case c : {Case{4.f, 10.f}, Case{8.f, 10.f}, Case{-1.f, 0.f}, Case{2.f, 5.f}, Case{0.f, 0.f}}) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
    }
}

TEST(ScaledAnimationCurves, CloneCopiesKeysAndScalesButNotCaptions) {
    ScaledAnimationCurve source = ScaledAnimationCurve::Spanning(2.f, 3.f);
    source.animationCurve = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 2.f);
    source.labelX = "speed";
    source.labelY = "force";
    ScaledAnimationCurve clone = source.Clone();
    EXPECT_FLOAT_EQ(clone.X(), 2.f);
    EXPECT_FLOAT_EQ(clone.Y(), 3.f);
    EXPECT_FLOAT_EQ(clone.Evaluate(1.f), source.Evaluate(1.f));
    EXPECT_EQ(clone.LabelX(), "x (x)");
    EXPECT_EQ(source.LabelY(), "force (y)");
    source.animationCurve.keys[1].value = 7.f;  // the clone has its own keys
    // 2 / 2 = 1 reaches the last key, whose copied value 2 times Y = 3 is 6. Shared keys would
    // give 7 * 3 = 21.
    EXPECT_FLOAT_EQ(clone.Evaluate(2.f), 6.f);
}

TEST(ScaledAnimationCurves, ContentAuthorsCurvesInsideRecords) {
    engine::TypeRegistry types;
    engine::RegisterAsyncTypes(types);
    engine::ContentReader reader("settings/Settings", types, nullptr);
    ScaledAnimationCurve curve;
    types.ReadRecordInto(curve, nlohmann::json::parse(R"({"x": 2, "y": 4, "labelX": "speed",
        "animationCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}})"),
                         reader);
    // The streamed message is evaluated only on failure, so Errors()[0] is not read from an empty
    // list.
    ASSERT_FALSE(reader.HasErrors()) << reader.Errors()[0].message;
    EXPECT_NEAR(curve.Evaluate(1.f), 2.f, 1e-5f);  // a straight line: half way is 0.5 * Y
    engine::ContentReader bad("settings/Settings", types, nullptr);
    types.ReadRecordInto(curve, nlohmann::json::parse(R"({"xx": 2})"), bad);
    // An unknown key is an error that names the key, not a silently ignored field.
    ASSERT_TRUE(bad.HasErrors());
    EXPECT_NE(bad.Errors()[0].message.find("'xx'"), std::string::npos);
}
