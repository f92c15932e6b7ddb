/*
 * Holds pixels in memory and builds textures from image files or JSON descriptions.
 * ReadTextureDescription hands shapes to ShapeGenerator and passes image entries, with their
 * filter and wrap, to ReadImage, which resolves the path through the content library and calls
 * LoadImage. In both readers, whatever stops an image load is reported to the reader and gives
 * nullptr. SetPixels and Resize raise the version, while the id is set once at construction.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

#include <stb/stb_image.h>

#include "engine/render/ShapeGenerator.h"
#include "engine/scene/ContentLibrary.h"

namespace engine {

namespace {

// Atomic, so textures built on different threads still get distinct ids; counting starts at 1.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

int ChannelsOf(TextureFormat format) {
    return format == TextureFormat::Rgba8 ? 4 : 1;
}

// Matches a string field against the allowed names and writes the paired number to out. A missing
// key counts as success and leaves out alone, so the caller's preset value is the default; a wrong
// value is reported with the full list of names and returns false.
bool ReadEnumField(const nlohmann::json& value, const char* key, ContentReader& reader,
                   const std::vector<std::pair<std::string, int>>& names, int& out) {
    if (!value.contains(key)) return true;
    ContentReader::Scope scope(reader, key);
    const auto& v = value[key];
    std::string list;
    for (const auto& [name, id] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = id;
            return true;
        }
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    reader.Error("expected one of " + list + ", got " +
                 (v.is_string() ? "'" + v.get<std::string>() + "'" : ContentReader::KindOf(v)));
    return false;
}

std::shared_ptr<const Texture> ReadImage(const nlohmann::json& value, ContentReader& reader,
                                         TextureFilter filter, TextureWrap wrap) {
    // An unknown field is reported but does not stop the load, so one pass can report both a
    // misspelt key and a bad image path.
    for (const auto& [key, v] : value.items()) {
        if (key != "image" && key != "filter" && key != "wrap") {
            ContentReader::Scope scope(reader, key);
            reader.Error("unknown texture field '" + key + "' (expected image, filter, wrap)");
        }
    }
    ContentReader::Scope scope(reader, "image");
    if (!value["image"].is_string()) {
        reader.Error("expected an image path, got " + ContentReader::KindOf(value["image"]));
        return nullptr;
    }
    if (!reader.Library()) {
        reader.Error("image files cannot be read here");
        return nullptr;
    }
    const std::string path = value["image"].get<std::string>();
    std::string problem;
    const auto file = reader.Library()->Resolve(path, problem);
    if (!file) {
        reader.Error(problem);
        return nullptr;
    }
    std::string error;
    auto texture = Texture::LoadImage(*file, error, filter, wrap);
    if (!texture) reader.Error(error);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
                 TextureFilter filter, TextureWrap wrap)
    : width_(width),
      height_(height),
      format_(format),
      filter_(filter),
      wrap_(wrap),
      pixels_(std::move(pixels)),
      id_(NextTextureId()) {
    // Forces the buffer to exactly width * height * channels bytes: short input is padded with
    // zeros, longer input is cut. The row arithmetic in the other methods relies on this size.
    pixels_.resize(static_cast<size_t>(width_) * height_ * ChannelsOf(format_));
}

std::shared_ptr<Texture> Texture::LoadImage(const std::filesystem::path& file, std::string& error,
                                            TextureFilter filter, TextureWrap wrap) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The GPU wants row 0 at the bottom.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // multiplies by 4 and ignores channels.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read image " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, TextureFormat::Rgba8, std::move(pixels), filter, wrap);
}

std::shared_ptr<const Texture> Texture::White() {
    // Immutable and shared by every user of "no texture".
    static const std::shared_ptr<const Texture> white =
        std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}

// Coordinates outside the texture read the nearest edge texel, even when the wrap mode is Repeat.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t channels = ChannelsOf(format_);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * channels];
    if (format_ == TextureFormat::R8) return {1.f, 1.f, 1.f, p[0] / 255.f};
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Source rows are packed at the full block width even when the right edge cuts the copy. In an
// 8-wide texture, a 4-wide block at x = 6 copies 2 texels per row yet still steps 4 through
// source. Rows above or below the texture are skipped.
void Texture::SetPixels(int x, int y, int width, int height, const uint8_t* source) {
    const size_t channels = ChannelsOf(format_);
    for (int row = 0; row < height; ++row) {
        if (y + row < 0 || y + row >= height_) continue;
        const size_t columns = static_cast<size_t>(std::min(width, width_ - x));
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * channels],
                    source + static_cast<size_t>(row) * width * channels, columns * channels);
    }
    ++version_;
}

// Keeps the texels both sizes share, anchored at column 0 of row 0, and zeroes the rest. Rows are
// copied one by one because their byte stride changes with the width; the old width_ is needed
// until the copy ends.
void Texture::Resize(int width, int height) {
    const size_t channels = ChannelsOf(format_);
    std::vector<uint8_t> grown(static_cast<size_t>(width) * height * channels, 0);
    for (int row = 0; row < std::min(height, height_); ++row) {
        std::memcpy(&grown[static_cast<size_t>(row) * width * channels],
                    &pixels_[static_cast<size_t>(row) * width_ * channels],
                    static_cast<size_t>(std::min(width, width_)) * channels);
    }
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    ++version_;
}

std::shared_ptr<const Texture> ReadTextureDescription(const nlohmann::json& value, ContentReader& reader) {
    if (!value.is_object()) {
        reader.Error("expected a texture description, got " + ContentReader::KindOf(value));
        return nullptr;
    }
    // A description holding both keys is treated as a shape.
    if (value.contains("shape")) return ShapeGenerator::Read(value, reader);
    if (!value.contains("image")) {
        reader.Error("a texture needs an \"image\" file or a generated \"shape\"");
        return nullptr;
    }
    int filter = static_cast<int>(TextureFilter::Linear);
    int wrap = static_cast<int>(TextureWrap::Clamp);
    // A bad filter ends the check, so wrap is not looked at in the same pass.
    const bool enumsOk = ReadEnumField(value, "filter", reader,
                                       {{"Linear", static_cast<int>(TextureFilter::Linear)},
                                        {"Nearest", static_cast<int>(TextureFilter::Nearest)}},
                                       filter) &&
                         ReadEnumField(value, "wrap", reader,
                                       {{"Clamp", static_cast<int>(TextureWrap::Clamp)},
                                        {"Repeat", static_cast<int>(TextureWrap::Repeat)}},
                                       wrap);
    if (!enumsOk) return nullptr;
    return ReadImage(value, reader, static_cast<TextureFilter>(filter), static_cast<TextureWrap>(wrap));
}

void FieldCodec<std::shared_ptr<const Texture>>::Read(std::shared_ptr<const Texture>& out,
                                                      const nlohmann::json& value, ContentReader& reader) {
    out = ReadAssetOrInline<Texture>(value, reader, &ReadTextureDescription);
}

}  // namespace engine
