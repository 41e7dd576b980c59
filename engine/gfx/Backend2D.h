#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A texture of a 2D backend; 0 is none.
using TextureHandle = std::uint32_t;

// One corner of a screen quad: where it lands, what it samples and how (see Backend2D).
struct Vertex2D {
    glm::vec2 position;  // screen pixels, from the top left
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::vec2 local;  // pixels from the quad's centre
    glm::vec4 shape;  // half width, half height, corner radius, what the texel means
};

// A rectangle of whole screen pixels, from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Consecutive quads drawn with one texture and one clip.
struct Batch2D {
    TextureHandle texture = 0;
    std::optional<PixelRect> clip;
    int firstQuad = 0;
    int quadCount = 0;
};

// Draws screen-space quads over the frame, for the user interface. A quad is four vertices
// (top left, top right, bottom right, bottom left), blended over what is there. The texel it
// samples (nearest) means, by shape.w: 0 a picture's colour, times the vertex colour; -1 a
// glyph's coverage in alpha; 1 to 3 a glyph's coverage grown by that many texels, in red, green
// or blue. A corner radius (shape.z) rounds the quad's corners.
class Backend2D {
public:
    virtual ~Backend2D() = default;

    // Prepares the backend; false with a message when it cannot draw.
    virtual bool Initialize(std::string& error) = 0;
    // A texture of width × height RGBA texels, rows from the top (v = 0); unfilled when `rgba`
    // is null. Nearest filtering, clamped edges.
    virtual TextureHandle CreateTexture(int width, int height, const void* rgba) = 0;
    // Replaces the texels of `rect` with `rgba`, rect.width × rect.height texels, rows from the
    // top.
    virtual void UpdateTexture(TextureHandle texture, const PixelRect& rect, const void* rgba) = 0;
    virtual void DeleteTexture(TextureHandle texture) = 0;
    // Draws `vertices` (four per quad) batch by batch onto the screen of width × height pixels.
    virtual void DrawQuads(int screenWidth, int screenHeight, const std::vector<Vertex2D>& vertices,
                           const std::vector<Batch2D>& batches) = 0;
};

}  // namespace engine
