#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Backend2D.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ui/FontAtlas.h"
#include "engine/widgets/ui/TextureCache.h"

namespace engine {

class Canvas;
class Image;
class Log;
class Resources;
class Runtime;
class TextLabel;

struct UiDrawStats {
    int canvases = 0;
    int quads = 0;
    int drawCalls = 0;
};

// Draws the user interface over the frame through a 2D backend, at the screen's full resolution:
// the graphics of a runtime's canvases in UiLayout's drawing order (the one the pointer is hit
// in), each in its drawing colour (its colour under the state tint of its button or toggle).
//
// An Image is its picture tinted by that colour (letterboxed with preserveAspect), or without a
// picture a plain rectangle of it, with corners rounded by cornerRadius. A TextLabel is its text
// in its font, over its drop shadow and outline. A RectMask clips its descendants (by scissor).
// Every quad goes into one vertex buffer per frame, and consecutive quads that share a texture
// and a clip are one draw call: plain rectangles take the opaque texels of the font pages, so
// panels, buttons and their labels usually draw together.
//
// A font or picture that cannot be found is named in one error line the first time; the label
// is then not drawn and the image is drawn as a plain rectangle, and the frame goes on.
// The backend must outlive it.
class UiRenderer {
public:
    explicit UiRenderer(Backend2D& backend);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Prepares the backend; false with a message when it cannot draw.
    bool Initialize(std::string& error);
    bool initialized() const { return initialized_; }

    // Draws into the window's framebuffer of width × height pixels, over what is there. The
    // canvases are drawn as last fitted by UiLayout::UpdateCanvases; if any was not fitted to
    // this screen size, all are fitted to the whole screen, world-space ones projected through
    // the runtime's game camera of highest depth.
    void Draw(Runtime& runtime, int screenWidth, int screenHeight);

    // Fonts (resource paths) that supply the characters a label's font lacks, in order.
    void SetFallbackFonts(std::vector<std::string> resourcePaths);
    // The font at a resource path, loaded on first use (for measuring text); nullptr when it
    // is missing, named in an error line once.
    FontAtlas* Font(const Resources& resources, Log& log, std::string_view resourcePath);

    const UiDrawStats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }

private:
    using Vertex = Vertex2D;
    struct Batch {
        TextureHandle texture = 0;
        std::optional<Rect> clip;
        int firstQuad = 0;
        int quadCount = 0;
    };
    struct FontEntry {
        std::unique_ptr<FontAtlas> atlas;
        std::vector<TextureHandle> pages;
    };
    struct Quad {
        Rect rect;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        glm::vec4 color{1.0f};
        float cornerRadius = 0.0f;
        int sample = 0;  // 0 colour, kSampleCoverage a glyph, 1 to 3 its grown coverage
    };
    static constexpr int kSampleCoverage = -1;

    void DrawImage(const Image& image, const Canvas& canvas, const Rect& area,
                   const std::optional<Rect>& clip, Runtime& runtime);
    void DrawLabel(const TextLabel& label, const Canvas& canvas, const Rect& area,
                   const std::optional<Rect>& clip, Runtime& runtime);
    void AddQuad(TextureHandle texture, const std::optional<Rect>& clip, const Quad& quad);
    TextureHandle PageTexture(FontEntry& font, int page);
    TextureHandle PlainTexture(glm::vec2& uv);
    void UploadFontPages();
    void MergePlainBatches();
    void Flush(int screenWidth, int screenHeight);
    void ReleaseFonts();

    Backend2D& backend_;
    TextureHandle whiteTexture_ = 0;
    bool initialized_ = false;
    glm::vec2 screen_{0.0f};

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::map<std::string, FontEntry, std::less<>> fonts_;
    std::vector<std::string> fallbackFonts_;
    std::map<TextureHandle, glm::vec2> whiteUvs_;  // font pages: where their opaque texels are
    TextureCache textures_;
    UiDrawStats stats_;
};

}  // namespace engine
