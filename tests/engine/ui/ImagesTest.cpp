/*
 * Checks that setting the alpha through a picture's Color and SetColor replaces only the alpha and
 * keeps red, green and blue.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/ui/Images.h"

namespace {

// An image standing in for the UI's.
class Picture {
  public:
    engine::Color Color() const { return color; }
    void SetColor(const engine::Color& c) { color = c; }
    engine::Color color{0.2f, 0.4f, 0.6f, 1.f};
};

}  // namespace

TEST(Images, SetAlphaKeepsTheColour) {
    Picture picture;
    engine::Images::SetAlpha(picture, 0.25f);
    EXPECT_EQ(picture.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}
