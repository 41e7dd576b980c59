#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {
class GameObject;
class Log;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

// Draws for the render pipeline with OpenGL ES 3.0 (and so WebGL 2): a colour image per camera,
// temporary images, blits through materials, and instanced drawing of the scene's meshes.
// Needs a current GL context for its whole life.
class GlDevice : public GraphicsDevice {
public:
    explicit GlDevice(Log& log);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Compiles the built-in shaders; false with a message naming the shader that failed.
    bool Initialize(std::string& error) override;

    void BeginCamera(const Camera& camera, const RenderTextureDescriptor& target) override;
    void ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) override;
    void GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                        FilterMode filter) override;
    void ReleaseTemporaryRT(int propertyId) override;
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              const Material* material, int pass) override;
    void SetGlobalMatrix(const std::string& name, const glm::mat4& value) override;
    void DrawRenderers(const Camera& camera, const FilteringSettings& filtering,
                       const DrawingSettings& drawing) override;
    void BeginSample(const std::string& name) override;
    void EndSample(const std::string& name) override;
    void EndCamera(const Camera& camera) override;

    // Copies the last camera's colour image to the window's framebuffer, scaled to fit.
    void PresentToScreen(int width, int height) override;
    bool ReadCameraImage(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    struct Program {
        GLuint id = 0;
        bool fullScreen = false;
        std::unordered_map<std::string, GLint> uniforms;
        GLint Uniform(const std::string& name);
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        std::uint64_t version = 0;
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_INT;
        glm::vec3 boundsCentre{0.0f};  // a sphere around every vertex, in the mesh's space
        float boundsRadius = 0.0f;
    };
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
        bool hasDepth = false;
        std::string fault;  // why the image could not be made; empty when it was
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
    };
    struct Group {
        const Mesh* mesh = nullptr;
        GpuMesh* gpu = nullptr;
        const Material* material = nullptr;
        std::vector<Instance> instances;
        float sortDistance = 0.0f;
        std::uint64_t key = 0;
        std::size_t firstInstance = 0;  // where its instances start in the pass's buffer
    };
    // A mesh renderer in the camera's view this frame, with where and in which form it is drawn.
    struct Candidate {
        const Material* material = nullptr;
        int queue = 0;
        int layer = 0;
        glm::mat4 model{1.0f};
        glm::vec4 tint{1.0f};
        const Mesh* drawn = nullptr;
        const MeshRef* drawnRef = nullptr;
        GpuMesh* gpu = nullptr;  // when `drawn` is the renderer's own mesh, already on the GPU
    };
    // The instances one pass was last drawn with, on the GPU, group after group: what draws
    // the same again is not uploaded again, and each pass has a buffer of its own, so no draw
    // waits for one another pass still reads.
    struct InstanceBuffer {
        GLuint buffer = 0;
        std::vector<Instance> uploaded;
        std::vector<std::size_t> sizes;  // instances per group, in drawing order
        std::uint64_t usedInPass = 0;
    };

    Program* ProgramFor(const std::string& shaderName);
    bool Compile(const std::string& name, std::string_view vertex, std::string_view fragment,
                 bool fullScreen, std::string& error);
    GpuMesh* Upload(const MeshRef& mesh);
    void SweepMeshes();
    Target* Resolve(RenderTargetIdentifier id);
    void MakeTarget(Target& target, int width, int height, FilterMode filter, bool depth);
    // Keeps the target's fault, if it has one, as the first fault of the frame.
    void NoteFault(const Target& target);
    void FreeTarget(Target& target);
    void ApplySceneUniforms(Program& program, const Material& material);
    void ApplyMaterialUniforms(Program& program, const Material& material);
    void UploadInstances(std::uint64_t passKey);
    void DrawGroup(Program& program, Group& group, GLuint instances);
    void GatherCandidates(const Camera& camera);
    void SweepInstanceBuffers();
    void DrawDynamic(Program& program, const DynamicBatch& batch);
    void SetRenderState(bool transparent, bool cullBackFaces);

    Log& log_;
    std::map<std::string, Program> programs_;
    std::set<std::string> missingShaders_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Target cameraTarget_;
    std::map<int, Target> temporaries_;
    std::vector<Target> freeTemporaries_;
    std::map<std::string, glm::mat4> globals_;
    GLuint fullScreenVao_ = 0;
    std::unordered_map<std::uint64_t, InstanceBuffer> instanceBuffers_;  // by pass
    std::vector<Instance> passInstances_;  // scratch: a pass's instances laid out anew
    std::uint64_t passCount_ = 0;          // calls of DrawRenderers so far
    GLuint nearestSampler_ = 0;  // the camera image scaled up to the screen keeps hard edges
    GLuint dynamicVao_ = 0;
    GLuint dynamicBuffer_ = 0;
    glm::mat4 viewProjection_{1.0f};
    glm::vec4 frustumDepthRow_{0.0f, 0.0f, 1.0f, 0.0f};  // a world point's depth in the view
    float pixelsPerUnitAtDepthOne_ = 1.0f;               // rows of the camera's image
    glm::vec3 cameraPosition_{0.0f};
    glm::vec2 fogRange_{60.0f, 160.0f};  // the haze's start and end for this camera
    std::vector<Group> groups_;
    std::vector<Candidate> candidates_;
    const Camera* candidatesFor_ = nullptr;  // the camera begun whose candidates are gathered
    std::unordered_map<std::uint64_t, std::size_t> groupIndex_;
    GLint maxTextureSize_ = 0;
    GLint maxRenderbufferSize_ = 0;
    int framesSinceSweep_ = 0;
    bool initialized_ = false;
};

}  // namespace engine::gl
