#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle or picture: stretched (Simple), nine-sliced so a
// sprite's border keeps its size (Sliced: rounded panels), or cut to a fraction
// (Filled: bars and round timers). Fill origins: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
  public:
    std::shared_ptr<const engine::Sprite> sprite;
    // ("imageType" in content: "type" names the component there.)
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;

    const std::shared_ptr<const engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const engine::Sprite> value) { sprite = std::move(value); }
    ImageType Type() const { return imageType; }
    void SetType(ImageType value) { imageType = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    void Populate(const GraphicContext& context) override;

  private:
    void AddSimple(const GraphicContext& c, const Texture& texture, engine::Color color) const;
    void AddSliced(const GraphicContext& c, const Texture& texture, engine::Color color) const;
    void AddLinearFill(const GraphicContext& c, const Texture& texture, engine::Color color) const;
    void AddRadialFill(const GraphicContext& c, const Texture& texture, engine::Color color) const;
};

}  // namespace engine
