/*
 * Loads a TrueType font, bakes its glyphs on demand into a distance field atlas and lays out text
 * as quads that point into it. Text is decoded to code points, split into lines and measured in
 * bake units, then scaled to the wanted size. Measuring and laying out both fetch glyphs and so
 * may bake, grow the atlas or start it over. The atlas and its glyph table are read from the bake
 * cache on loading and written back on destruction if glyphs were added.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include <stb/stb_truetype.h>

#include "engine/core/BakeCache.h"

namespace engine {

namespace {

// Glyphs are baked at this height (descent to ascent) with this much room for the field.
constexpr float kBakeSize = 40.f;
constexpr int kPadding = 5;
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    // The lead byte tells how many bytes follow. A stray continuation byte (0x80 to 0xBF) gets -1,
    // and a sequence cut off by the end of the text is also rejected before anything past it is
    // read.
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = first & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const unsigned char next = byte(i++);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
    }
    return cp;
}

// Plain values in and out of a cached atlas.
template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <typename T>
bool Take(const std::vector<uint8_t>& in, size_t& at, T& value) {
    // The position moves forward after this check has passed and so stays within the size; the
    // subtraction cannot wrap.
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
    return out;
}

}  // namespace

struct Font::Impl {
    struct Glyph {
        float advance = 0.f;  // bake units
        vec2 offset{0.f};     // lower-left of the bitmap from the pen, y up, bake units
        vec2 size{0.f};
        vec2 texel{0.f};  // lower-left in the atlas
        bool hasBitmap = false;
    };

    // The parser's info points into these bytes, so they must stay in place and unchanged for as
    // long as glyphs are baked.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // From font units to bake units; ascent, descent and lineGap are stored already scaled.
    float scale = 1.f;
    float ascent = 0.f;
    float descent = 0.f;
    float lineGap = 0.f;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::shared_ptr<Texture> atlas;
    // Glyphs are packed on shelves: cursorX is the next free column, cursorY the bottom of the
    // current shelf and shelfHeight its tallest entry so far.
    int cursorX = 0;
    int cursorY = 0;
    int shelfHeight = 0;
    uint64_t generation = 0;
    // The atlas is kept in the bake cache under this key; it is stored again at the end when
    // glyphs were baked since it was read.
    std::string cacheKey;
    bool bakedSinceLoad = false;

    ~Impl() {
        // A font that failed to load has no atlas, but it has baked nothing either, so Saved is
        // not reached.
        if (bakedSinceLoad) BakeCache::Store(cacheKey, Saved());
    }

    // Everything a later start needs to carry on from this atlas: the glyph table, the packing
    // cursor and the atlas' texels.
    std::vector<uint8_t> Saved() const {
        // The order here must match Restore. The header takes 20 bytes and a glyph 33, so ten
        // glyphs on an atlas 256 high make 20 + 330 + 262144 bytes. Numbers are stored in the
        // machine's own byte order.
        std::vector<uint8_t> out;
        Put(out, static_cast<int32_t>(atlas->Height()));
        Put(out, static_cast<int32_t>(cursorX));
        Put(out, static_cast<int32_t>(cursorY));
        Put(out, static_cast<int32_t>(shelfHeight));
        Put(out, static_cast<uint32_t>(glyphs.size()));
        for (const auto& [cp, g] : glyphs) {
            Put(out, static_cast<uint32_t>(cp));
            for (const float v :
                 {g.advance, g.offset.x, g.offset.y, g.size.x, g.size.y, g.texel.x, g.texel.y})
                Put(out, v);
            Put(out, static_cast<uint8_t>(g.hasBitmap));
        }
        out.insert(out.end(), atlas->Pixels().begin(), atlas->Pixels().end());
        return out;
    }

    // Takes over an atlas saved by an earlier start; false (nothing changed) when it does not fit.
    bool Restore(const std::vector<uint8_t>& in) {
        size_t at = 0;
        int32_t height = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t shelf = 0;
        uint32_t count = 0;
        if (!Take(in, at, height) || !Take(in, at, x) || !Take(in, at, y) || !Take(in, at, shelf) ||
            !Take(in, at, count))
            return false;
        if (height < 1 || height > kMaxAtlasHeight || x < 0 || y < 0 || shelf < 0 || y + shelf > height)
            return false;
        // Filled on the side and moved into place after the last check, which is what leaves the
        // font unchanged on failure.
        std::unordered_map<char32_t, Glyph> table;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t cp = 0;
            float v[7];
            uint8_t hasBitmap = 0;
            // A count larger than the data holds ends here, at the first read that runs out.
            if (!Take(in, at, cp)) return false;
            for (float& value : v) {
                if (!Take(in, at, value)) return false;
            }
            if (!Take(in, at, hasBitmap)) return false;
            const Glyph g{v[0], {v[1], v[2]}, {v[3], v[4]}, {v[5], v[6]}, hasBitmap != 0};
            // A glyph's rectangle must lie inside the atlas, or its quads would sample outside it.
            if (g.hasBitmap && (g.texel.x < 0.f || g.texel.y < 0.f || g.texel.x + g.size.x > kAtlasWidth ||
                                g.texel.y + g.size.y > static_cast<float>(height)))
                return false;
            table[static_cast<char32_t>(cp)] = g;
        }
        const size_t texels = static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height);
        // The rest must be exactly one byte per texel, neither short nor with bytes left over.
        if (in.size() - at != texels) return false;
        atlas = std::make_shared<Texture>(
            kAtlasWidth, height, TextureFormat::R8,
            std::vector<uint8_t>(in.begin() + static_cast<std::ptrdiff_t>(at), in.end()));
        glyphs = std::move(table);
        cursorX = x;
        cursorY = y;
        shelfHeight = shelf;
        return true;
    }

    bool Has(char32_t cp) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0; }

    // The reference stays valid while other glyphs are added, but not once Place clears the table,
    // so use it before the next Get.
    const Glyph& Get(char32_t cp) {
        if (auto it = glyphs.find(cp); it != glyphs.end()) return it->second;
        // Space and newline skip the fallback, so a font without glyphs for them does not show '?'
        // in their place.
        if (cp != U' ' && cp != U'\n' && !Has(cp)) return Get(U'?');
        // The right side runs first: if baking clears the table, this glyph is still entered
        // afterwards, into the new one.
        return glyphs[cp] = Bake(cp);
    }

    Glyph Bake(char32_t cp) {
        Glyph g;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
        g.advance = advance * scale;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        // The edge is stored as 127 and the field changes by 25.5 per pixel, so it runs out to
        // about 0 at the padding's 5 pixels outside the outline.
        unsigned char* bitmap = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding,
                                                      static_cast<unsigned char>(kEdgeValue * 255.f),
                                                      255.f * kEdgeValue / kPadding, &w, &h, &xoff, &yoff);
        // No outline, as for a space: the glyph has an advance but takes no room in the atlas.
        if (!bitmap) return g;
        bakedSinceLoad = true;
        const vec2 at = Place(w, h);
        // The bitmap's rows run downwards; the atlas' rows run upwards.
        std::vector<uint8_t> flipped(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row) {
            std::copy_n(bitmap + static_cast<size_t>(row) * w, w,
                        &flipped[static_cast<size_t>(h - 1 - row) * w]);
        }
        stbtt_FreeSDF(bitmap, nullptr);
        atlas->SetPixels(static_cast<int>(at.x), static_cast<int>(at.y), w, h, flipped.data());
        g.hasBitmap = true;
        g.size = {w, h};
        g.texel = at;
        // The library measures from the pen down to the bitmap's top: yoff = -30 with h = 40 puts
        // the lower edge at -10, ten units below the baseline.
        g.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
        return g;
    }

    // Reserves room for a bitmap and returns its lower-left texel, opening a new shelf when the
    // row is full.
    vec2 Place(int w, int h) {
        if (cursorX + w > kAtlasWidth) {
            cursorX = 0;
            cursorY += shelfHeight;
            shelfHeight = 0;
        }
        // Doubling the height leaves positions in texels as they were, so glyphs already placed
        // keep their rectangles.
        while (cursorY + h > atlas->Height() && atlas->Height() < kMaxAtlasHeight) {
            atlas->Resize(kAtlasWidth, atlas->Height() * 2);
        }
        if (cursorY + h > atlas->Height()) {
            // Full: start over on top of the oldest glyphs rather than fail.
            glyphs.clear();
            cursorX = cursorY = shelfHeight = 0;
            // Quads laid out before now point at texels that will be overwritten; the new number
            // tells their holders.
            ++generation;
        }
        const vec2 at{cursorX, cursorY};
        // The extra texel keeps neighbours apart, so linear filtering does not blend one glyph
        // into the next.
        cursorX += w + 1;
        shelfHeight = std::max(shelfHeight, h + 1);
        return at;
    }

    float Kern(char32_t a, char32_t b) const {
        return stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b)) * scale;
    }

    // In bake units, with kerning between neighbours but none after the last character. Not const,
    // because Get may bake.
    float Width(const std::u32string& line) {
        float width = 0.f;
        for (size_t i = 0; i < line.size(); ++i) {
            width += Get(line[i]).advance;
            if (i + 1 < line.size()) width += Kern(line[i], line[i + 1]);
        }
        return width;
    }

    // Splits into lines at '\n' and, when wrapping, at the last space that fits.
    std::vector<std::u32string> Lines(const std::u32string& text, float maxWidth, bool wrap) {
        std::vector<std::u32string> lines;
        std::u32string line;
        size_t lastSpace = std::u32string::npos;
        for (char32_t cp : text) {
            if (cp == U'\n') {
                lines.push_back(std::move(line));
                line.clear();
                lastSpace = std::u32string::npos;
                continue;
            }
            line.push_back(cp);
            if (cp == U' ') lastSpace = line.size() - 1;
            // Without a space to break at, a long word runs past the width. With room for four
            // characters, "aa bb" overflows at its fifth: "aa" is stored, the space dropped and
            // "bb" carried on.
            if (!wrap || lastSpace == std::u32string::npos || Width(line) <= maxWidth) continue;
            lines.push_back(line.substr(0, lastSpace));
            line = line.substr(lastSpace + 1);
            lastSpace = line.find_last_of(U' ');
        }
        // The last line is added even when empty, so there is at least one line and callers can
        // subtract 1 from the count.
        lines.push_back(std::move(line));
        return lines;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, as its unique_ptr needs to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    // Opened at the end, so that tellg below gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open font " + file.string();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Read in one go: byte by byte, the font's 700 kB took a noticeable share of the start.
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, which becomes an empty buffer and is then reported as not being a
    // font.
    impl->data.resize(static_cast<size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(impl->data.data()), size)) {
        error = "cannot read font " + file.string();
        return nullptr;
    }
    // Shorter than a font's table directory: the parser would read past the end.
    constexpr size_t kSmallestFont = 12;
    const int offset =
        impl->data.size() < kSmallestFont ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    impl->scale = stbtt_ScaleForPixelHeight(&impl->info, kBakeSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
    impl->ascent = ascent * impl->scale;
    impl->descent = descent * impl->scale;
    impl->lineGap = lineGap * impl->scale;
    // The glyphs earlier starts baked from this very font, at these settings.
    char key[96];
    // The key holds the file's size and fingerprint and the bake settings, so a different font or
    // another size, padding or width looks up a different entry.
    std::snprintf(
        key, sizeof key, "font 1 %zu %016llx bake %g pad %d atlas %d", impl->data.size(),
        static_cast<unsigned long long>(BakeCache::Fingerprint(impl->data.data(), impl->data.size())),
        kBakeSize, kPadding, kAtlasWidth);
    impl->cacheKey = key;
    std::vector<uint8_t> saved;
    if (!BakeCache::Load(impl->cacheKey, saved) || !impl->Restore(saved)) {
        // A fresh atlas starts 256 texels high; Place doubles it up to kMaxAtlasHeight.
        impl->atlas = std::make_shared<Texture>(kAtlasWidth, 256, TextureFormat::R8, std::vector<uint8_t>{});
    }
    // The constructor is private, out of reach of make_shared.
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::filesystem::path Font::DefaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("FISTFALL_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

float Font::LineHeight(float size) const {
    // The descent is negative, so subtracting it adds. Ascent less descent is kBakeSize by the
    // choice of scale, so without a line gap this is just size.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * (size / kBakeSize);
}

const std::shared_ptr<Texture>& Font::Atlas() const {
    return impl_->atlas;
}

uint64_t Font::Generation() const {
    return impl_->generation;
}

vec2 Font::Measure(std::string_view text, float size, float lineSpacing) {
    const auto lines = impl_->Lines(Decode(text), 0.f, false);
    float width = 0.f;
    for (const auto& line : lines) width = std::max(width, impl_->Width(line));
    const float k = size / kBakeSize;
    // The last line counts as size alone, without a gap below it; a single line is exactly size
    // high.
    return {width * k, LineHeight(size) * lineSpacing * (lines.size() - 1) + size};
}

void Font::Layout(std::string_view text, const TextLayoutOptions& o, std::vector<GlyphQuad>& out) {
    Impl& f = *impl_;
    const float k = o.size / kBakeSize;
    // The box width is converted to bake units for measuring: at size 20, k is 0.5 and a box of
    // 300 becomes 600.
    const auto lines = f.Lines(Decode(text), o.box.x / k, o.wrap);
    const float lineHeight = LineHeight(o.size) * o.lineSpacing;
    const float blockHeight = lineHeight * (lines.size() - 1) + o.size;
    // The alignment's number is read as a grid of three columns and rows: 5 gives column 2 and row
    // 1, right-aligned in the middle.
    const int column = static_cast<int>(o.alignment) % 3;
    const int row = static_cast<int>(o.alignment) / 3;
    // Where the block's top edge lies, with the box's bottom at 0: a block of 40 in a box of 100
    // starts at 100, 70 or 40.
    const float top = row == 0 ? o.box.y : row == 1 ? (o.box.y + blockHeight) * 0.5f : blockHeight;
    float baseline = top - f.ascent * k;
    for (const auto& line : lines) {
        const float width = f.Width(line) * k;
        float pen = column == 0 ? 0.f : column == 1 ? (o.box.x - width) * 0.5f : o.box.x - width;
        for (size_t i = 0; i < line.size(); ++i) {
            const Impl::Glyph& g = f.Get(line[i]);
            if (g.hasBitmap) {
                // The box includes the padding around the outline, so it is larger than the
                // visible glyph.
                const vec2 min{pen + g.offset.x * k, baseline + g.offset.y * k};
                out.push_back({min, min + g.size * k, g.texel, g.texel + g.size});
            }
            pen += g.advance * k;
            if (i + 1 < line.size()) pen += f.Kern(line[i], line[i + 1]) * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
