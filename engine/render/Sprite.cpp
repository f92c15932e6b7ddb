/*
 * Builds sprites from JSON by pairing a texture with a slicing border. The description either
 * names a texture field or is itself a texture description, and in the second form a rounded
 * rectangle without a border gets one from its corner radius.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// A null texture is replaced by the white one, so Size() can dereference it without a check.
Sprite::Sprite(std::shared_ptr<const Texture> texture, vec4 border)
    : texture_(texture ? std::move(texture) : Texture::White()), border_(border) {}

std::shared_ptr<const Sprite> Sprite::Read(const nlohmann::json& d, ContentReader& reader) {
    if (!d.is_object()) {
        reader.Error("expected a sprite description, got " + ContentReader::KindOf(d));
        return nullptr;
    }
    vec4 border(0.f);
    // Records that the field was present, not its value, so an explicit border of zeros still
    // turns off the rounded rectangle default.
    bool hasBorder = false;
    if (d.contains("border")) {
        ContentReader::Scope scope(reader, "border");
        FieldCodec<vec4>::Read(border, d["border"], reader);
        hasBorder = true;
    }
    std::shared_ptr<const Texture> texture;
    if (d.contains("texture")) {
        for (const auto& [key, value] : d.items()) {
            if (key == "texture" || key == "border") continue;
            ContentReader::Scope scope(reader, key);
            reader.Error("unknown sprite field '" + key + "' (expected texture, border)");
        }
        ContentReader::Scope scope(reader, "texture");
        FieldCodec<std::shared_ptr<const Texture>>::Read(texture, d["texture"], reader);
    } else {
        nlohmann::json description = d;
        // The shape reader reports fields it doesn't know, and "border" is one of them.
        description.erase("border");
        texture = ReadTextureDescription(description, reader);
        const bool rounded = d.contains("shape") && d["shape"] == "RoundedRect";
        if (rounded && !hasBorder) {
            // Must match the default radius in ShapeGenerator::Read, or the slices would not line
            // up with the drawn corners.
            float radius = 16.f;
            if (d.contains("radius") && d["radius"].is_number()) {
                ContentReader::Scope scope(reader, "radius");
                detail::ReadFloat(d["radius"], reader, radius);
            }
            border = vec4(radius);
        }
    }
    // A failed texture gives no sprite, rather than the white one the constructor would
    // substitute.
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), border);
}

void FieldCodec<std::shared_ptr<const Sprite>>::Read(std::shared_ptr<const Sprite>& out,
                                                     const nlohmann::json& value, ContentReader& reader) {
    out = ReadAssetOrInline<Sprite>(value, reader, &Sprite::Read);
}

}  // namespace engine
