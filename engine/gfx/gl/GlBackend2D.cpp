/*
 * Draws batches of textured, coloured quads straight into the window, in screen pixels with the
 * origin at the top left. Initialize builds the program and records the vertex layout in one
 * vertex array; DrawQuads does nothing until that has succeeded. Each DrawQuads call refills the
 * vertex buffer, extends the index buffer if it is too short, and draws the batches in the order
 * given, so later ones cover earlier ones. The GL state it leaves behind has blending and the
 * scissor off.
 */
#include "engine/gfx/gl/GlBackend2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/gfx/gl/GlProgram.h"

namespace engine::gl {

namespace {

// The locations must match the attribute calls in Initialize. Pixels become clip coordinates with
// y turned over: on an 800 by 600 screen (0, 0) maps to (-1, 1) and (800, 600) to (1, -1). vShape
// is flat because it holds settings for the whole quad.
constexpr std::string_view kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// Texels are sampled nearest; a fragment centre that falls exactly between two texels (a font
// pixel drawn three screen pixels wide) always takes the one to the lower right. vShape.w says
// what the texel means: 0 a picture's colour, -1 a glyph's coverage (alpha), 1 to 3 a glyph's
// coverage grown by that many texels (red, green, blue) for its outline. Rounded corners cut
// the quad with the distance to a rounded box of half size vShape.xy and radius vShape.z.
constexpr std::string_view kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(uTexture, 0));
    vec4 sampled = texture(uTexture, vUv + texel * (1.0 / 256.0));
    int meaning = int(vShape.w);
    vec4 color;
    if (meaning == 0) {
        color = sampled * vColor;
    } else {
        float coverage = meaning < 0 ? sampled.a
                       : meaning == 1 ? sampled.r
                       : meaning == 2 ? sampled.g : sampled.b;
        color = vec4(vColor.rgb, vColor.a * coverage);
    }
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - (vShape.xy - vShape.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (color.a <= 0.0) {
        discard;
    }
    fragColor = color;
}
)";

}  // namespace

GlBackend2D::~GlBackend2D() {
    // Initialize sets program_ only after a successful build and creates the other objects in the
    // same call, so this one test stands for all of them.
    if (program_ != 0) {
        glDeleteProgram(program_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool GlBackend2D::Initialize(std::string& error) {
    const GLuint program = BuildProgram("UI", kVertexShader, kFragmentShader, error);
    if (program == 0) {
        return false;
    }
    program_ = program;
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    auto attribute = [](GLuint index, GLint count, GLenum type, bool normalized,
                        std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex2D, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex2D, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex2D, color));
    attribute(3, 2, GL_FLOAT, false, offsetof(Vertex2D, local));
    attribute(4, 4, GL_FLOAT, false, offsetof(Vertex2D, shape));
    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound; DrawQuads then gets it back by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    return true;
}

TextureHandle GlBackend2D::CreateTexture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps. Only level 0 exists here, so without this
    // line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GlBackend2D::UpdateTexture(TextureHandle texture, const PixelRect& rect, const void* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rectangle must lie inside the texture, and rgba holds just its own rows, four bytes a
    // pixel, not rows of the whole texture's width.
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
}

void GlBackend2D::DeleteTexture(TextureHandle texture) {
    if (texture != 0) {
        const GLuint id = texture;
        glDeleteTextures(1, &id);
    }
}

void GlBackend2D::DrawQuads(int screenWidth, int screenHeight,
                            const std::vector<Vertex2D>& vertices,
                            const std::vector<Batch2D>& batches) {
    if (batches.empty() || program_ == 0) {
        return;
    }
    const int quads = static_cast<int>(vertices.size() / 4);
    glBindVertexArray(vao_);
    // Index data depends only on a quad's number, so it is rebuilt just when more quads arrive
    // than ever before. Doubling keeps that rare: from room for 100, a need of 120 makes 200 and a
    // need of 300 makes 300.
    if (quads > indexCapacityQuads_) {
        indexCapacityQuads_ = std::max(quads, indexCapacityQuads_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(indexCapacityQuads_) * 6);
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexCapacityQuads_); ++q) {
            // Two triangles share the corners 0 and 2; quad 2 gets the indices 8, 9, 10, 8, 10,
            // 11.
            for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(q * 4 + corner);
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
                 vertices.data(), GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that an opaque target stays opaque: drawing alpha
    // 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch2D& batch : batches) {
        if (batch.clip) {
            // On a 600 pixel high screen a clip at y 100 with height 50 starts at GL row 450.
            glEnable(GL_SCISSOR_TEST);
            // GL counts rows from the bottom.
            glScissor(batch.clip->x, screenHeight - batch.clip->y - batch.clip->height,
                      batch.clip->width, batch.clip->height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstQuad) * 6 *
                                               sizeof(std::uint32_t)));
    }
    // A scissor left on would also cut later clears and draws by other code.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::gl
