/*
 * Records rendering calls as values in a list and replays them on a backend later. Each recording
 * method appends one variant holding its arguments, and nothing reaches a backend until Execute,
 * or a caller that copied the commands, passes them to Run. Order is kept, so a temporary image
 * has to be requested before the commands that use it.
 */
#include "engine/gfx/pipeline/CommandBuffer.h"

#include "engine/core/Overloaded.h"

namespace engine {

void CommandBuffer::GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                                   FilterMode filter) {
    commands_.emplace_back(GetTemporaryRTCommand{propertyId, descriptor, filter});
}

void CommandBuffer::ReleaseTemporaryRT(int propertyId) {
    commands_.emplace_back(ReleaseTemporaryRTCommand{propertyId});
}

// Only the material's address is stored, so the backend meets the material as it is when the
// command runs, not as it was when recorded.
void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                         const Material* material, int pass) {
    commands_.emplace_back(BlitCommand{source, destination, material, pass});
}

void CommandBuffer::SetGlobalMatrix(std::string matrixName, const glm::mat4& value) {
    commands_.emplace_back(SetGlobalMatrixCommand{std::move(matrixName), value});
}

void CommandBuffer::BeginSample(std::string sampleName) {
    commands_.emplace_back(BeginSampleCommand{std::move(sampleName)});
}

void CommandBuffer::EndSample(std::string sampleName) {
    commands_.emplace_back(EndSampleCommand{std::move(sampleName)});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) {
    commands_.emplace_back(ClearRenderTargetCommand{clearDepth, clearColor, color});
}

// Leaves the list unchanged, so the same commands can run again until Clear is called.
void CommandBuffer::Execute(RenderBackend& backend) const {
    for (const Command& command : commands_) {
        Run(command, backend);
    }
}

// Static so that ScriptableRenderContext can run single commands it has copied out of a list.
// There is one handler per command type and no catch-all, so a type added to Command does not
// compile until it is handled here.
void CommandBuffer::Run(const Command& command, RenderBackend& backend) {
    std::visit(
        Overloaded{
            [&](const GetTemporaryRTCommand& c) {
                backend.GetTemporaryRT(c.propertyId, c.descriptor, c.filter);
            },
            [&](const ReleaseTemporaryRTCommand& c) { backend.ReleaseTemporaryRT(c.propertyId); },
            [&](const BlitCommand& c) {
                backend.Blit(c.source, c.destination, c.material, c.pass);
            },
            [&](const SetGlobalMatrixCommand& c) { backend.SetGlobalMatrix(c.name, c.value); },
            [&](const BeginSampleCommand& c) { backend.BeginSample(c.name); },
            [&](const EndSampleCommand& c) { backend.EndSample(c.name); },
            [&](const ClearRenderTargetCommand& c) {
                backend.ClearRenderTarget(c.clearDepth, c.clearColor, c.color);
            },
        },
        command);
}

}  // namespace engine
