#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/pipeline/RenderBackend.h"

namespace engine {

class Material;

// A list of rendering commands recorded now and run later, in order, on a RenderBackend.
// A material is held by pointer: it must outlive the frame the commands run in.
class CommandBuffer {
public:
    struct GetTemporaryRTCommand {
        int propertyId;
        RenderTextureDescriptor descriptor;
        FilterMode filter;
    };
    struct ReleaseTemporaryRTCommand {
        int propertyId;
    };
    struct BlitCommand {
        RenderTargetIdentifier source;
        RenderTargetIdentifier destination;
        const Material* material;
        int pass;
    };
    struct SetGlobalMatrixCommand {
        std::string name;
        glm::mat4 value;
    };
    struct BeginSampleCommand {
        std::string name;
    };
    struct EndSampleCommand {
        std::string name;
    };
    struct ClearRenderTargetCommand {
        bool clearDepth;
        bool clearColor;
        glm::vec4 color;
    };
    using Command = std::variant<GetTemporaryRTCommand, ReleaseTemporaryRTCommand, BlitCommand,
                                 SetGlobalMatrixCommand, BeginSampleCommand, EndSampleCommand,
                                 ClearRenderTargetCommand>;

    CommandBuffer() = default;
    explicit CommandBuffer(std::string bufferName) : name(std::move(bufferName)) {}

    std::string name;  // shown by profilers and logs

    void GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int propertyId);
    // Without a material: a plain copy sampled with the source's filtering.
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              const Material* material = nullptr, int pass = -1);
    void SetGlobalMatrix(std::string matrixName, const glm::mat4& value);
    void BeginSample(std::string sampleName);
    void EndSample(std::string sampleName);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color);

    void Clear() { commands_.clear(); }
    const std::vector<Command>& commands() const { return commands_; }

    // Runs the recorded commands in order; the list is kept.
    void Execute(RenderBackend& backend) const;
    static void Run(const Command& command, RenderBackend& backend);

private:
    std::vector<Command> commands_;
};

}  // namespace engine
