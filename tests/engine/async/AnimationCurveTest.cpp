/*
 * Checks how AnimationCurve evaluates between and outside its keys, and how it is read from JSON.
 * A key holds time, value and an in and an out tangent, and the tangents shape the cubic segment
 * between neighbours. The reading test also fixes which error text comes first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/async/AnimationCurve.h"
#include "engine/async/AsyncTypes.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"

using engine::AnimationCurve;

TEST(AnimationCurves, FlatTangentsGiveAnSShapeThatHoldsItsEndValuesOutside) {
    const AnimationCurve curve = AnimationCurve::EaseInOut();
    struct Case {
        float time;
        float value;
    };
    // Flat tangents reduce the segment to 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    // Times outside 0 to 1 get the nearest end value.
    for (const Case c : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f},
                         Case{0.75f, 0.84375f}, Case{1.f, 1.f}, Case{2.f, 1.f}}) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationCurves, TangentsShapeTheSegment) {
    // Goes from 2 at time 0 to 10 at time 4, a slope of 2, so time 1 gives 4.
    const AnimationCurve line = AnimationCurve::Linear(0.f, 2.f, 4.f, 10.f);
    EXPECT_NEAR(line.Evaluate(1.f), 4.f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.f), 8.f, 1e-5f);
    const AnimationCurve threeKeys({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}});
    EXPECT_NEAR(threeKeys.Evaluate(1.f), 1.f, 1e-5f);
    EXPECT_NEAR(threeKeys.Evaluate(1.5f), 0.5f, 1e-5f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
}

TEST(AnimationCurves, ContentReadsKeysAndRejectsKeysOutOfOrderOrUnknownFields) {
    engine::TypeRegistry types;
    engine::RegisterAsyncTypes(types);
    struct Case {
        const char* json;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": 1}]})", true, ""},
        {R"({"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})", false,
         "key times must increase"},
        {R"({"keys": [], "wrap": 1})", false, "unknown field 'wrap'"},
        {R"({"keys": [{"time": 0, "valu": 1}]})", false, "unknown field 'valu'"},
        {R"([1, 2])", false, "expected a curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new reader for each case, because errors collect in it.
        engine::ContentReader reader("settings/Test", types, nullptr);
        AnimationCurve curve;
        engine::FieldCodec<AnimationCurve>::Read(curve, nlohmann::json::parse(c.json), reader);
        EXPECT_EQ(!reader.HasErrors(), c.ok);
        if (c.ok) {
            ASSERT_EQ(curve.keys.size(), 2u);
            EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.f);
        } else {
            ASSERT_FALSE(reader.Errors().empty());
            EXPECT_NE(reader.Errors()[0].message.find(c.message), std::string::npos)
                << reader.Errors()[0].message;
        }
    }
}
