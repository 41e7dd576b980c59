/*
 * Draws a camera's view with OpenGL ES 3.0 into an off-screen image and copies that image to the
 * window. BeginCamera sets up the view and target, the first DrawRenderers call gathers the
 * visible renderers, and each such call picks from them, groups equal mesh and material pairs and
 * draws each group instanced. Blit runs full-screen programs between the camera image and
 * temporary images, EndCamera drops the gathered list, and PresentToScreen shows the result.
 * Initialize must succeed before these calls, since they rely on its programs and buffers. Meshes,
 * instance data and released images are kept between frames and swept or trimmed later.
 */
#include "engine/gfx/gl/GlDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/ViewFrustum.h"
#include "engine/gfx/gl/GlProgram.h"
#include "engine/gfx/gl/GlShaderSources.h"

namespace engine::gl {

namespace {

// These locations must agree with the vertex shaders' inputs. The buffer layouts and the constant
// attributes in DrawDynamic both rely on them.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLuint kModelAttribute = 3;  // four columns: 3 to 6
constexpr GLuint kTintAttribute = 7;
// The plain copy shares programs_ with the named shaders, so no shader may take this name.
constexpr const char* kCopyProgram = "__copy";

// Position, normal and colour of the bound vertex buffer, as Mesh lays them out.
void BindVertexLayout() {
    // The pointers refer to whichever GL_ARRAY_BUFFER is bound at the time of the call and are
    // stored in the bound vertex array. Both must therefore be bound first.
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// A mesh's vertex as the GPU keeps it: the position in floats, the normal in ten bits a
// component and the colour in eight, half the size of the mesh's own (a colour level is the
// finest the picture shows anyway).
struct PackedVertex {
    glm::vec3 position;
    // x sits in bits 0 to 9, y in 10 to 19 and z in 20 to 29; the top two bits stay zero.
    std::uint32_t normal;
    std::uint8_t color[4];
};
// 12 bytes of position, 4 of normal and 4 of colour. Padding would undo the saving in memory, so a
// change to the fields has to be made on purpose here too.
static_assert(sizeof(PackedVertex) == 20);

// Each component becomes a signed ten-bit number: 1.0 gives 511, and -1.0 gives -511, which the
// mask turns into 0x201. Without the mask the sign bits of a negative x would spill over y and z.
std::uint32_t PackNormal(const glm::vec3& n) {
    const auto component = [](float v) {
        const auto value =
            static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(value) & 0x3FFu;
    };
    return component(n.x) | component(n.y) << 10 | component(n.z) << 20;
}

// Colour components outside 0 to 1 are clipped, so a mesh cannot carry brighter-than-white vertex
// colours to the GPU. Within the range they are rounded to the nearest level: 0.5 is 127.5 of 255
// and is stored as 128.
std::vector<PackedVertex> Pack(const std::vector<Vertex>& vertices) {
    std::vector<PackedVertex> packed;
    packed.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        PackedVertex out{v.position, PackNormal(v.normal), {}};
        for (int c = 0; c < 4; ++c) {
            out.color[c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(v.color[c], 0.0f, 1.0f) * 255.0f));
        }
        packed.push_back(out);
    }
    return packed;
}

void BindPackedVertexLayout() {
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    // The packed type demands a component count of 4 even though the normal has three. GL_TRUE
    // makes the GPU scale the integers back to -1 to 1, undoing PackNormal; the colour bytes below
    // return to 0 to 1 in the same way.
    glVertexAttribPointer(kNormalAttribute, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
}

// Layers are bit numbers: mask 5 (binary 101) holds layers 0 and 2. The layer must lie in 0 to 31,
// as a shift by more is undefined for a 32-bit mask.
bool InLayerMask(std::uint32_t mask, int layer) {
    return ((mask >> layer) & 1u) != 0;
}

// Multiplying one hash before the exclusive or makes the order of the pair matter and keeps the
// two pointers' bits from simply cancelling out.
std::uint64_t GroupKey(const Mesh* mesh, const Material* material) {
    return std::hash<const void*>{}(mesh)*1000003u ^ std::hash<const void*>{}(material);
}

}  // namespace

// Asks GL once per name and remembers the answer, including -1 for a name the program does not
// use, so absent uniforms cost no further driver queries. Locations belong to one linked program,
// hence a cache in each Program.
GLint GlDevice::Program::Uniform(const std::string& name) {
    const auto found = uniforms.find(name);
    if (found != uniforms.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

GlDevice::GlDevice(Log& log) : log_(log) {}

// The deletions are GL calls, so after a successful Initialize the device must be destroyed while
// its context is still current.
GlDevice::~GlDevice() {
    if (!initialized_) {
        return;
    }
    for (auto& [name, program] : programs_) {
        glDeleteProgram(program.id);
    }
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    FreeTarget(cameraTarget_);
    for (auto& [id, target] : temporaries_) {
        FreeTarget(target);
    }
    for (Target& target : freeTemporaries_) {
        FreeTarget(target);
    }
    glDeleteVertexArrays(1, &fullScreenVao_);
    glDeleteVertexArrays(1, &dynamicVao_);
    for (auto& [key, buffer] : instanceBuffers_) {
        glDeleteBuffers(1, &buffer.buffer);
    }
    glDeleteBuffers(1, &dynamicBuffer_);
    glDeleteSamplers(1, &nearestSampler_);
}

// Registers the built program under its name. The fullScreen flag decides later whether Blit may
// use it. On failure nothing is registered, and BuildProgram has been handed error to fill.
bool GlDevice::Compile(const std::string& name, std::string_view vertex, std::string_view fragment,
                       bool fullScreen, std::string& error) {
    const GLuint program = BuildProgram(name, vertex, fragment, error);
    if (program == 0) {
        return false;
    }
    Program& entry = programs_[name];
    entry.id = program;
    entry.fullScreen = fullScreen;
    return true;
}

bool GlDevice::Initialize(std::string& error) {
    for (const char* name : {shaders::kLit, shaders::kWater, shaders::kUnlit, shaders::kTransparent,
                             shaders::kPixelize, shaders::kScreenFinish}) {
        // The result is used without a check, so a name added to the list above needs an entry in
        // the shader sources as well.
        const ShaderSource* source = FindShaderSource(name);
        if (!Compile(name, source->vertex, source->fragment, source->fullScreen, error)) {
            return false;
        }
    }
    const ShaderSource& copy = CopyShaderSource();
    if (!Compile(kCopyProgram, copy.vertex, copy.fragment, true, error)) {
        return false;
    }
    // This vertex array has no attributes: full-screen programs are given three vertices without
    // data and must place them from the vertex number.
    glGenVertexArrays(1, &fullScreenVao_);
    // A sampler object bound to a texture unit overrides the texture's own filter. PresentToScreen
    // uses this one to read the bilinear camera image with nearest-neighbour sampling.
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicBuffer_);
    // The layout is recorded once, because it names the buffer object and not its contents.
    // DrawDynamic can refill dynamicBuffer_ without setting the pointers again.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    BindVertexLayout();
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize_);
    initialized_ = true;
    return true;
}

GlDevice::Program* GlDevice::ProgramFor(const std::string& shaderName) {
    const auto found = programs_.find(shaderName);
    if (found != programs_.end()) {
        return &found->second;
    }
    // The insert succeeds the first time a name is missed, so the error is logged once per name
    // and not at each draw.
    if (missingShaders_.insert(shaderName).second) {
        log_.Error("Renderer: no shader named \"" + shaderName + "\"; drawing with \"" +
                   shaders::kUnlit + "\"");
    }
    return &programs_.at(shaders::kUnlit);
}

// Returns the mesh's GPU copy, filling it when it is absent or out of date, or null for a null
// mesh or one without indices. Candidates and groups keep the returned pointer while other meshes
// are uploaded, so meshes_ must be a container whose elements stay in place.
GlDevice::GpuMesh* GlDevice::Upload(const MeshRef& mesh) {
    if (!mesh) {
        return nullptr;
    }
    // The key is a bare address, which a new mesh may get after an old one is destroyed. The
    // expired check catches that case even when both meshes have the same version number. The
    // cache is consulted before the test for empty indices, so a mesh that gave up its data after
    // upload can still be drawn.
    if (const auto found = meshes_.find(mesh.get());
        found != meshes_.end() && found->second.vao != 0 &&
        found->second.version == mesh->version() && !found->second.source.expired()) {
        return &found->second;
    }
    if (mesh->indices.empty()) {
        return nullptr;
    }
    // A stale entry keeps its GL objects and gets new contents, so the names are generated for new
    // entries alone.
    GpuMesh& gpu = meshes_[mesh.get()];
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    gpu.source = mesh;
    gpu.version = mesh->version();
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    // The bounding sphere sits at the middle of the vertices' box and reaches to the farthest
    // vertex: points at x = 0 and x = 4 give centre 2 and radius 2. It is worked out now because
    // the vertices may be released below. Without vertices it is a point at the origin.
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const glm::vec3& p = mesh->vertices[i].position;
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    gpu.boundsCentre = (low + high) * 0.5f;
    gpu.boundsRadius = 0.0f;
    for (const Vertex& vertex : mesh->vertices) {
        gpu.boundsRadius =
            std::max(gpu.boundsRadius, glm::distance(vertex.position, gpu.boundsCentre));
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const std::vector<PackedVertex> packed = Pack(mesh->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    BindPackedVertexLayout();
    // The index buffer binding is part of the vertex array's state, so this must happen while
    // gpu.vao is bound. DrawGroup then gets the indices by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // With 65535 vertices the highest index is 65534, which fits in sixteen bits and stays clear
    // of 0xFFFF, the value primitive restart uses.
    if (mesh->vertices.size() <= 0xFFFFu) {
        // Sixteen bits an index where they do.
        const std::vector<std::uint16_t> shorter(mesh->indices.begin(), mesh->indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shorter.size() * sizeof(std::uint16_t)),
                     shorter.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    glBindVertexArray(0);
    if (mesh->releaseAfterUpload) {
        // The mesh was made non-const by its owner, who gave it up to be drawn only.
        std::const_pointer_cast<Mesh>(mesh)->ReleaseData();
    }
    return &gpu;
}

// Frees the GPU copies of meshes that no longer exist. BeginCamera calls it before any candidates
// are gathered for the camera, so no gathered pointer can refer to an entry erased here.
void GlDevice::SweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Replaces whatever the target held with a new colour image and, on request, a depth buffer. The
// new framebuffer is left bound, so callers and later draws must bind the one they mean to use.
void GlDevice::MakeTarget(Target& target, int width, int height, FilterMode filter, bool depth) {
    FreeTarget(target);
    // A side of 0, as from a minimised window, becomes 1, since an image with no pixels cannot
    // complete a framebuffer.
    target.width = std::max(1, width);
    target.height = std::max(1, height);
    target.filter = filter;
    target.hasDepth = depth;
    const GLint sampling = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. The image has a single level, so without this
    // setting it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The image is made even when it cannot work, so that draws meant for it never land in the
    // window; they are lost, and the fault says why.
    const std::string image =
        "an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    // An image with depth has to fit both limits, that of textures and that of renderbuffers. The
    // size is tested before the framebuffer status because it gives the more useful reason when
    // both fail.
    const GLint largest = depth ? std::min(maxTextureSize_, maxRenderbufferSize_) : maxTextureSize_;
    if (largest > 0 && std::max(target.width, target.height) > largest) {
        target.fault =
            image + " could not be made: " + std::to_string(std::max(target.width, target.height)) +
            " is beyond the largest side this GPU allows, " + std::to_string(largest);
    } else if (status != GL_FRAMEBUFFER_COMPLETE) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(status));
        target.fault =
            image + " could not be made: the GPU refused it (framebuffer status " + code + ")";
    }
    if (!target.fault.empty()) {
        log_.Error("Renderer: " + target.fault);
    }
}

// The first fault noted is kept and later ones do not replace it. The text stays with the image,
// so a cached image that failed reports again whenever it is asked for, while the log line is
// written once, when it is made.
void GlDevice::NoteFault(const Target& target) {
    if (!target.fault.empty() && imageFault_.empty()) {
        imageFault_ = target.fault;
    }
}

// Resetting the target to its defaults makes a second call harmless and lets MakeTarget start
// clean, with no old fault text left behind.
void GlDevice::FreeTarget(Target& target) {
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        if (target.depth != 0) {
            glDeleteRenderbuffers(1, &target.depth);
        }
    }
    target = Target{};
}

// Gives null, with an error in the log, for a temporary image that GetTemporaryRT has not provided
// or that has been released. Blit then draws nothing.
GlDevice::Target* GlDevice::Resolve(RenderTargetIdentifier id) {
    if (id.kind == RenderTargetIdentifier::Kind::CameraTarget) {
        return &cameraTarget_;
    }
    const auto found = temporaries_.find(id.id);
    if (found == temporaries_.end()) {
        log_.Error("Renderer: temporary image " + std::to_string(id.id) +
                   " was used before it was requested");
        return nullptr;
    }
    return &found->second;
}

// Must come before the camera's draws: the view-projection matrix, camera position, fog and
// level-of-detail figures set here are what they use, whichever camera they are passed.
void GlDevice::BeginCamera(const Camera& camera, const RenderTextureDescriptor& target) {
    if (cameraTarget_.width != target.width || cameraTarget_.height != target.height) {
        MakeTarget(cameraTarget_, target.width, target.height, FilterMode::Bilinear, true);
    }
    NoteFault(cameraTarget_);
    const glm::mat4 projection = camera.projectionMatrix();
    viewProjection_ = projection * camera.worldToCameraMatrix();
    // glm stores columns first, so index [column][3] walks the bottom row. Its dot product with a
    // world point is the clip-space w, which in a perspective view is the depth in front of the
    // camera.
    frustumDepthRow_ = glm::vec4(viewProjection_[0][3], viewProjection_[1][3],
                                 viewProjection_[2][3], viewProjection_[3][3]);
    // How many pixel rows one world unit covers at depth 1. With a 60 degree perspective view
    // projection[1][1] is about 1.732, so an image 200 rows high gives about 173. GatherCandidates
    // divides this by the depth.
    pixelsPerUnitAtDepthOne_ = projection[1][1] * static_cast<float>(cameraTarget_.height) * 0.5f;
    cameraPosition_ = camera.transform().position();
    candidatesFor_ = nullptr;  // gathered again at its first draw
    fogRange_ = lighting.FogRangeFor(cameraPosition_, camera.transform().forward());
    glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget_.framebuffer);
    glViewport(0, 0, cameraTarget_.width, cameraTarget_.height);
    // This counts cameras begun, not frames: with two cameras a frame, the sweep comes every 60
    // frames.
    if (++framesSinceSweep_ >= 120) {
        framesSinceSweep_ = 0;
        SweepMeshes();
    }
}

void GlDevice::ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) {
    glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget_.framebuffer);
    glViewport(0, 0, cameraTarget_.width, cameraTarget_.height);
    // glClear obeys the depth mask, and a transparent pass leaves it off. Without this line the
    // depth of the previous frame could survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClear((clearDepth ? GL_DEPTH_BUFFER_BIT : 0u) | (clearColor ? GL_COLOR_BUFFER_BIT : 0u));
}

// Provides an image under the id in three steps: keep the one already there if it fits, else take
// a released one, else make a new one. The contents are whatever was last drawn, so a user must
// overwrite or clear them.
void GlDevice::GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                              FilterMode filter) {
    Target& target = temporaries_[propertyId];
    if (target.framebuffer != 0 && target.width == descriptor.width &&
        target.height == descriptor.height && target.filter == filter) {
        NoteFault(target);
        return;
    }
    // Reuse an image of the same kind released earlier instead of making a new one each frame.
    const auto reusable =
        std::find_if(freeTemporaries_.begin(), freeTemporaries_.end(), [&](const Target& t) {
            return t.width == descriptor.width && t.height == descriptor.height &&
                   t.filter == filter;
        });
    if (reusable != freeTemporaries_.end()) {
        // The id's old image has to be freed before its names are overwritten. The pooled image
        // then changes hands by copying its GL names, and the pool's entry is erased without
        // freeing so that one owner remains.
        FreeTarget(target);
        target = *reusable;
        freeTemporaries_.erase(reusable);
        NoteFault(target);
        return;
    }
    MakeTarget(target, descriptor.width, descriptor.height, filter, descriptor.depthBufferBits > 0);
    NoteFault(target);
}

void GlDevice::ReleaseTemporaryRT(int propertyId) {
    const auto found = temporaries_.find(propertyId);
    if (found == temporaries_.end()) {
        return;
    }
    // The image goes to the pool, not back to GL, so that next frame's request can pick it up. The
    // pool holds eight at most, and the one released longest ago is freed first.
    freeTemporaries_.push_back(found->second);
    temporaries_.erase(found);
    while (freeTemporaries_.size() > 8) {
        FreeTarget(freeTemporaries_.front());
        freeTemporaries_.erase(freeTemporaries_.begin());
    }
}

// Names the program does not use are skipped. Values are set in the order vectors, floats, global
// matrices, so a global wins over a material value of the same name.
void GlDevice::ApplyMaterialUniforms(Program& program, const Material& material) {
    for (const auto& [name, value] : material.vectors()) {
        if (const GLint at = program.Uniform(name); at >= 0) {
            glUniform4fv(at, 1, glm::value_ptr(value));
        }
    }
    for (const auto& [name, value] : material.floats()) {
        if (const GLint at = program.Uniform(name); at >= 0) {
            glUniform1f(at, value);
        }
    }
    for (const auto& [name, value] : globals_) {
        if (const GLint at = program.Uniform(name); at >= 0) {
            glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
        }
    }
}

void GlDevice::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                    const Material* material, int) {
    Target* from = Resolve(source);
    Target* to = Resolve(destination);
    if (from == nullptr || to == nullptr) {
        return;
    }
    // Sampling an image while drawing into it is undefined in GL, so an effect on the camera image
    // has to go through a temporary one.
    if (from == to) {
        log_.Error("Renderer: a blit cannot read and write the same image");
        return;
    }
    Program* program =
        material != nullptr ? ProgramFor(material->shaderName()) : &programs_.at(kCopyProgram);
    // A program made for meshes expects vertex attributes that the full-screen triangle lacks. A
    // material with such a shader therefore falls back to a plain copy.
    if (!program->fullScreen) {
        program = &programs_.at(kCopyProgram);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, to->framebuffer);
    glViewport(0, 0, to->width, to->height);
    // Turning the depth test off also stops depth writes. These states are not put back
    // afterwards; SetRenderState sets what scene drawing needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->color);
    glUniform1i(program->Uniform("_MainTex"), 0);
    if (material != nullptr) {
        ApplyMaterialUniforms(*program, *material);
    }
    glBindVertexArray(fullScreenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    if (to == &cameraTarget_) {
        glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget_.framebuffer);
    }
}

// The value stays until it is set again and reaches a program at that program's next draw with a
// material, not at once.
void GlDevice::SetGlobalMatrix(const std::string& name, const glm::mat4& value) {
    globals_[name] = value;
}

void GlDevice::ApplySceneUniforms(Program& program, const Material& material) {
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(material.color));
    glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(lighting.direction));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lighting.color));
    glUniform3fv(program.Uniform("uSkyAmbient"), 1, glm::value_ptr(lighting.skyAmbient));
    glUniform3fv(program.Uniform("uGroundAmbient"), 1, glm::value_ptr(lighting.groundAmbient));
    glUniform3fv(program.Uniform("uCameraPos"), 1, glm::value_ptr(cameraPosition_));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(lighting.fogColor));
    glUniform2f(program.Uniform("uFogRange"), fogRange_.x, fogRange_.y);
    glUniform1f(program.Uniform("uTime"), time);
    // Material values go last, so a material that sets a value under one of the names above
    // replaces the scene's.
    ApplyMaterialUniforms(program, material);
}

// Sets every state that Blit, MakeTarget or an earlier pass may have changed, including the
// framebuffer, so passes do not depend on what ran before them.
void GlDevice::SetRenderState(bool transparent, bool cullBackFaces) {
    glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget_.framebuffer);
    glViewport(0, 0, cameraTarget_.width, cameraTarget_.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind their front faces clockwise; ribbons show both sides.
    if (!cullBackFaces) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
    }
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the depth of opaque ones, but writing
        // their own would hide other transparent things drawn behind them later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Expects groups_ to hold something: with no groups the sizes of a new buffer would compare equal
// and no storage would be made.
void GlDevice::UploadInstances(std::uint64_t passKey) {
    // One buffer per pass holds every group's instances, one range each, in drawing order. A
    // pass laid out as last time uploads only the ranges that changed; one laid out anew
    // uploads them all. Nothing is uploaded for a pass that draws the same as before.
    InstanceBuffer& cached = instanceBuffers_[passKey];
    cached.usedInPass = passCount_;
    if (cached.buffer == 0) {
        glGenBuffers(1, &cached.buffer);
    }
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (Group& group : groups_) {
        // Groups of 3, 1 and 4 instances start at 0, 3 and 4, eight in all. DrawGroup turns this
        // start into a byte offset.
        group.firstInstance = total;
        sizes.push_back(group.instances.size());
        total += group.instances.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, cached.buffer);
    // Comparing the size of each group, not just the total, matters: 3 and 1 becoming 1 and 3
    // leaves the total at 4 but moves the second group's start.
    if (sizes != cached.sizes) {
        passInstances_.clear();
        passInstances_.reserve(total);
        for (const Group& group : groups_) {
            passInstances_.insert(passInstances_.end(), group.instances.begin(),
                                  group.instances.end());
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Instance)),
                     passInstances_.data(), GL_DYNAMIC_DRAW);
        cached.uploaded = passInstances_;
        cached.sizes = std::move(sizes);
        stats_.instanceUploads += static_cast<int>(groups_.size());
        return;
    }
    for (const Group& group : groups_) {
        // cached.uploaded mirrors the GPU buffer byte for byte. It must change together with each
        // upload, or a later comparison would skip data that the GPU lacks.
        Instance* kept = cached.uploaded.data() + group.firstInstance;
        const std::size_t bytes = group.instances.size() * sizeof(Instance);
        if (bytes == 0 || std::memcmp(kept, group.instances.data(), bytes) == 0) {
            continue;
        }
        std::memcpy(kept, group.instances.data(), bytes);
        glBufferSubData(GL_ARRAY_BUFFER,
                        static_cast<GLintptr>(group.firstInstance * sizeof(Instance)),
                        static_cast<GLsizeiptr>(bytes), group.instances.data());
        ++stats_.instanceUploads;
    }
}

// The caller must have made the program current, as the uniforms set here go to the current
// program.
void GlDevice::DrawGroup(Program& program, Group& group, GLuint instances) {
    glBindVertexArray(group.gpu->vao);
    // The vertex array belongs to the mesh, and the mesh may be drawn by several passes with
    // different instance buffers. The instance pointers are therefore set anew for each draw. The
    // group's start goes into them because ES 3.0 has no draw call that takes a first instance.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const std::size_t base = group.firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint at = kModelAttribute + column;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(
            at, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 moves to the next matrix and tint once per instance; the default of 0
        // would read a new one for each vertex.
        glVertexAttribDivisor(at, 1);
    }
    glEnableVertexAttribArray(kTintAttribute);
    glVertexAttribPointer(kTintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribDivisor(kTintAttribute, 1);
    ApplySceneUniforms(program, *group.material);
    glDrawElementsInstanced(GL_TRIANGLES, group.gpu->indexCount, group.gpu->indexType, nullptr,
                            static_cast<GLsizei>(group.instances.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(group.instances.size());
    stats_.triangles += static_cast<std::int64_t>(group.gpu->indexCount / 3) *
                        static_cast<std::int64_t>(group.instances.size());
}

void GlDevice::SweepInstanceBuffers() {
    // Now and then, the buffers of passes not drawn for a while are freed.
    constexpr std::uint64_t kKeptPasses = 512;
    if (passCount_ % kKeptPasses != 0) {
        return;
    }
    // At pass 1024, a buffer last used in pass 400 is 624 passes old and is freed, while one used
    // in pass 600 is 424 old and stays. A freed pass that is drawn again simply starts with a new
    // buffer and a full upload.
    std::erase_if(instanceBuffers_, [this](auto& entry) {
        if (passCount_ - entry.second.usedInPass < kKeptPasses) {
            return false;
        }
        glDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

void GlDevice::DrawDynamic(Program& program, const DynamicBatch& batch) {
    if (batch.vertices.empty() || batch.material == nullptr) {
        return;
    }
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    // Giving the buffer new storage for each batch lets the driver keep the old contents for draws
    // still under way instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    // No instance arrays here: one identity model matrix and a white tint as constant attributes.
    for (GLuint column = 0; column < 4; ++column) {
        // A disabled array makes the shader read the attribute's constant value. That value is
        // context state and not stored in the vertex array, so it is set before each dynamic draw.
        glDisableVertexAttribArray(kModelAttribute + column);
        glm::vec4 identity(0.0f);
        identity[static_cast<int>(column)] = 1.0f;
        glVertexAttrib4fv(kModelAttribute + column, glm::value_ptr(identity));
    }
    glDisableVertexAttribArray(kTintAttribute);
    glVertexAttrib4f(kTintAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    ApplySceneUniforms(program, *batch.material);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(batch.vertices.size() / 3);
}

void GlDevice::GatherCandidates(const Camera& camera) {
    // Once per camera and frame, whatever the passes: which renderers stand in the view, where,
    // and in which form. Each pass then only picks its queues and layers.
    candidates_.clear();
    candidatesFor_ = &camera;
    const ViewFrustum frustum(viewProjection_);
    for (MeshRenderer* renderer : camera.runtime().All<MeshRenderer>()) {
        const Material* material = renderer->material.get();
        if (material == nullptr || !renderer->isActiveAndEnabled() ||
            !InLayerMask(camera.cullingMask, renderer->gameObject().layer())) {
            continue;
        }
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->mesh) {
            continue;
        }
        glm::mat4 model = renderer->transform().localToWorldMatrix();
        if (!drawCorrections.empty()) {
            // Climbs from the object towards the root and stops at the nearest one with a
            // correction, so a child moves along with its corrected parent. The correction is
            // applied on the left, in world space, after the object's own matrix.
            for (const GameObject* up = &renderer->gameObject(); up != nullptr; up = up->parent()) {
                if (const auto found = drawCorrections.find(up); found != drawCorrections.end()) {
                    model = found->second * model;
                    break;
                }
            }
        }
        // The full mesh is uploaded even if the object turns out to be out of view or is drawn in
        // a far form, because its bounds come from the upload.
        GpuMesh* full = Upload(filter->mesh);
        if (full == nullptr) {
            continue;
        }
        // The longest of the three axes, so that an unevenly stretched mesh still fits in its
        // sphere: scales of 1, 3 and 2 multiply the radius by 3.
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        const glm::vec3 centre = glm::vec3(model * glm::vec4(full->boundsCentre, 1.0f));
        const float radius = full->boundsRadius * scale;
        if (!frustum.Touches(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        renderer->MarkSeen(camera.runtime().time().frameCount());
        // Far enough to look smaller than its stand-in's size: the stand-in is drawn.
        const Mesh* drawn = filter->mesh.get();
        const MeshRef* drawnRef = &filter->mesh;
        if (!renderer->farForms.empty()) {
            const float depth = glm::dot(frustumDepthRow_, glm::vec4(centre, 1.0f));
            // The sphere's height on the image in pixel rows. Radius 1 at depth 20 with 173 rows
            // per unit gives 2 × 173 / 20, about 17. A centre level with or behind the camera
            // counts as infinitely large, which keeps the full mesh.
            const float rows = depth > 0.0f ? 2.0f * radius * pixelsPerUnitAtDepthOne_ / depth
                                            : std::numeric_limits<float>::infinity();
            float fewest = std::numeric_limits<float>::infinity();
            for (const MeshRenderer::FarForm& form : renderer->farForms) {
                // Of the forms whose limit is above the object's size, the one with the lowest
                // limit wins, whatever their order in the list. At 17 rows, forms with limits 40
                // and 20 both qualify and the one for 20 is drawn.
                if (form.mesh && rows < form.belowPixels && form.belowPixels < fewest) {
                    fewest = form.belowPixels;
                    drawn = form.mesh.get();
                    drawnRef = &form.mesh;
                }
            }
            stats_.far += drawn != filter->mesh.get() ? 1 : 0;
        }
        // A far form is left without a GPU mesh here; DrawRenderers uploads it when a pass first
        // needs it.
        candidates_.push_back(Candidate{
            material, static_cast<int>(material->renderQueue), renderer->gameObject().layer(),
            model, renderer->tint, drawn, drawnRef, drawn == filter->mesh.get() ? full : nullptr});
    }
}

void GlDevice::DrawRenderers(const Camera& camera, const FilteringSettings& filtering,
                             const DrawingSettings& drawing) {
    const std::uint32_t mask = filtering.layerMask & camera.cullingMask;
    if (mask == 0) {
        return;
    }
    groups_.clear();
    groupIndex_.clear();
    ++passCount_;
    // The same camera drawing the same queues and layers the same way is the same pass.
    std::uint64_t passKey = std::hash<const Camera*>{}(&camera);
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(static_cast<std::uint32_t>(filtering.renderQueueMin)),
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(filtering.renderQueueMax)),
          static_cast<std::uint64_t>(mask), static_cast<std::uint64_t>(drawing.sorting)}) {
        passKey = (passKey ^ part) * 0x100000001B3ull;
    }
    if (candidatesFor_ != &camera) {
        GatherCandidates(camera);
    }
    for (const Candidate& candidate : candidates_) {
        if (candidate.queue < filtering.renderQueueMin ||
            candidate.queue > filtering.renderQueueMax || !InLayerMask(mask, candidate.layer)) {
            continue;
        }
        const std::uint64_t key = GroupKey(candidate.drawn, candidate.material);
        // The slot is claimed before the group exists and holds the index the group will get if
        // its mesh can be uploaded.
        auto [slot, added] = groupIndex_.emplace(key, groups_.size());
        if (added) {
            GpuMesh* gpu = candidate.gpu != nullptr ? candidate.gpu : Upload(*candidate.drawnRef);
            if (gpu == nullptr) {
                // Without this, the slot would go on pointing at the place the next group takes,
                // and later candidates with this key would be drawn with that group's mesh.
                groupIndex_.erase(key);
                continue;
            }
            groups_.push_back(Group{candidate.drawn, gpu, candidate.material, {}, 0.0f, key});
        }
        Group& group = groups_[slot->second];
        group.instances.push_back({candidate.model, candidate.tint});
        if (drawing.sorting == SortingCriteria::CommonTransparent) {
            // Instances of a group are drawn together, so the farthest one stands for them all: a
            // group at distances 5 and 30 is drawn before a group at 20.
            group.sortDistance = std::max(
                group.sortDistance, glm::distance(glm::vec3(candidate.model[3]), cameraPosition_));
        }
    }

    const bool transparent = drawing.sorting == SortingCriteria::CommonTransparent;
    if (transparent) {
        // Farthest first, because blending needs what lies behind to be drawn already. Sorting
        // breaks the link between groupIndex_ and groups_, so it has to wait until all instances
        // are placed, and UploadInstances must follow it to lay out the ranges in the final order.
        std::sort(groups_.begin(), groups_.end(),
                  [](const Group& a, const Group& b) { return a.sortDistance > b.sortDistance; });
    }
    SetRenderState(transparent, true);
    std::erase_if(groups_, [](const Group& group) { return group.instances.empty(); });
    if (!groups_.empty()) {
        UploadInstances(passKey);
    }
    const GLuint instances = groups_.empty() ? 0 : instanceBuffers_[passKey].buffer;
    for (Group& group : groups_) {
        Program* program = ProgramFor(group.material->shaderName());
        glUseProgram(program->id);
        DrawGroup(*program, group, instances);
    }
    SweepInstanceBuffers();
    for (const DynamicBatch& batch : dynamicBatches) {
        const int queue =
            batch.material != nullptr ? static_cast<int>(batch.material->renderQueue) : 0;
        if (batch.material == nullptr || queue < filtering.renderQueueMin ||
            queue > filtering.renderQueueMax || !InLayerMask(mask, static_cast<int>(batch.layer))) {
            continue;
        }
        // Each batch follows its own material here, while the groups above share one state chosen
        // by the pass's sorting. Batches are drawn after the groups, in the order of
        // dynamicBatches.
        SetRenderState(batch.material->isTransparent(), false);
        Program* program = ProgramFor(batch.material->shaderName());
        glUseProgram(program->id);
        DrawDynamic(*program, batch);
    }
}

void GlDevice::BeginSample(const std::string&) {}

void GlDevice::EndSample(const std::string&) {}

void GlDevice::EndCamera(const Camera&) {
    // Makes the next draw gather again even if it is for the same camera, whose objects may have
    // moved by then.
    candidatesFor_ = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Shows the image of the camera drawn last, stretched to the given size; before any camera has
// begun there is none and the window is left alone.
void GlDevice::PresentToScreen(int width, int height) {
    if (cameraTarget_.framebuffer == 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program& copy = programs_.at(kCopyProgram);
    glUseProgram(copy.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cameraTarget_.color);
    glBindSampler(0, nearestSampler_);
    glUniform1i(copy.Uniform("_MainTex"), 0);
    glBindVertexArray(fullScreenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A sampler left on unit 0 would also override the filter of the images Blit reads there,
    // making bilinear ones look blocky.
    glBindSampler(0, 0);
}

// Copies the camera image as four bytes a pixel with the top row first. It returns false and
// leaves the outputs untouched when no camera has been drawn. The read waits for the GPU to
// finish, so it is costly within a running frame.
bool GlDevice::ReadCameraImage(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (cameraTarget_.framebuffer == 0) {
        return false;
    }
    width = cameraTarget_.width;
    height = cameraTarget_.height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, cameraTarget_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL hands over the bottom row first. In an image three rows high, row 0 goes to row 2,
        // row 1 stays and row 2 goes to row 0.
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return true;
}

}  // namespace engine::gl
