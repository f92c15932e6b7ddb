/*
 * Lays out short strings with the default font and checks the glyph quads by count, position and
 * size. The Layout helper fixes the text size at 40 and returns a fresh list, and Extent reduces
 * such a list to one bounding box, which the alignment and wrapping tests compare with the box
 * they asked for. Coordinates start at the lower left corner of the box and grow upwards, so a
 * later line has smaller y values.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace {

using engine::Font;
using engine::GlyphQuad;
using engine::TextAlignment;
using engine::TextLayoutOptions;
using engine::vec2;

class FontLayout : public testing::Test {
  protected:
    std::shared_ptr<Font> font;

    void SetUp() override {
        std::string error;
        font = Font::Load(Font::DefaultPath(), error);
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null font.
        ASSERT_TRUE(font) << error << " (the game's font comes with the fonts-dejavu-core package)";
    }

    std::vector<GlyphQuad> Layout(const char* text, TextAlignment alignment, vec2 box, bool wrap = true) {
        TextLayoutOptions options;
        options.size = 40.f;
        options.box = box;
        options.alignment = alignment;
        options.wrap = wrap;
        std::vector<GlyphQuad> quads;
        font->Layout(text, options, quads);
        return quads;
    }

    // Returns the smallest x and y in x and y, and the largest in z and w. The start values are
    // inside out, so the first quad replaces all four; an empty list returns them as they are.
    static engine::vec4 Extent(const std::vector<GlyphQuad>& quads) {
        engine::vec4 e(1e9f, 1e9f, -1e9f, -1e9f);
        for (const auto& q : quads) {
            e.x = std::min(e.x, q.min.x);
            e.y = std::min(e.y, q.min.y);
            e.z = std::max(e.z, q.max.x);
            e.w = std::max(e.w, q.max.y);
        }
        return e;
    }
};

TEST_F(FontLayout, OneQuadPerVisibleGlyph) {
    // Nine characters, one of them a space, leave eight quads.
    EXPECT_EQ(Layout("FIST FALL", TextAlignment::UpperLeft, {1000, 100}).size(), 8u) << "spaces draw nothing";
    EXPECT_TRUE(Layout("", TextAlignment::UpperLeft, {100, 100}).empty());
}

struct AlignCase {
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "alignment " << static_cast<int>(c.alignment);
}

class FontAlignment : public FontLayout, public testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignment, PlacesTheBlockInItsBox) {
    const vec2 box{600.f, 300.f};
    const auto e = Extent(Layout("Fistfall", GetParam().alignment, box));
    // The gaps between the text and each side of the box. A block from x = 200 to x = 400 would
    // leave 200 on the left and 600 - 400 = 200 on the right, which passes as centred.
    const float left = e.x;
    const float right = box.x - e.z;
    const float bottom = e.y;
    const float top = box.y - e.w;
    switch (GetParam().column) {
        case 0:
            EXPECT_LT(left, 6.f);
            break;
        case 1:
            EXPECT_NEAR(left, right, 6.f);
            break;
        default:
            EXPECT_LT(right, 6.f);
            break;
    }
    switch (GetParam().row) {
        case 0:
            // The vertical limits are looser than the horizontal ones, 15 against 6, because a
            // line of text is taller than the glyphs drawn in it and a gap remains even at the
            // edge.
            EXPECT_LT(top, 15.f);
            break;
        case 1:
            EXPECT_NEAR(top, bottom, 15.f);
            break;
        default:
            EXPECT_LT(bottom, 15.f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Font, FontAlignment,
    testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 0}, AlignCase{TextAlignment::UpperCenter, 1, 0},
                    AlignCase{TextAlignment::MiddleRight, 2, 1}, AlignCase{TextAlignment::MiddleCenter, 1, 1},
                    AlignCase{TextAlignment::LowerLeft, 0, 2}, AlignCase{TextAlignment::LowerRight, 2, 2}));

TEST_F(FontLayout, WrapsAtSpacesToFitTheBox) {
    const auto one = Extent(Layout("level one complete", TextAlignment::UpperLeft, {2000, 400}));
    const auto wrapped = Extent(Layout("level one complete", TextAlignment::UpperLeft, {180, 400}));
    // The height of the one-line layout is the yardstick, so the check needs no knowledge of the
    // font's real line height.
    EXPECT_GT(wrapped.w - wrapped.y, (one.w - one.y) * 1.5f) << "more than one line";
    EXPECT_LE(wrapped.z, 185.f);
    const auto unwrapped = Extent(Layout("level one complete", TextAlignment::UpperLeft, {180, 400}, false));
    // The same narrow box with wrapping off: the text must run past its right edge instead of
    // breaking.
    EXPECT_GT(unwrapped.z, 180.f);
}

TEST_F(FontLayout, NewlinesBreakLines) {
    const auto quads = Layout("A\nB", TextAlignment::UpperLeft, {500, 500});
    ASSERT_EQ(quads.size(), 2u);
    // The quads come in text order, and y grows upwards, so the lower edge of A has to lie above
    // the upper edge of B.
    EXPECT_GT(quads[0].min.y, quads[1].max.y);
}

TEST_F(FontLayout, CharactersTheFontLacksShowAsQuestionMarks) {
    // The four bytes are the UTF-8 form of a single code point, so one quad is expected and not
    // four.
    const auto missing = Layout("\xF0\x9F\x9C\x80", TextAlignment::UpperLeft, {500, 500});  // U+1F700
    const auto question = Layout("?", TextAlignment::UpperLeft, {500, 500});
    ASSERT_EQ(missing.size(), 1u);
    // Equal texel corners mean that both quads take their picture from the same place in the
    // font's texture, and so show the same glyph.
    EXPECT_EQ(missing[0].texelMin, question[0].texelMin);
}

TEST_F(FontLayout, MeasureGrowsWithTheText) {
    const vec2 short_ = font->Measure("ab", 40.f);
    const vec2 long_ = font->Measure("abababab", 40.f);
    EXPECT_GT(long_.x, short_.x * 3.f);
    EXPECT_NEAR(short_.y, 40.f, 1e-3f);
    // The first line counts as the text size and the second adds LineHeight, so the height is not
    // simply twice the size.
    EXPECT_NEAR(font->Measure("a\nb", 40.f).y, 40.f + font->LineHeight(40.f), 1e-3f);
}

TEST(FontLoading, MissingFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
