/*
 * Draws white masks and colour gradients into RGBA textures and hands them out as shared,
 * read-only objects. A drawing method packs its parameters into a text key, then goes through
 * FromAlpha (coverage only) or Baked (four channels). Both ask Shared for a live texture under
 * that key, and on a miss Cached loads the bytes from the bake cache or runs the fill callback and
 * stores the result. Row 0 is the bottom of the picture. Whatever changes the pixels must
 * therefore be in the key or in its version number. Read maps a JSON description onto the same
 * methods.
 */
#include "engine/render/ShapeGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/core/BakeCache.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {

// Clamping comes first because a value outside 0 to 1 would wrap when narrowed to a byte. Rounding
// is to nearest, so 0.5 gives 127.5 and becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Coverage of a pixel by a shape given the signed distance (pixels, negative inside).
float Coverage(float signedDistance) {
    // The edge ramp is one pixel wide and centred on the outline: distance -0.5 gives full
    // coverage, 0 gives half and 0.5 gives none.
    return std::clamp(0.5f - signedDistance, 0.f, 1.f);
}

// Names a shape by everything its pixels come from. Bump the leading version whenever a shape
// draws differently (or its entry is laid out differently), so that textures cached by an older
// build are not shown.
template <typename... Values>
std::string ShapeKey(const char* shape, int width, int height, Values... values) {
    std::string key =
        "shape 2 " + std::string(shape) + " " + std::to_string(width) + "x" + std::to_string(height);
    // %a prints the exact bits of the value in hexadecimal, so two radii that differ only in the
    // last digit still get different keys. Shapes with no extra values leave the lambda unused,
    // hence the attribute.
    [[maybe_unused]] const auto append = [&key](double value) {
        char text[32];
        std::snprintf(text, sizeof text, " %a", value);
        key += text;
    };
    (append(static_cast<double>(values)), ...);
    return key;
}

// The shapes made so far that something still shows, by key: content names the same panels,
// buttons and dots many times over, and each is made (or read back) once while it is in use.
std::map<std::string, std::weak_ptr<const Texture>, std::less<>>& Made() {
    static std::map<std::string, std::weak_ptr<const Texture>, std::less<>> made;
    return made;
}

// Returns the live texture for the key or makes one. The map holds weak pointers, so it keeps no
// texture alive: once the last user lets go, the next request calls `make` again. The map has no
// lock, so calls must not overlap between threads.
std::shared_ptr<const Texture> Shared(const std::string& key,
                                      const std::function<std::shared_ptr<const Texture>()>& make) {
    auto& made = Made();
    if (const auto found = made.find(key); found != made.end()) {
        if (auto texture = found->second.lock()) return texture;
    }
    std::shared_ptr<const Texture> texture = make();
    // Expired entries are swept only when something new is made, which keeps the map from growing
    // with keys no longer in use.
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    made[key] = texture;
    return texture;
}

// The bytes of `key`: read back from the bake cache, else made by `fill` and cached.
std::vector<uint8_t> Cached(const std::string& key, size_t size,
                            const std::function<void(std::vector<uint8_t>&)>& fill) {
    std::vector<uint8_t> bytes;
    // A cached entry of the wrong length counts as a miss, since the callers index the bytes by
    // the size they asked for.
    if (!BakeCache::Load(key, bytes) || bytes.size() != size) {
        bytes.assign(size, 0);
        fill(bytes);
        BakeCache::Store(key, bytes);
    }
    return bytes;
}

// A shape in colour: every texel's four channels are drawn (and cached).
std::shared_ptr<const Texture> Baked(const std::string& key, int width, int height,
                                     const std::function<void(std::vector<uint8_t>&)>& fill) {
    return Shared(key, [&] {
        const size_t size = static_cast<size_t>(width) * height * 4;
        return std::make_shared<const Texture>(width, height, TextureFormat::Rgba8, Cached(key, size, fill));
    });
}

// A white shape: only its coverage is drawn and cached, a quarter of the texels' bytes.
template <typename AlphaAt>
std::shared_ptr<const Texture> FromAlpha(const std::string& key, int width, int height,
                                         const AlphaAt& alphaAt) {
    // The lambdas can capture by reference because Shared runs them before it returns. `alphaAt`
    // is called only when neither the live map nor the bake cache has the shape.
    return Shared(key, [&] {
        const size_t count = static_cast<size_t>(width) * height;
        const std::vector<uint8_t> alpha = Cached(key, count, [&](std::vector<uint8_t>& out) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Sampling at pixel centres (x + 0.5) keeps shapes symmetric, and truncating
                    // the coordinate gives back the column or row index.
                    out[static_cast<size_t>(y) * width + x] = ToByte(alphaAt(x + 0.5f, y + 0.5f));
                }
            }
        });
        // White with the coverage in alpha, a texel at a time (bytes R, G, B, A in memory).
        static_assert(std::endian::native == std::endian::little);
        std::vector<uint8_t> pixels(count * 4);
        for (size_t i = 0; i < count; ++i) {
            // Coverage 0x80 gives 0x80FFFFFF, which little-endian memory holds as FF FF FF 80, the
            // R, G, B, A order the texture format expects.
            const uint32_t texel = 0x00FFFFFFu | static_cast<uint32_t>(alpha[i]) << 24;
            std::memcpy(&pixels[i * 4], &texel, sizeof texel);
        }
        return std::make_shared<const Texture>(width, height, TextureFormat::Rgba8, std::move(pixels));
    });
}

// Signed distance to a rounded box, found by measuring from an inner box shrunk by the radius and
// then subtracting the radius. For a 100x40 box with radius 10, point (95, 35) gives qx = qy = 5,
// so the result is 7.07 - 10 = -2.93, just inside the corner. The radius must not exceed half the
// shorter side.
float RoundedBoxDistance(float x, float y, float width, float height, float radius) {
    const float qx = std::abs(x - width * 0.5f) - (width * 0.5f - radius);
    const float qy = std::abs(y - height * 0.5f) - (height * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// The fields Read accepts for all shapes together. A new field has to be listed here too, or Read
// reports it as unknown.
const char* const kShapeKeys[] = {"shape", "size", "radius", "thickness", "bottom", "top", "seed"};

bool IsShapeKey(const std::string& key) {
    return std::find(std::begin(kShapeKeys), std::end(kShapeKeys), key) != std::end(kShapeKeys);
}

// Returns the fallback for a missing key. The check has to come first because indexing a const
// JSON object with an absent key is undefined.
template <typename T>
T ReadOptional(const nlohmann::json& d, const char* key, T fallback, ContentReader& reader) {
    if (!d.contains(key)) return fallback;
    ContentReader::Scope scope(reader, key);
    T value = fallback;
    FieldCodec<T>::Read(value, d[key], reader);
    return value;
}

}  // namespace

std::shared_ptr<const Texture> ShapeGenerator::Circle(int size) {
    const float r = size * 0.5f;
    return FromAlpha(ShapeKey("Circle", size, size), size, size,
                     [r](float x, float y) { return Coverage(std::hypot(x - r, y - r) - r); });
}

// The band lies inside the circle, from r - thickness to r. With size 64 and thickness 8 its
// centre line is at 28 and it covers 24 to 32.
std::shared_ptr<const Texture> ShapeGenerator::Ring(int size, float thickness) {
    const float r = size * 0.5f;
    return FromAlpha(ShapeKey("Ring", size, size, thickness), size, size, [r, thickness](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        return Coverage(std::abs(d - (r - thickness * 0.5f)) - thickness * 0.5f);
    });
}

std::shared_ptr<const Texture> ShapeGenerator::RoundedRect(int width, int height, float radius) {
    // Clamped before the key is built, so a radius of 100 on a 64x64 panel shares the texture made
    // for radius 32.
    radius = std::clamp(radius, 0.f, std::min(width, height) * 0.5f);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return FromAlpha(ShapeKey("RoundedRect", width, height, radius), width, height,
                     [=](float x, float y) { return Coverage(RoundedBoxDistance(x, y, w, h, radius)); });
}

std::shared_ptr<const Texture> ShapeGenerator::SoftDot(int size) {
    const float r = size * 0.5f;
    return FromAlpha(ShapeKey("SoftDot", size, size), size, size, [r](float x, float y) {
        // t runs from 1 at the centre to 0 at the rim, and the smoothstep below flattens both ends
        // so that no rim shows. Halfway out the alpha is 0.5.
        const float t = std::clamp(1.f - std::hypot(x - r, y - r) / r, 0.f, 1.f);
        return t * t * (3.f - 2.f * t);
    });
}

std::shared_ptr<const Texture> ShapeGenerator::Gradient(int width, int height, Color bottom, Color top) {
    const std::string key = ShapeKey("Gradient", width, height, bottom.r, bottom.g, bottom.b, bottom.a, top.r,
                                     top.g, top.b, top.a);
    return Baked(key, width, height, [&](std::vector<uint8_t>& pixels) {
        for (int y = 0; y < height; ++y) {
            // Dividing by height - 1 makes the first and last rows exactly `bottom` and `top`; a
            // single row would divide by zero, so it takes `bottom`.
            const Color c = glm::mix(bottom, top, height > 1 ? static_cast<float>(y) / (height - 1) : 0.f);
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
            }
        }
    });
}

// Lays buildings left to right, noting each column's roof height and building id, then draws from
// those two tables. The order of random draws (span, then height) is part of what a seed means;
// changing it alters the picture under an unchanged key.
std::shared_ptr<const Texture> ShapeGenerator::Skyline(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<float> roof(static_cast<size_t>(width), 0.f);
    std::vector<int> building(static_cast<size_t>(width), 0);
    for (int x = 0, id = 1; x < width; ++id) {
        // At width 256 a building spans 10 to 30 columns. The minimum of 4 also guarantees that
        // the loop advances on very narrow pictures.
        const int span = std::max(4, static_cast<int>(width * (0.04f + 0.08f * unit(random))));
        const float top = height * (0.25f + 0.7f * unit(random));
        for (int i = x; i < std::min(width, x + span); ++i) {
            roof[static_cast<size_t>(i)] = top;
            building[static_cast<size_t>(i)] = id;
        }
        x += span;
    }
    // Window grid pitch: height 256 gives 10 pixels, of which offsets 4 to 9 can be window and 0
    // to 3 stay wall.
    const int cell = std::max(3, height / 24);
    return FromAlpha(ShapeKey("Skyline", width, height, seed), width, height, [&](float fx, float fy) {
        const auto x = static_cast<size_t>(fx);
        if (fy > roof[x]) return 0.f;
        // Windows: a sparse grid of small gaps inside each building.
        const int cx = static_cast<int>(fx) / cell;
        const int cy = static_cast<int>(fy) / cell;
        const bool inWindow =
            (static_cast<int>(fx) % cell) > cell / 3 && (static_cast<int>(fy) % cell) > cell / 3;
        // Unsigned products: the hash wraps by design, which signed ints may not do.
        const uint32_t hash = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u ^
                              static_cast<uint32_t>(building[x]) * 83492791u;
        // About one grid cell in five becomes a window, at 0.35 alpha. The roof test keeps the top
        // cell's height of each building solid, and the building id in the hash varies the pattern
        // between neighbours.
        return inWindow && hash % 5 == 0 && fy < roof[x] - cell ? 0.35f : 1.f;
    });
}

// Sums four waves into a height per column and fills below that line. The name in the key tells
// the two styles apart, as size and seed alone would not.
std::shared_ptr<const Texture> ShapeGenerator::Ridge(int width, int height, uint32_t seed, bool jagged) {
    constexpr float kTau = 6.2831853f;
    // Longer waves carry more height; each gets a random length and phase.
    constexpr float kCycles[] = {1.5f, 4.f, 9.f, 19.f};
    // The amplitudes sum to 0.43 around a base of 0.45, so the line stays between 0.02 and 0.88 of
    // the height before clamping, which then lifts the lowest dips to 0.05.
    constexpr float kAmplitudes[] = {0.22f, 0.12f, 0.06f, 0.03f};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> jitter(0.8f, 1.25f);
    std::uniform_real_distribution<float> phase(0.f, kTau);
    float frequency[4];
    float offset[4];
    for (int k = 0; k < 4; ++k) {
        // Radians per pixel: 1.5 cycles means one and a half waves across the width before jitter.
        // Drawing jitter and phase in separate statements fixes their order, which the seed's
        // result depends on.
        frequency[k] = kTau * kCycles[k] * jitter(random) / static_cast<float>(width);
        offset[k] = phase(random);
    }
    const auto wave = [jagged](float t) {
        if (!jagged) return std::sin(t);
        // A triangle wave with the sine's period and range: f = 0 gives -1, 0.25 gives 0 and 0.5
        // gives the peak of 1.
        const float f = t / kTau - std::floor(t / kTau);
        return 1.f - 4.f * std::abs(f - 0.5f);
    };
    std::vector<float> line(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        float h = 0.45f;
        for (int k = 0; k < 4; ++k) h += kAmplitudes[k] * wave(frequency[k] * x + offset[k]);
        line[static_cast<size_t>(x)] = std::clamp(h, 0.05f, 0.95f) * height;
    }
    return FromAlpha(ShapeKey(jagged ? "Mountains" : "Dunes", width, height, seed), width, height,
                     [&line](float fx, float fy) { return Coverage(fy - line[static_cast<size_t>(fx)]); });
}

// Needs an object that contains "shape". Unknown fields are reported without stopping the read,
// while a known field the chosen shape doesn't use, such as "radius" on a Circle, is ignored. Bad
// names and sizes return null.
std::shared_ptr<const Texture> ShapeGenerator::Read(const nlohmann::json& d, ContentReader& reader) {
    for (const auto& [key, value] : d.items()) {
        if (IsShapeKey(key)) continue;
        ContentReader::Scope scope(reader, key);
        reader.Error("unknown shape field '" + key + "'");
    }
    ContentReader::Scope scope(reader, "shape");
    if (!d["shape"].is_string()) {
        reader.Error("expected a shape name, got " + ContentReader::KindOf(d["shape"]));
        return nullptr;
    }
    const std::string shape = d["shape"].get<std::string>();
    const vec2 size = ReadOptional<vec2>(d, "size", vec2(64.f), reader);
    if (size.x < 1.f || size.y < 1.f || size.x > 4096.f || size.y > 4096.f) {
        reader.Error("shape size must be between 1 and 4096 pixels");
        return nullptr;
    }
    // Fractions are dropped, so 64.9 becomes 64; the range check above keeps both sides at 1 or
    // more.
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // Round shapes take the shorter side, so a 128x64 request gives a 64x64 texture.
    if (shape == "Circle") return Circle(std::min(w, h));
    if (shape == "Ring") return Ring(std::min(w, h), ReadOptional<float>(d, "thickness", 8.f, reader));
    if (shape == "RoundedRect") return RoundedRect(w, h, ReadOptional<float>(d, "radius", 16.f, reader));
    if (shape == "SoftDot") return SoftDot(std::min(w, h));
    if (shape == "Gradient") {
        return Gradient(w, h, ReadOptional<vec4>(d, "bottom", Colors::White, reader),
                        ReadOptional<vec4>(d, "top", Colors::White, reader));
    }
    // Deferred so that the seed is read only for the shapes that use it. A negative seed wraps to
    // a large unsigned one.
    const auto seed = [&] { return static_cast<uint32_t>(ReadOptional<int>(d, "seed", 1, reader)); };
    if (shape == "Skyline") return Skyline(w, h, seed());
    if (shape == "Dunes") return Ridge(w, h, seed(), false);
    if (shape == "Mountains") return Ridge(w, h, seed(), true);
    reader.Error("unknown shape '" + shape +
                 "' (expected Circle, Ring, RoundedRect, SoftDot, Gradient, Skyline, Dunes or Mountains)");
    return nullptr;
}

}  // namespace engine
