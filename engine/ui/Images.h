#pragma once

namespace engine {

// UI graphics.
class Images {
  public:
    // Sets the alpha of an image's colour, keeping red, green and blue. Works on
    // any graphic with Color() and SetColor().
    template <typename Image>
    static void SetAlpha(Image& image, float a) {
        auto color = image.Color();
        color.a = a;
        image.SetColor(color);
    }
};

}  // namespace engine
