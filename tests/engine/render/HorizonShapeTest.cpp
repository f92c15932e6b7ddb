/*
 * Generates horizon textures from JSON descriptions and checks their outline by the share of
 * opaque pixels in a row. Make runs the generator through a content reader and hands back the
 * texture with any error text, and Filled measures one row as a number from 0 to 1. Both tests run
 * once for each shape name listed at the end.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ShapeGenerator.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 64;

std::shared_ptr<const engine::Texture> Make(const std::string& shape, int seed, std::string& errors) {
    engine::TypeRegistry types;
    engine::ContentReader reader("test", types, nullptr);
    const auto json = nlohmann::json{{"shape", shape}, {"size", {kWidth, kHeight}}, {"seed", seed}};
    auto texture = engine::ShapeGenerator::Read(json, reader);
    // Each call replaces the text, so after several calls it describes the last one.
    errors = engine::FormatErrors(reader.Errors());
    return texture;
}

// The share of a row's pixels that are drawn (alpha above half); row 0 is the bottom.
float Filled(const engine::Texture& t, int row) {
    int filled = 0;
    // Pixels are four bytes each with alpha last, stored row by row. At width 256 the alpha of x =
    // 3 in row 1 is at (256 + 3) * 4 + 3 = 1039.
    for (int x = 0; x < t.Width(); ++x)
        filled += t.Pixels()[(static_cast<size_t>(row) * t.Width() + x) * 4 + 3] > 127;
    return static_cast<float>(filled) / t.Width();
}

class HorizonShape : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(HorizonShape, IsLandBelowAVaryingLine) {
    std::string errors;
    const auto texture = Make(GetParam(), 5, errors);
    ASSERT_TRUE(texture) << errors;
    EXPECT_GT(Filled(*texture, 0), 0.99f) << "solid at the bottom";
    EXPECT_LT(Filled(*texture, kHeight - 1), 0.01f) << "open sky at the top";
    // Row 32 of 64 must be partly land and partly sky; a flat line would make it almost full or
    // almost empty.
    const float middle = Filled(*texture, kHeight / 2);
    EXPECT_GT(middle, 0.1f) << "the line rises and falls across the picture";
    EXPECT_LT(middle, 0.9f);
}

TEST_P(HorizonShape, SeedPicksAnotherLine) {
    std::string errors;
    const auto a = Make(GetParam(), 1, errors);
    const auto b = Make(GetParam(), 2, errors);
    const auto again = Make(GetParam(), 1, errors);
    ASSERT_TRUE(a && b && again) << errors;
    EXPECT_NE(a->Pixels(), b->Pixels());
    // Whole pixel buffers are compared, so the same seed has to reproduce the picture byte for
    // byte.
    EXPECT_EQ(a->Pixels(), again->Pixels());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HorizonShape, testing::Values("Skyline", "Dunes", "Mountains"),
                         [](const auto& info) { return std::string(info.param); });
