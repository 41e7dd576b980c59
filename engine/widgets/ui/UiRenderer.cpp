/*
 * Turns the widgets' draw list into textured, coloured quads and hands them to a 2D backend in as
 * few batches as the painting order allows. Draw collects images and labels into shared vertex and
 * batch lists, and quads in a row with the same texture and clip share a batch. Laying out a label
 * can bake new glyphs, so font pages are uploaded after the whole list is walked and before Flush
 * submits the batches. Plain rectangles borrow the opaque rows of a font page, which lets them
 * share a batch with text. Fonts and pictures load on first use and stay cached, and Draw does
 * nothing until Initialize has succeeded.
 */
#include "engine/widgets/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/UiLayout.h"

namespace engine {

namespace {

// Nothing when the file cannot be opened. An empty file still gives a vector, of no bytes, so it
// counts as read here and is left for the font loader to judge.
std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 10 and one starting at 10 give false.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Adding a half before the cut to an integer rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 =
// 128, and 1.0 becomes 255.5, cut to 255. Clamping first keeps brighter colours from wrapping
// round.
glm::u8vec4 ToBytes(const glm::vec4& color) {
    const glm::vec4 clamped = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(clamped);
}

// Whole pixels: those whose centres lie inside the rectangle.
Rect WholePixels(const Rect& rect) {
    const float x0 = std::round(rect.x);
    const float y0 = std::round(rect.y);
    // The far edge is rounded rather than the width, so two rectangles that meet still meet
    // afterwards. With x 10.4 and width 5.3 the edges 10.4 and 15.7 become 10 and 16, a width of
    // 6, where rounding the width alone would give 5.
    return Rect{x0, y0, std::max(0.0f, std::round(rect.x + rect.width) - x0),
                std::max(0.0f, std::round(rect.y + rect.height) - y0)};
}

// The enabled game camera of greatest depth, or nullptr when there is none. Because of the >=, the
// later of two cameras with equal depth wins.
Camera* ProjectingCamera(const Runtime& runtime) {
    Camera* best = nullptr;
    for (Camera* camera : runtime.All<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->cameraType == CameraType::Game &&
            (best == nullptr || camera->depth >= best->depth)) {
            best = camera;
        }
    }
    return best;
}

}  // namespace

UiRenderer::UiRenderer(Backend2D& backend) : backend_(backend), textures_(backend) {}

// The backend is only borrowed, and textures are deleted through it here, so it has to outlive
// this renderer.
UiRenderer::~UiRenderer() {
    ReleaseFonts();
    textures_.Clear();
    backend_.DeleteTexture(whiteTexture_);
}

bool UiRenderer::Initialize(std::string& error) {
    if (!backend_.Initialize(error)) {
        return false;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // The plain texture for frames in which no font page exists yet; see PlainTexture.
    whiteTexture_ = backend_.CreateTexture(1, 1, white);
    initialized_ = true;
    return true;
}

// Forgets loaded fonts and failed ones alike, so a font that was missing is looked for again at
// its next use. The white coordinates are keyed by page texture and have to go with the pages, or
// PlainTexture would hand out deleted handles.
void UiRenderer::ReleaseFonts() {
    for (auto& [path, font] : fonts_) {
        for (const TextureHandle page : font.pages) {
            backend_.DeleteTexture(page);
        }
    }
    fonts_.clear();
    whiteUvs_.clear();
}

void UiRenderer::SetFallbackFonts(std::vector<std::string> resourcePaths) {
    fallbackFonts_ = std::move(resourcePaths);
    ReleaseFonts();  // rebaked with the new fallbacks when next used
}

// The atlas stays owned by its entry in fonts_, so the pointer holds only until ReleaseFonts.
FontAtlas* UiRenderer::Font(const Resources& resources, Log& log, std::string_view resourcePath) {
    if (const auto found = fonts_.find(resourcePath); found != fonts_.end()) {
        return found->second.atlas.get();
    }
    // The entry is made before anything can fail. If loading stops below, its null atlas remains,
    // and later calls return it at the top without searching the disk or logging the error again
    // on each frame.
    FontEntry& entry = fonts_[std::string(resourcePath)];
    const auto file = FindAssetFile(resources, resourcePath, {".ttf", ".otf"});
    const auto bytes = file ? ReadBytes(*file) : std::nullopt;
    if (!bytes) {
        log.Error("UI: missing font \"" + std::string(resourcePath) + "\" (" +
                  DescribeMissingAsset(resources, resourcePath, {".ttf", ".otf"}) +
                  "); its text is not drawn");
        return nullptr;
    }
    auto atlas = std::make_unique<FontAtlas>();
    std::string why;
    for (const std::string& fallback : fallbackFonts_) {
        // A font gains nothing from being its own fallback.
        if (fallback == resourcePath) {
            continue;
        }
        const auto fallbackFile = FindAssetFile(resources, fallback, {".ttf", ".otf"});
        const auto fallbackBytes = fallbackFile ? ReadBytes(*fallbackFile) : std::nullopt;
        if (!fallbackBytes) {
            log.Error("UI: missing fallback font \"" + fallback + "\" (" +
                      DescribeMissingAsset(resources, fallback, {".ttf", ".otf"}) + ")");
            // A bad fallback costs only its own characters, so loading goes on with the others.
            continue;
        }
        // Added before the main font loads, so its common characters bake with the fallbacks.
        if (!atlas->AddFallback(*fallbackBytes, why)) {
            log.Error("UI: cannot read the fallback font \"" + fallback + "\": " + why);
        }
    }
    if (!atlas->Load(*bytes, why)) {
        log.Error("UI: cannot read the font \"" + std::string(resourcePath) + "\" (" +
                  file->string() + "): " + why + "; its text is not drawn");
        return nullptr;
    }
    // The atlas reaches the entry only once Load has succeeded, so an entry holds either a usable
    // atlas or none.
    entry.atlas = std::move(atlas);
    return entry.atlas.get();
}

// The backend texture for an atlas page, made when a glyph on that page is first drawn. Pages may
// be asked for out of order: wanting page 2 first leaves 0 and 1 with handle 0, which means not
// created yet.
TextureHandle UiRenderer::PageTexture(FontEntry& font, int page) {
    const auto index = static_cast<std::size_t>(page);
    if (font.pages.size() <= index) {
        font.pages.resize(index + 1, 0);
    }
    if (font.pages[index] == 0) {
        const FontAtlasPage& source = *font.atlas->pages()[index];
        // Created without texels. UploadFontPages fills it later in the same frame, before the
        // batches that use it are drawn.
        font.pages[index] = backend_.CreateTexture(source.width, source.height, nullptr);
        // From here on the page also serves plain rectangles.
        whiteUvs_[font.pages[index]] = font.atlas->whiteUv();
    }
    return font.pages[index];
}

// Picks a texture with an opaque white texel and sets `uv` to it. The last batch's font page comes
// first, since staying on it can avoid a new batch; then any known page; then the 1 by 1 white
// texture, sampled at its centre.
TextureHandle UiRenderer::PlainTexture(glm::vec2& uv) {
    if (!batches_.empty()) {
        if (const auto found = whiteUvs_.find(batches_.back().texture); found != whiteUvs_.end()) {
            uv = found->second;
            return found->first;
        }
    }
    if (!whiteUvs_.empty()) {
        uv = whiteUvs_.begin()->second;
        return whiteUvs_.begin()->first;
    }
    uv = glm::vec2(0.5f);
    return whiteTexture_;
}

// Appends four vertices, and a new batch when the texture or clip differs from the last one's.
// Only the last batch is compared: joining an earlier one would paint this quad beneath whatever
// came between.
void UiRenderer::AddQuad(TextureHandle texture, const std::optional<Rect>& clip, const Quad& quad) {
    const Rect screen{0.0f, 0.0f, screen_.x, screen_.y};
    // Quads that would show nothing are dropped before they can split a batch.
    if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f || quad.color.a <= 0.0f ||
        !Overlaps(quad.rect, clip ? *clip : screen)) {
        return;
    }
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip) {
        Batch& batch = batches_.emplace_back();
        batch.texture = texture;
        batch.clip = clip;
        // Taken before this quad's vertices are added: 12 vertices so far make it quad 3.
        batch.firstQuad = static_cast<int>(vertices_.size() / 4);
    }
    ++batches_.back().quadCount;
    const glm::vec2 half(quad.rect.width * 0.5f, quad.rect.height * 0.5f);
    // A radius beyond half the shorter side is cut to it, so a 40 by 10 quad asking for 8 gets 5.
    const float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(half.x, half.y));
    // The same on all four vertices, while the position relative to the centre runs from -half to
    // half across the quad. The corners follow clockwise from the top left.
    const glm::vec4 shape(half, radius, static_cast<float>(quad.sample));
    const glm::u8vec4 color = ToBytes(quad.color);
    const glm::vec2 lo = quad.rect.min();
    const glm::vec2 hi = quad.rect.max();
    vertices_.push_back({lo, quad.uvMin, color, -half, shape});
    vertices_.push_back(
        {{hi.x, lo.y}, {quad.uvMax.x, quad.uvMin.y}, color, {half.x, -half.y}, shape});
    vertices_.push_back({hi, quad.uvMax, color, half, shape});
    vertices_.push_back(
        {{lo.x, hi.y}, {quad.uvMin.x, quad.uvMax.y}, color, {-half.x, half.y}, shape});
}

void UiRenderer::Draw(Runtime& runtime, int screenWidth, int screenHeight) {
    // Reset before the early return, so a skipped frame reports zeros rather than the last frame's
    // numbers.
    stats_ = {};
    if (!initialized_ || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    screen_ = glm::vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    vertices_.clear();
    batches_.clear();

    // Canvases nobody fitted to this screen get the whole of it (the game session fits them,
    // with the safe area, before every frame).
    const auto canvasList = runtime.All<Canvas>();
    const bool unfitted = std::any_of(canvasList.begin(), canvasList.end(), [&](Canvas* c) {
        return c->isActiveAndEnabled() && c->screenSize() != screen_;
    });
    if (unfitted) {
        UiLayout::UpdateCanvases(runtime, screen_, Rect{0.0f, 0.0f, screen_.x, screen_.y},
                                 ProjectingCamera(runtime));
    }
    std::set<const Canvas*> canvases;
    for (const UiDrawItem& item : UiLayout::DrawList(runtime)) {
        // Counts canvases with at least one item in the draw list, even if its quads are later
        // dropped as out of view.
        canvases.insert(item.canvas);
        const std::optional<Rect> clip =
            item.clipped ? std::optional<Rect>(WholePixels(item.clipRect)) : std::nullopt;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, *item.canvas, item.screenRect, clip, runtime);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(item.graphic)) {
            DrawLabel(*label, *item.canvas, item.screenRect, clip, runtime);
        }
    }
    stats_.canvases = static_cast<int>(canvases.size());
    UploadFontPages();
    Flush(screenWidth, screenHeight);
}

void UiRenderer::DrawImage(const Image& image, const Canvas& canvas, const Rect& area,
                           const std::optional<Rect>& clip, Runtime& runtime) {
    Quad quad;
    quad.rect = area;
    quad.color = image.drawColor();
    quad.cornerRadius = image.cornerRadius * canvas.scaleFactor();
    // No picture named and a picture that cannot be had both give nullptr, and both are drawn as a
    // plain rectangle in the image's colour.
    const UiTexture* picture =
        image.picture().empty()
            ? nullptr
            : textures_.Get(runtime.resources(), runtime.log(), image.picture());
    TextureHandle texture = 0;
    if (picture != nullptr) {
        texture = picture->id;
        quad.uvMin = glm::vec2(0.0f);
        quad.uvMax = glm::vec2(1.0f);
        if (image.preserveAspect && picture->width > 0 && picture->height > 0) {
            const float aspect =
                static_cast<float>(picture->width) / static_cast<float>(picture->height);
            // The largest size of the picture's shape that fits, centred in the area. A 32 by 32
            // picture in a 200 by 100 area has aspect 1, so its width is min(200, 100) = 100, its
            // height 100, and it starts 50 pixels in.
            const float width = std::min(area.width, area.height * aspect);
            const float height = width / aspect;
            quad.rect = Rect{area.x + (area.width - width) * 0.5f,
                             area.y + (area.height - height) * 0.5f, width, height};
        }
    } else {
        glm::vec2 uv;
        texture = PlainTexture(uv);
        // Both corners on one texel, so the whole quad samples the same white.
        quad.uvMin = quad.uvMax = uv;
    }
    AddQuad(texture, clip, quad);
}

void UiRenderer::DrawLabel(const TextLabel& label, const Canvas& canvas, const Rect& area,
                           const std::optional<Rect>& clip, Runtime& runtime) {
    const glm::vec4 color = label.drawColor();
    if (label.text().empty() || label.fontSize <= 0.0f || color.a <= 0.0f) {
        return;
    }
    FontAtlas* atlas = Font(runtime.resources(), runtime.log(), label.font);
    if (atlas == nullptr) {
        return;
    }
    // Font returned an atlas, so the entry exists and the lookup cannot miss.
    FontEntry& font = fonts_.find(label.font)->second;
    const float scale = canvas.scaleFactor();
    const float size = label.fontSize * scale;
    const TextLayout layout = atlas->Layout(label.text(), size, area, label.alignment,
                                            label.lineSpacing, label.wordWrap, label.ellipsis);
    const float texel = size / FontAtlas::kBakeSize;  // screen pixels per atlas texel

    // Glyph quads on whole pixels, so every glyph samples its texels alike.
    std::vector<Quad> glyphs;
    // Runs parallel to `glyphs`: pages[i] is the texture of glyphs[i] in all three passes below.
    std::vector<TextureHandle> pages;
    for (const PlacedGlyph& placed : layout.glyphs) {
        Quad quad;
        const float x = std::round(placed.quad.x);
        const float y = std::round(placed.quad.y);
        // At least one pixel each way, so thin glyphs do not vanish at small sizes.
        quad.rect = Rect{x, y, std::max(1.0f, std::round(placed.quad.width)),
                         std::max(1.0f, std::round(placed.quad.height))};
        quad.uvMin = placed.uvMin;
        quad.uvMax = placed.uvMax;
        quad.sample = kSampleCoverage;
        glyphs.push_back(quad);
        pages.push_back(PageTexture(font, placed.page));
    }
    int dilation = 0;
    if (label.outlineWidth > 0.0f && label.outlineColor.a > 0.0f) {
        // The outline's width in atlas texels. At font size 16 and scale 1 a texel is 0.5 pixels,
        // so a width of 1 gives 2 texels. The clamp keeps a thin outline visible at 1 and stops at
        // the widest growth the page holds.
        dilation = std::clamp(static_cast<int>(std::lround(label.outlineWidth * scale / texel)), 1,
                              FontAtlas::kMaxOutlineTexels);
    }
    // The quad grown by `reach` texels on every side, showing the coverage grown as much.
    auto grown = [&](const Quad& glyph, int reach) {
        Quad quad = glyph;
        const glm::vec2 texels = (glyph.uvMax - glyph.uvMin) *
                                 static_cast<float>(FontAtlas::kPageSize);  // texels across
        // Measured from the rounded quad, not from `texel`, so the added border has the same scale
        // as the glyph inside it. A glyph 20 texels wide on 40 pixels has 2 pixels per texel; a
        // reach of 2 adds 4 pixels on each side and 2/1024 to the coordinates.
        const glm::vec2 pixelsPerTexel(glyph.rect.width / std::max(texels.x, 1.0f),
                                       glyph.rect.height / std::max(texels.y, 1.0f));
        const glm::vec2 grow = pixelsPerTexel * static_cast<float>(reach);
        const glm::vec2 uvGrow(static_cast<float>(reach) / FontAtlas::kPageSize);
        quad.rect = Rect{glyph.rect.x - grow.x, glyph.rect.y - grow.y,
                         glyph.rect.width + 2.0f * grow.x, glyph.rect.height + 2.0f * grow.y};
        quad.uvMin -= uvGrow;
        quad.uvMax += uvGrow;
        quad.sample = reach;
        return quad;
    };
    // Rounded so the shadow stays on whole pixels like its glyphs. A shift that rounds to zero
    // draws no shadow, as it would lie right under the text.
    const glm::vec2 shadowShift = glm::round(label.shadowOffset * scale);
    if (shadowShift != glm::vec2(0.0f) && label.shadowColor.a > 0.0f) {
        // Shadows, outlines and fills go in separate passes over the whole label, so one glyph's
        // outline or shadow cannot cover its neighbour's fill.
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            Quad shadow = dilation > 0 ? grown(glyphs[i], dilation) : glyphs[i];
            shadow.rect.x += shadowShift.x;
            shadow.rect.y += shadowShift.y;
            // The label's own alpha scales the shadow's, so both fade together: 0.5 on a label at
            // 0.5 gives 0.25. Outlines do the same.
            shadow.color = label.shadowColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
            AddQuad(pages[i], clip, shadow);
        }
    }
    if (dilation > 0) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            Quad outline = grown(glyphs[i], dilation);
            outline.color = label.outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
            AddQuad(pages[i], clip, outline);
        }
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].color = color;
        AddQuad(pages[i], clip, glyphs[i]);
    }
}

void UiRenderer::UploadFontPages() {
    for (auto& [path, font] : fonts_) {
        if (!font.atlas) {
            continue;
        }
        const auto& pages = font.atlas->pages();
        // The handle list can be shorter than the atlas's page list, as it grows only as far as
        // the highest page drawn.
        for (std::size_t i = 0; i < pages.size() && i < font.pages.size(); ++i) {
            FontAtlasPage& page = *pages[i];
            // A page without a texture keeps its patches until a label draws from it. A page
            // already copied with nothing new costs no upload.
            if (font.pages[i] == 0 || (page.uploaded && page.patches.empty())) {
                continue;
            }
            if (!page.uploaded) {
                const std::vector<std::uint8_t> texture = FontAtlas::FirstTexture(page);
                backend_.UpdateTexture(font.pages[i], PixelRect{0, 0, page.width, page.height},
                                       texture.data());
            } else {
                for (const FontAtlasPatch& patch : page.patches) {
                    backend_.UpdateTexture(font.pages[i], patch.rect, patch.rgba.data());
                }
            }
            // Lets go of the patches just sent; otherwise they would be uploaded again on the next
            // frame.
            FontAtlas::MarkUploaded(page);
        }
    }
}

void UiRenderer::MergePlainBatches() {
    // Plain rectangles drawn before any font page existed (the first frame) move onto the page
    // of the text beside them, so they draw in the same call.
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        Batch& batch = batches_[i];
        if (batch.texture != whiteTexture_) {
            continue;
        }
        const Batch* neighbour = nullptr;
        // The following batch is tried first, then the one before. For the first batch i - 1 wraps
        // round to the largest size_t, which the bounds check rejects.
        for (const std::size_t j : {i + 1, i - 1}) {
            if (j < batches_.size() && batches_[j].clip == batch.clip &&
                whiteUvs_.contains(batches_[j].texture)) {
                neighbour = &batches_[j];
                break;
            }
        }
        if (neighbour == nullptr) {
            continue;
        }
        const glm::vec2 uv = whiteUvs_.at(neighbour->texture);
        // Quads to vertices: first quad 3 with 2 quads covers vertices 12 up to, but not
        // including, 20.
        const auto first = static_cast<std::size_t>(batch.firstQuad) * 4;
        const auto last = first + static_cast<std::size_t>(batch.quadCount) * 4;
        for (std::size_t v = first; v < last; ++v) {
            vertices_[v].uv = uv;
        }
        batch.texture = neighbour->texture;
    }
    std::vector<Batch> merged;
    for (const Batch& batch : batches_) {
        if (!merged.empty() && merged.back().texture == batch.texture &&
            merged.back().clip == batch.clip) {
            // Adding the counts is enough because batches lie in the vertex list one after another
            // without gaps. White, page, white under one clip has by now become three batches of
            // the same page, and ends as one.
            merged.back().quadCount += batch.quadCount;
        } else {
            merged.push_back(batch);
        }
    }
    batches_ = std::move(merged);
}

void UiRenderer::Flush(int screenWidth, int screenHeight) {
    if (batches_.empty()) {
        return;
    }
    // Has to come before the batches are copied for the backend, since it changes their textures,
    // their number and the vertices' coordinates.
    MergePlainBatches();
    stats_.quads = static_cast<int>(vertices_.size() / 4);
    std::vector<Batch2D> batches;
    batches.reserve(batches_.size());
    for (const Batch& batch : batches_) {
        Batch2D& drawn = batches.emplace_back();
        drawn.texture = batch.texture;
        if (batch.clip) {
            // Clips are whole pixels already.
            drawn.clip = PixelRect{static_cast<int>(batch.clip->x), static_cast<int>(batch.clip->y),
                                   static_cast<int>(batch.clip->width),
                                   static_cast<int>(batch.clip->height)};
        }
        drawn.firstQuad = batch.firstQuad;
        drawn.quadCount = batch.quadCount;
    }
    backend_.DrawQuads(screenWidth, screenHeight, vertices_, batches);
    stats_.drawCalls = static_cast<int>(batches.size());
}

}  // namespace engine
