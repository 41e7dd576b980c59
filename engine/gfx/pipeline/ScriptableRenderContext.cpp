/*
 * Queues camera starts and ends, draws and copied commands in one schedule, then plays it on the
 * backend in Submit. While commands are copied in, the ids of temporary images still held are
 * tracked, so ReleaseTemporaryRTs can schedule what the passes left over. It belongs after the
 * last command list and before Submit.
 */
#include "engine/gfx/pipeline/ScriptableRenderContext.h"

#include "engine/core/Overloaded.h"

namespace engine {

// The target is copied but the camera is kept by address, so it must live until Submit has run.
void ScriptableRenderContext::BeginCamera(const Camera& camera,
                                          const RenderTextureDescriptor& target) {
    scheduled_.emplace_back(BeginCameraWork{&camera, target});
}

void ScriptableRenderContext::EndCamera(const Camera& camera) {
    scheduled_.emplace_back(EndCameraWork{&camera});
}

// Tracks requests at scheduling time, before the backend has seen them. Requesting ids 7 and 9 and
// then releasing 7 leaves 9 held. The set keeps an id once however often it is requested.
void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& commandBuffer) {
    for (const CommandBuffer::Command& command : commandBuffer.commands()) {
        if (const auto* get = std::get_if<CommandBuffer::GetTemporaryRTCommand>(&command)) {
            heldTemporaries_.insert(get->propertyId);
        } else if (const auto* release =
                       std::get_if<CommandBuffer::ReleaseTemporaryRTCommand>(&command)) {
            heldTemporaries_.erase(release->propertyId);
        }
        scheduled_.emplace_back(command);
    }
}

void ScriptableRenderContext::DrawRenderers(const Camera& camera,
                                            const DrawingSettings& drawingSettings,
                                            const FilteringSettings& filteringSettings) {
    scheduled_.emplace_back(DrawRenderersWork{&camera, drawingSettings, filteringSettings});
}

void ScriptableRenderContext::ReleaseTemporaryRTs() {
    for (const int id : heldTemporaries_) {
        scheduled_.emplace_back(CommandBuffer::ReleaseTemporaryRTCommand{id});
    }
    // These releases bypass ExecuteCommandBuffer, so the set is emptied by hand; otherwise a
    // second call would schedule them again.
    heldTemporaries_.clear();
}

void ScriptableRenderContext::Submit() {
    // Emptied even when the backend throws, so no stale work runs with the next camera.
    struct Emptier {
        std::vector<Work>& work;
        ~Emptier() { work.clear(); }
    } emptier{scheduled_};
    for (const Work& work : scheduled_) {
        std::visit(Overloaded{
                       [&](const CommandBuffer::Command& c) { CommandBuffer::Run(c, backend_); },
                       [&](const BeginCameraWork& w) { backend_.BeginCamera(*w.camera, w.target); },
                       [&](const EndCameraWork& w) { backend_.EndCamera(*w.camera); },
                       [&](const DrawRenderersWork& w) {
                           // The backend takes the filter before the drawing settings, the reverse
                           // of this class's own DrawRenderers.
                           backend_.DrawRenderers(*w.camera, w.filtering, w.drawing);
                       },
                   },
                   work);
    }
}

}  // namespace engine
