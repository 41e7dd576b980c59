#pragma once

#include <GLES3/gl3.h>

#include "engine/gfx/Backend2D.h"

namespace engine::gl {

// Screen quads with OpenGL ES 3.0: one shader, one vertex buffer refilled per frame and a
// shared index buffer of quads. Needs a current GL context for its whole life.
class GlBackend2D : public Backend2D {
public:
    GlBackend2D() = default;
    ~GlBackend2D() override;
    GlBackend2D(const GlBackend2D&) = delete;
    GlBackend2D& operator=(const GlBackend2D&) = delete;

    bool Initialize(std::string& error) override;
    TextureHandle CreateTexture(int width, int height, const void* rgba) override;
    void UpdateTexture(TextureHandle texture, const PixelRect& rect, const void* rgba) override;
    void DeleteTexture(TextureHandle texture) override;
    void DrawQuads(int screenWidth, int screenHeight, const std::vector<Vertex2D>& vertices,
                   const std::vector<Batch2D>& batches) override;

private:
    GLuint program_ = 0;
    GLint screenUniform_ = -1;
    GLint textureUniform_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    int indexCapacityQuads_ = 0;
};

}  // namespace engine::gl
