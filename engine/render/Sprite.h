#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodecFwd.h"

namespace engine {

// A picture for UI images and sprite renderers: a texture plus the border (in
// texels: left, bottom, right, top) that stays unstretched when the picture is
// drawn sliced, as rounded panels are.
class Sprite {
  public:
    explicit Sprite(std::shared_ptr<const Texture> texture, vec4 border = vec4(0.f));

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    vec4 Border() const { return border_; }
    vec2 Size() const { return {texture_->Width(), texture_->Height()}; }

    // {"texture": <texture field>, "border": [l, b, r, t]}, or a texture description
    // ({"shape": ...} / {"image": ...}) with an optional "border". A generated
    // rounded rectangle keeps its corners unstretched unless told otherwise.
    static std::shared_ptr<const Sprite> Read(const nlohmann::json& description, ContentReader& reader);

  private:
    std::shared_ptr<const Texture> texture_;
    vec4 border_;
};

// Sprite fields: {"asset": "sprites/name"} or an inline description; null for none.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static std::string Name() { return "sprite"; }
    static void Read(std::shared_ptr<const Sprite>& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(std::shared_ptr<const Sprite>& dst, const std::shared_ptr<const Sprite>& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
