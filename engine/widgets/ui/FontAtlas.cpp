/*
 * Turns UTF-8 text into textured quads, with glyphs rasterised by stb_truetype onto square atlas
 * pages as they are needed. Load installs the main face and bakes a common set; Bake sorts further
 * characters by face, BakeOnPage packs them, and Grow records a patch for each inked glyph, for
 * the texture. FirstTexture builds a page's image from those patches and MarkUploaded drops them.
 * Layout bakes what its text uses before placing it, so it may add pages, while Measure and the
 * metric queries read the faces alone. Glyphs refer to pages by index, so faces, pages and glyphs
 * have to be replaced together.
 */
#include "engine/widgets/ui/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The symbols the game writes besides letters and digits, baked with the font.
constexpr char32_t kSymbols[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
    0x2191, 0x2192, 0x2193, 0x221E, 0x25A0, 0x25B2, 0x25BC, 0x25CB, 0x25CF, 0x2605,
    0x2606, 0x2665, 0x266A, 0x2713, 0x2717, 0xFF08, 0xFF09, 0xFF0C, 0x3002,
};

// Glyphs lie this far apart (and this far from the page's edges and the opaque rows), so the
// coverage grown around one glyph holds nothing of its neighbours.
constexpr int kPadding = 2 * FontAtlas::kMaxOutlineTexels + 1;

// Bake and Advance share this test, so a control character gets neither a glyph nor a width.
bool IsDrawable(char32_t codepoint) {
    return codepoint >= 32 && codepoint != 0x7F;
}

}  // namespace

// The high bits of the lead byte give the length, and each following byte adds six bits. E2 80 A6
// starts with 2, becomes 0x80 after the second byte and 0x2026 after the third.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte,
        // which makes it invalid below.
        int length = 0;
        char32_t codepoint = 0;
        if (lead < 0x80) {
            length = 1;
            codepoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codepoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codepoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codepoint = lead & 0x07;
        }
        // The whole sequence has to lie inside the text; otherwise the loop would read past its
        // end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so decoding picks up again at the next lead byte: C3 41 gives
        // the replacement character and then "A".
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// `info` points into the bytes of `data`, so the two live and die together and `data` must not
// change once the font is initialised. The three line metrics are in texels at kBakeSize.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to texels
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
};

// The packer draws straight into `view.coverage`, so that buffer must not be resized while the
// page is in use. Pages are held by pointer, which keeps the address of `view` stable for
// pageViews_.
struct FontAtlas::Page {
    FontAtlasPage view;
    stbtt_pack_context pack{};
    bool packing = false;

    // Frees the packer's own memory, which exists only if stbtt_PackBegin succeeded.
    ~Page() {
        if (packing) {
            stbtt_PackEnd(&pack);
        }
    }
};

FontAtlas::FontAtlas(int alphaThreshold) : alphaThreshold_(alphaThreshold) {}

// Defined here because Face and Page are complete types only from this point on, and destroying
// their owning pointers needs that.
FontAtlas::~FontAtlas() = default;

// The new face is made before anything else is touched, so a font that fails to load leaves the
// atlas as it was.
bool FontAtlas::Load(std::vector<unsigned char> fontData, std::string& error) {
    auto face = MakeFace(std::move(fontData), error);
    if (!face) {
        return false;
    }
    // The main face sits at the front once loaded. Before the first Load the list holds at most
    // fallbacks, which must not be erased; the main face is then put ahead of them.
    if (loaded_) {
        faces_.erase(faces_.begin());
    }
    faces_.insert(faces_.begin(), std::move(face));
    loaded_ = true;
    // Baked glyphs may belong to the replaced font, so all of them go, with their pages. Page
    // numbers in a TextLayout made earlier lose their meaning here.
    pages_.clear();
    pageViews_.clear();
    glyphs_.clear();
    std::u32string common;
    // Printable ASCII and the upper half of Latin-1, leaving out the control codes from 127 to
    // 159. Other characters are baked when a Layout first uses them.
    for (char32_t c = 32; c < 127; ++c) {
        common.push_back(c);
    }
    for (char32_t c = 160; c < 256; ++c) {
        common.push_back(c);
    }
    common.append(std::begin(kSymbols), std::end(kSymbols));
    Bake(common);
    return true;
}

bool FontAtlas::LoadFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    return Load(std::move(data), error);
}

std::unique_ptr<FontAtlas::Face> FontAtlas::MakeFace(std::vector<unsigned char> fontData,
                                                     std::string& error) {
    auto face = std::make_unique<Face>();
    face->data = std::move(fontData);
    // An empty buffer is turned away before stb reads from it. Index 0 takes the first font of a
    // collection.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0) {
        error = "not a TrueType or OpenType font";
        return nullptr;
    }
    // Maps the em square, not the ascent to descent span, to kBakeSize. BakeOnPage has to use the
    // same mapping (STBTT_POINT_SIZE), or advances and kerning would not match the glyph images.
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeSize);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    // The typographic metrics of the OS/2 table are preferred; a font without that table falls
    // back to its general ones.
    if (stbtt_GetFontVMetricsOS2(&face->info, &ascent, &descent, &gap) == 0) {
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    }
    face->ascent = static_cast<float>(ascent) * face->scale;
    // stb reports the descent as negative, below the baseline. It is stored as a positive distance
    // so that LineHeight can add it up.
    face->descent = static_cast<float>(-descent) * face->scale;
    face->lineGap = static_cast<float>(gap) * face->scale;
    return face;
}

bool FontAtlas::AddFallback(std::vector<unsigned char> fontData, std::string& error) {
    auto face = MakeFace(std::move(fontData), error);
    if (!face) {
        return false;
    }
    // Faces are searched from the front, so a fallback serves characters that no earlier face has.
    // It does not set loaded_: without a main face the atlas still measures and draws nothing.
    faces_.push_back(std::move(face));
    return true;
}

// Glyph index 0 is a font's missing-glyph shape, so it counts as not found. When no face has the
// character the answer is the first face, whose missing-glyph shape is then drawn.
std::size_t FontAtlas::FaceIndexFor(char32_t codepoint) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (stbtt_FindGlyphIndex(&faces_[i]->info, static_cast<int>(codepoint)) != 0) {
            return i;
        }
    }
    return 0;
}

const FontAtlas::Face& FontAtlas::FaceFor(char32_t codepoint) const {
    return *faces_[FaceIndexFor(codepoint)];
}

// Asks the faces directly, because FaceIndexFor answers 0 both for a match in the first face and
// for no match.
bool FontAtlas::HasGlyph(char32_t codepoint) const {
    return std::any_of(faces_.begin(), faces_.end(), [&](const auto& face) {
        return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) != 0;
    });
}

// Metrics scale linearly from the baked size: an ascent of 40 texels is 20 at half of kBakeSize.
// The line metrics come from the main face, so a line's height does not depend on which fallbacks
// it uses.
float FontAtlas::Ascent(float size) const {
    return !loaded_ ? 0.0f : faces_.front()->ascent * size / kBakeSize;
}

float FontAtlas::Descent(float size) const {
    return !loaded_ ? 0.0f : faces_.front()->descent * size / kBakeSize;
}

float FontAtlas::LineHeight(float size) const {
    if (!loaded_) {
        return 0.0f;
    }
    const Face& face = *faces_.front();
    return (face.ascent + face.descent + face.lineGap) * size / kBakeSize;
}

// Reads the font, not the baked glyphs, so text can be measured before it is baked.
float FontAtlas::Advance(char32_t codepoint, float size) const {
    if (!loaded_ || !IsDrawable(codepoint)) {
        return 0.0f;
    }
    const Face& face = FaceFor(codepoint);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * face.scale * size / kBakeSize;
}

float FontAtlas::Kerning(char32_t left, char32_t right, float size) const {
    if (!loaded_) {
        return 0.0f;
    }
    const std::size_t face = FaceIndexFor(left);
    // Kerning is defined between glyphs of one font, so a pair split over two faces gets none.
    if (face != FaceIndexFor(right)) {
        return 0.0f;
    }
    const int kern = stbtt_GetCodepointKernAdvance(&faces_[face]->info, static_cast<int>(left),
                                                   static_cast<int>(right));
    return static_cast<float>(kern) * faces_[face]->scale * size / kBakeSize;
}

int FontAtlas::AddPage() {
    auto page = std::make_unique<Page>();
    FontAtlasPage& view = page->view;
    view.width = kPageSize;
    view.height = kPageSize;
    view.coverage.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    // The packer works below the opaque rows and leaves a margin at the right and the bottom;
    // stb puts the padding at the left and the top of every glyph.
    unsigned char* origin = view.coverage.data() + static_cast<std::size_t>(kPageSize) * kWhiteRows;
    // The packer sees a smaller area, but its stride stays the full page width so that rows land
    // correctly in the page. If it cannot start, the page stays unusable and BakeOnPage reports
    // its glyphs as left over.
    page->packing =
        stbtt_PackBegin(&page->pack, origin, kPageSize - kPadding,
                        kPageSize - kWhiteRows - kPadding, kPageSize, kPadding, nullptr) != 0;
    // This pointer outlives the move on the next line, which moves the owner and not the page.
    pageViews_.push_back(&page->view);
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

// `codepoints` is both input and output: on return it holds those that did not fit, and the result
// is true when none are left. Everything that did fit is already in glyphs_.
bool FontAtlas::BakeOnPage(std::size_t faceIndex, std::vector<int>& codepoints, int pageIndex) {
    Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
    if (!page.packing || codepoints.empty()) {
        return codepoints.empty();
    }
    const Face& face = *faces_[faceIndex];
    std::vector<stbtt_packedchar> packed(codepoints.size());
    for (auto& entry : packed) {
        entry.xadvance = -1.0f;  // stays so for a glyph that did not fit
    }
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    // The return value is not needed, since each entry shows by its xadvance whether its glyph was
    // placed.
    stbtt_PackFontRanges(&page.pack, face.data.data(), 0, &range, 1);
    std::vector<int> leftOver;
    FontAtlasPage& view = page.view;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        if (p.xadvance < 0.0f) {
            leftOver.push_back(codepoints[i]);
            continue;
        }
        Glyph glyph;
        glyph.advance = p.xadvance;
        // A glyph without ink, such as a space, skips this block: it gets no place on a page and
        // just moves the pen.
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            glyph.page = pageIndex;
            glyph.x0 = p.x0;
            glyph.x1 = p.x1;
            // The packer counts rows from below the opaque ones, so they are added back to get
            // page coordinates. Columns need no shift.
            glyph.y0 = p.y0 + kWhiteRows;
            glyph.y1 = p.y1 + kWhiteRows;
            glyph.xoff = p.xoff;
            glyph.yoff = p.yoff;
            glyph.xoff2 = p.xoff2;
            glyph.yoff2 = p.yoff2;
            // Turns smooth edges into hard ones: at a threshold of 128, a texel of 127 becomes 0
            // and one of 128 becomes 255. It has to come before Grow, which copies the coverage
            // into the patch. A threshold of 0 or less keeps the smooth edges.
            if (alphaThreshold_ > 0) {
                for (int y = glyph.y0; y < glyph.y1; ++y) {
                    for (int x = glyph.x0; x < glyph.x1; ++x) {
                        std::uint8_t& texel =
                            view.coverage[static_cast<std::size_t>(y) * view.width + x];
                        texel = texel >= alphaThreshold_ ? 255 : 0;
                    }
                }
            }
            Grow(view, glyph);
        }
        glyphs_[static_cast<char32_t>(codepoints[i])] = glyph;
    }
    const bool all = leftOver.empty();
    codepoints = std::move(leftOver);
    return all;
}

// Characters are grouped by face because each packing call takes one font. Those already in
// glyphs_ are skipped, and `seen` drops repeats within this call, which would otherwise be packed
// twice.
void FontAtlas::Bake(const std::u32string& codepoints) {
    if (!loaded_) {
        return;
    }
    std::vector<std::vector<int>> perFace(faces_.size());
    std::set<char32_t> seen;
    for (const char32_t c : codepoints) {
        if (IsDrawable(c) && !glyphs_.contains(c) && seen.insert(c).second) {
            perFace[FaceIndexFor(c)].push_back(static_cast<int>(c));
        }
    }
    for (std::size_t face = 0; face < perFace.size(); ++face) {
        std::vector<int>& pending = perFace[face];
        if (pending.empty()) {
            continue;
        }
        if (pages_.empty()) {
            AddPage();
        }
        // Only the newest page is tried, and gaps on earlier pages are not revisited. `pending`
        // comes back holding just what is still to be placed.
        if (BakeOnPage(face, pending, static_cast<int>(pages_.size()) - 1)) {
            continue;
        }
        // The last page is full: the rest goes on a new one; a glyph too large even for an
        // empty page is drawn as nothing.
        if (!BakeOnPage(face, pending, AddPage())) {
            for (const int c : pending) {
                // The empty entry marks the character as dealt with. Without it, each Layout that
                // uses the character would try again and add another page.
                glyphs_[static_cast<char32_t>(c)] = Glyph{};
            }
        }
    }
}

// The centre of texel (1, 1), inside the rows that FirstTexture fills with 255, so a solid shape
// can be drawn from the same texture as the text. This needs kWhiteRows to be at least 2.
glm::vec2 FontAtlas::whiteUv() const {
    return {1.5f / static_cast<float>(kPageSize), 1.5f / static_cast<float>(kPageSize)};
}

// Records the patch of texture around a new glyph. Red, green and blue hold its coverage spread by
// 1, 2 and 3 texels, and alpha holds the coverage itself, so an outline can be drawn without
// sampling the neighbours. The glyph must already be in `page.coverage`.
void FontAtlas::Grow(FontAtlasPage& page, const Glyph& glyph) {
    constexpr int reach = kMaxOutlineTexels;
    static_assert(reach == 3, "one colour channel for each grown coverage");
    // Outside the page the coverage counts as 0, so discs that reach over an edge need no special
    // case.
    auto coverageAt = [&](int x, int y) -> std::uint8_t {
        if (x < 0 || y < 0 || x >= page.width || y >= page.height) {
            return 0;
        }
        return page.coverage[static_cast<std::size_t>(y) * page.width + x];
    };
    FontAtlasPatch& patch = page.patches.emplace_back();
    PixelRect& rect = patch.rect;
    // The patch reaches 3 texels beyond the glyph and its discs look 3 further. Those 6 stay below
    // the kPadding of 7, so no neighbour's coverage is read.
    rect.x = std::max(glyph.x0 - reach, 0);
    rect.y = std::max(glyph.y0 - reach, 0);
    rect.width = std::min(glyph.x1 + reach, page.width) - rect.x;
    rect.height = std::min(glyph.y1 + reach, page.height) - rect.y;
    patch.rgba.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            // Over discs of radius r: the offsets with dx² + dy² <= r² + r.
            std::uint8_t grown[reach] = {};
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const std::uint8_t value = coverageAt(x + dx, y + dy);
                    for (int r = 1; r <= reach; ++r) {
                        // Radius 1 takes sums up to 2, which includes the diagonal (1, 1). Radius
                        // 2 takes up to 6, so (2, 1) with 5 is in and (2, 2) with 8 is out. Radius
                        // 3 takes up to 12, so (3, 1) with 10 is in and (3, 2) with 13 is out.
                        if (dx * dx + dy * dy <= r * r + r) {
                            grown[r - 1] = std::max(grown[r - 1], value);
                        }
                    }
                }
            }
            std::uint8_t* texel =
                &patch.rgba[(static_cast<std::size_t>(y - rect.y) * rect.width + x - rect.x) * 4];
            texel[0] = grown[0];
            texel[1] = grown[1];
            texel[2] = grown[2];
            texel[3] = coverageAt(x, y);
        }
    }
}

// Builds the whole RGBA image from the patches still held, so it has to run before MarkUploaded
// clears them. After that the patches cover just the glyphs baked since.
std::vector<std::uint8_t> FontAtlas::FirstTexture(const FontAtlasPage& page) {
    const std::size_t row = static_cast<std::size_t>(page.width) * 4;
    std::vector<std::uint8_t> rgba(row * page.height, 0);
    // The opaque rows exist in the texture alone; in the page's coverage they stay 0.
    std::fill_n(rgba.begin(), row * kWhiteRows, 255);
    // In patch order: where two glyphs' outlines meet, the later patch saw both.
    for (const FontAtlasPatch& patch : page.patches) {
        const PixelRect& rect = patch.rect;
        const std::size_t patchRow = static_cast<std::size_t>(rect.width) * 4;
        for (int y = 0; y < rect.height; ++y) {
            std::copy_n(
                patch.rgba.begin() + static_cast<std::ptrdiff_t>(y * patchRow), patchRow,
                rgba.begin() + static_cast<std::ptrdiff_t>((rect.y + y) * row + rect.x * 4));
        }
    }
    return rgba;
}

// Drops the patches but keeps the coverage, which later glyphs on this page are still drawn into
// and grown from.
void FontAtlas::MarkUploaded(FontAtlasPage& page) {
    page.patches.clear();
    page.patches.shrink_to_fit();
    page.uploaded = true;
}

// Adds kerning before each character but the first, then its advance, in the order in which Layout
// moves its pen. Alignment and wrapping rely on the two agreeing.
float FontAtlas::LineWidth(const std::u32string& line, float size) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            width += Kerning(line[i - 1], line[i], size);
        }
        width += Advance(line[i], size);
    }
    return width;
}

namespace {

// Chinese and Japanese characters (ideographs, kana, their punctuation and full-width forms),
// between which a line may break without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that never starts a line (closing marks) or never ends one (opening marks).
bool NeverStartsALine(char32_t c) {
    return std::u32string_view(U"，。、；：？！）」』】〕〉》…％,.;:?!)%").find(c) !=
           std::u32string_view::npos;
}
bool NeverEndsALine(char32_t c) {
    return std::u32string_view(U"（「『【〔〈《(").find(c) != std::u32string_view::npos;
}

}  // namespace

bool CanBreakBetween(char32_t before, char32_t after) {
    if (before == U' ' || after == U' ') {
        return false;  // spaces break on their own
    }
    // One Chinese or Japanese neighbour is enough, so a Latin word may be parted from an ideograph
    // beside it, while two Latin letters stay together.
    return (IsCjk(before) || IsCjk(after)) && !NeverStartsALine(after) && !NeverEndsALine(before);
}

namespace {

// Returns at least one line, even for empty text, so callers can subtract 1 from the count. A
// trailing "\n" gives an empty last line, and "\r" is dropped, so "\r\n" breaks once.
std::vector<std::u32string> SplitLines(std::string_view text) {
    std::vector<std::u32string> lines(1);
    for (const char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

}  // namespace

// Measures the text as written, breaking at "\n" and not wrapping.
glm::vec2 FontAtlas::Measure(std::string_view text, float size, float lineSpacing) const {
    if (text.empty() || !loaded_) {
        return glm::vec2(0.0f);
    }
    const std::vector<std::u32string> lines = SplitLines(text);
    float width = 0.0f;
    for (const auto& line : lines) {
        width = std::max(width, LineWidth(line, size));
    }
    const float lineHeight = LineHeight(size);
    // Spacing applies between lines and not after the last: three lines of height 40 at a spacing
    // of 1.5 take 40 + 2 * 60 = 160.
    return {width, lineHeight + static_cast<float>(lines.size() - 1) * lineHeight * lineSpacing};
}

// Removes characters from the end until the line and its "…" fit. Spaces before the mark go too,
// so "ab cd" cut after the space becomes "ab…". If nothing fits, the mark alone is returned, even
// where it is wider than `width`.
std::u32string FontAtlas::Shortened(std::u32string line, float size, float width) const {
    constexpr char32_t kEllipsis = U'\u2026';
    const auto trimSpaces = [&line] {
        while (!line.empty() && line.back() == U' ') {
            line.pop_back();
        }
    };
    trimSpaces();
    while (!line.empty() && LineWidth(line + kEllipsis, size) > width) {
        line.pop_back();
        trimSpaces();
    }
    return line + kEllipsis;
}

// Works in stages that each rewrite `lines`: split, wrap, cut to the box, then place. Wrapping
// comes before cutting because the number of lines that fit is counted on wrapped lines. It is not
// const because it bakes.
TextLayout FontAtlas::Layout(std::string_view text, float size, const Rect& box,
                             TextAlignment alignment, float lineSpacing, bool wrap, bool ellipsis) {
    TextLayout layout;
    if (text.empty() || !loaded_) {
        layout.bounds = Rect{box.x, box.y, 0.0f, 0.0f};
        return layout;
    }
    std::vector<std::u32string> lines = SplitLines(text);
    // The placing loop skips characters without an entry in glyphs_, so every character has to be
    // baked before it.
    for (const auto& line : lines) {
        Bake(line);
    }
    if (wrap) {
        std::vector<std::u32string> wrapped;
        for (const std::u32string& line : lines) {
            std::u32string rest = line;
            // Each pass moves one line out of `rest`. The cut is at least 1 and the next line
            // starts at or after it, so `rest` gets shorter and the loop ends.
            while (LineWidth(rest, size) > box.width) {
                // The last break whose text before it fits; else the first break at all. A
                // break is at a space, or between two characters of which one is Chinese or
                // Japanese (unless punctuation holds them together).
                std::size_t cut = std::u32string::npos;
                for (std::size_t at = 1; at < rest.size(); ++at) {
                    if (rest[at] != U' ' && !CanBreakBetween(rest[at - 1], rest[at])) {
                        continue;
                    }
                    if (cut != std::u32string::npos &&
                        LineWidth(rest.substr(0, at), size) > box.width) {
                        break;
                    }
                    cut = at;
                }
                if (cut == std::u32string::npos) {
                    break;  // one word: it overflows
                }
                // Spaces around the break belong to neither line: these are dropped from the end
                // of this one, where they would shift centred or right-aligned text, and the
                // search below skips those ahead of the next.
                std::size_t end = cut;
                while (end > 0 && rest[end - 1] == U' ') {
                    --end;
                }
                wrapped.push_back(rest.substr(0, end));
                const std::size_t next = rest.find_first_not_of(U' ', cut);
                rest = next == std::u32string::npos ? std::u32string() : rest.substr(next);
            }
            wrapped.push_back(rest);
        }
        lines = std::move(wrapped);
    }
    if (ellipsis) {
        // The text itself may not contain this character, and without a baked glyph the mark would
        // be missing from the drawing.
        Bake(U"\u2026");
        // As many lines as the box is high, one at least.
        const float height = LineHeight(size);
        const float next = height * lineSpacing;
        std::size_t fit = 1;
        // One line, plus as many steps as the remaining height holds: a box of 120 with lines of
        // 40 at spacing 1 gives 1 + 80 / 40 = 3. The small addition keeps a quotient just under a
        // whole number from losing a line, and the test on `next` avoids dividing by zero.
        if (next > 0.0f && box.height > height) {
            fit += static_cast<std::size_t>(std::floor((box.height - height) / next + 1.0e-4f));
        }
        const bool cut = lines.size() > fit;
        if (cut) {
            lines.resize(fit);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // When lines were left out, the last one gets the mark even if it fits, to show that
            // text is missing.
            if ((cut && i + 1 == lines.size()) || LineWidth(lines[i], size) > box.width) {
                lines[i] = Shortened(std::move(lines[i]), size, box.width);
            }
        }
    }
    // Relies on TextAlignment listing its values row by row in threes: MiddleRight is 5, so column
    // 2 and row 1. Reordering the enum would break this.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float lineHeight = LineHeight(size);
    const float step = lineHeight * lineSpacing;
    const float blockHeight = lineHeight + static_cast<float>(lines.size() - 1) * step;
    // The row takes none, half or all of the free height. If the block is taller than the box that
    // height is negative: upper text then runs over at the bottom, and middle text equally at both
    // ends.
    const float top = box.y + (box.height - blockHeight) * 0.5f * static_cast<float>(row);
    const float ascent = Ascent(size);
    // Layout units per atlas texel, which scales the baked offsets and advances to `size`.
    const float texel = size / kBakeSize;
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const float width = LineWidth(line, size);
        const float x = box.x + (box.width - width) * 0.5f * static_cast<float>(column);
        const float lineTop = top + static_cast<float>(i) * step;
        layout.lines.push_back(Rect{x, lineTop, width, lineHeight});
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x + width : std::max(right, x + width);
        const float baseline = lineTop + ascent;
        float pen = x;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char32_t c = line[k];
            if (k > 0) {
                pen += Kerning(line[k - 1], c, size);
            }
            const auto found = glyphs_.find(c);
            if (found == glyphs_.end()) {
                continue;  // not drawable
            }
            const Glyph& glyph = found->second;
            // A glyph without a page adds no quad, but the pen still moves past it.
            if (glyph.page >= 0) {
                const FontAtlasPage& page = *pageViews_[static_cast<std::size_t>(glyph.page)];
                PlacedGlyph placed;
                // The baked offsets are relative to the pen and the baseline with y down, so a
                // glyph standing on the baseline has a negative yoff.
                placed.quad =
                    Rect{pen + glyph.xoff * texel, baseline + glyph.yoff * texel,
                         (glyph.xoff2 - glyph.xoff) * texel, (glyph.yoff2 - glyph.yoff) * texel};
                placed.uvMin = {static_cast<float>(glyph.x0) / static_cast<float>(page.width),
                                static_cast<float>(glyph.y0) / static_cast<float>(page.height)};
                placed.uvMax = {static_cast<float>(glyph.x1) / static_cast<float>(page.width),
                                static_cast<float>(glyph.y1) / static_cast<float>(page.height)};
                placed.page = glyph.page;
                placed.codepoint = c;
                layout.glyphs.push_back(placed);
            }
            pen += glyph.advance * texel;
        }
    }
    // Encloses the line boxes, not the ink, so it may reach outside `box` when the text overflows.
    layout.bounds = Rect{left, top, right - left, blockHeight};
    return layout;
}

}  // namespace engine
