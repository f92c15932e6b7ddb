#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/scene/FieldCodecFwd.h"

namespace engine {

enum class TextureFormat { Rgba8, R8 };
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// Pixels on the CPU side, row 0 at the bottom (as the GPU samples them). The
// renderer uploads a texture the first time it is drawn and again whenever its
// Version changes.
class Texture {
  public:
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
            TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp);

    // A PNG (or any image stb can read) from disk; nullptr with the reason.
    static std::shared_ptr<Texture> LoadImage(const std::filesystem::path& file, std::string& error,
                                              TextureFilter filter = TextureFilter::Linear,
                                              TextureWrap wrap = TextureWrap::Clamp);
    // Plain opaque white, the stand-in for "no texture".
    static std::shared_ptr<const Texture> White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    TextureFilter Filter() const { return filter_; }
    TextureWrap Wrap() const { return wrap_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // RGBA of one texel (R8 textures read as white with that alpha).
    Color GetPixel(int x, int y) const;

    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }

    // Replaces a block of texels (same format) and marks the texture for upload.
    void SetPixels(int x, int y, int width, int height, const uint8_t* source);
    void Resize(int width, int height);

  private:
    int width_;
    int height_;
    TextureFormat format_;
    TextureFilter filter_;
    TextureWrap wrap_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

// Reads a texture description from content:
//   {"image": "textures/skyline.png", "filter": "Linear", "wrap": "Repeat"}   a picture file, or
//   {"shape": "RoundedRect", "size": [128, 128], "radius": 32, ...}           a generated shape
// (see ShapeGenerator). Problems go to the reader; nullptr then.
std::shared_ptr<const Texture> ReadTextureDescription(const nlohmann::json& value, ContentReader& reader);

// Texture fields: {"asset": "textures/name"} (a shared description file) or an
// inline description as above; null for none.
template <>
struct FieldCodec<std::shared_ptr<const Texture>> {
    static std::string Name() { return "texture"; }
    static void Read(std::shared_ptr<const Texture>& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(std::shared_ptr<const Texture>& dst, const std::shared_ptr<const Texture>& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
