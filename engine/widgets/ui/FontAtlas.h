#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Backend2D.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"

namespace engine {

// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Whether a wrapped line may break between these two characters without a space: where one of
// them is Chinese or Japanese, unless a closing mark would start the next line or an opening
// mark end this one.
bool CanBreakBetween(char32_t before, char32_t after);

// A rectangle of a page's texture, its texels RGBA with rows from the top.
struct FontAtlasPatch {
    PixelRect rect;
    std::vector<std::uint8_t> rgba;
};

// One page of glyph bitmaps, rows from the top. `coverage` is what the rasteriser made, one
// byte a texel. The page's texture is RGBA: alpha the coverage, and red, green and blue the
// coverage grown by one, two and three texels, for drawing outlines with one sample, under
// opaque white rows. The texture is held only until the renderer has copied it to the GPU:
// `patches` are the glyphs grown since it last did, and a page never copied is copied whole
// from FontAtlas::FirstTexture.
struct FontAtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<FontAtlasPatch> patches;
    bool uploaded = false;
};

// A glyph placed by a layout: its quad in the layout's pixels and its texels on a page.
struct PlacedGlyph {
    Rect quad;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    int page = 0;
    char32_t codepoint = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    // Per line, its pen box: from the line's start to its last advance, one line height tall.
    std::vector<Rect> lines;
    // Every line's box together: the block that the alignment places in the rectangle.
    Rect bounds;
};

// A font's glyphs rasterised by stb_truetype into pages of coverage, at kBakeSize pixels to the
// em. Pixel fonts designed on a 16-pixel em (DotGothic16) land two texels to a font pixel, and
// coverage is cut to fully on or off at `alphaThreshold`, so a glyph drawn with nearest
// sampling at any whole multiple of 16 pixels is exact and every other size stays hard-edged.
//
// ASCII, Latin-1 and the symbols the game uses (× • … ← ↑ → ↓ ★ ♥ and the like) are baked when
// the font loads; any other character (the Chinese of the game's text) is baked the first time
// a layout needs it. Characters the font lacks come from the fallback fonts, in the order added,
// else as the font's missing-character glyph.
//
// Sizes are the em in pixels (a TextLabel's fontSize times its canvas's scale). A line is one
// line height tall (ascent plus descent plus gap, 1 em for DotGothic16); with lineSpacing s the
// lines follow each other s line heights apart.
class FontAtlas {
public:
    static constexpr float kBakeSize = 32.0f;
    static constexpr int kPageSize = 1024;
    // Outlines are drawn from the grown coverage, up to this many texels wide.
    static constexpr int kMaxOutlineTexels = 3;
    // The top rows of every page are opaque white, for drawing plain rectangles from the page.
    static constexpr int kWhiteRows = 4;

    explicit FontAtlas(int alphaThreshold = 160);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The font, a TrueType or OpenType file's bytes; false with `error` set when they cannot be
    // read. Loading again replaces the font and bakes anew.
    bool Load(std::vector<unsigned char> fontData, std::string& error);
    bool LoadFile(const std::filesystem::path& path, std::string& error);
    // A font for the characters the main font lacks. Fallbacks added before Load serve the
    // characters baked at load too; later ones only those baked after.
    bool AddFallback(std::vector<unsigned char> fontData, std::string& error);
    bool loaded() const { return loaded_; }

    float Ascent(float size) const;
    float Descent(float size) const;  // below the baseline, positive
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // Whether the font or a fallback draws the character.
    bool HasGlyph(char32_t codepoint) const;

    // Width of the widest line and height of the block; nothing for empty text.
    glm::vec2 Measure(std::string_view text, float size, float lineSpacing = 1.0f) const;
    // Lays the text out inside `box`: each line placed left, centred or right by the alignment,
    // the block of lines at the top, middle or bottom. With `wrap`, a line wider than the box
    // breaks at its last space that fits, or between Chinese characters (CanBreakBetween); a
    // word wider than the box keeps a line to itself.
    // Text larger than the box overflows it around the same anchor, unless `ellipsis`: then
    // the lines that would pass the box's bottom are left out (one line always stays), and the
    // last line kept, when lines were left out, and any line wider than the box end in "…",
    // with as many characters taken off as that needs. Bakes the characters it has not met yet.
    TextLayout Layout(std::string_view text, float size, const Rect& box, TextAlignment alignment,
                      float lineSpacing = 1.0f, bool wrap = false, bool ellipsis = false);

    const std::vector<FontAtlasPage*>& pages() const { return pageViews_; }
    // The whole texture of a page not yet copied: its opaque rows and its patches.
    static std::vector<std::uint8_t> FirstTexture(const FontAtlasPage& page);
    // The renderer has the page as it is: its patches are let go.
    static void MarkUploaded(FontAtlasPage& page);
    // A texel centre inside the opaque rows, as texture coordinates.
    glm::vec2 whiteUv() const;
    std::size_t bakedGlyphCount() const { return glyphs_.size(); }

private:
    struct Face;
    struct Page;
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float xoff = 0.0f, yoff = 0.0f, xoff2 = 0.0f, yoff2 = 0.0f;
        float advance = 0.0f;
    };

    static std::unique_ptr<Face> MakeFace(std::vector<unsigned char> fontData, std::string& error);
    const Face& FaceFor(char32_t codepoint) const;
    std::size_t FaceIndexFor(char32_t codepoint) const;
    void Bake(const std::u32string& codepoints);
    bool BakeOnPage(std::size_t face, std::vector<int>& codepoints, int page);
    int AddPage();
    float LineWidth(const std::u32string& line, float size) const;
    // The line cut to end in "…" within `width`.
    std::u32string Shortened(std::u32string line, float size, float width) const;
    static void Grow(FontAtlasPage& page, const Glyph& glyph);

    int alphaThreshold_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<FontAtlasPage*> pageViews_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
