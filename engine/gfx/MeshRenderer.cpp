#include "engine/gfx/MeshRenderer.h"

namespace engine {

namespace {

std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

void MeshRenderer::OnEnable() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& renderers = Registry();
    MeshRenderer* last = renderers.back();
    renderers[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    renderers.pop_back();
}

}  // namespace engine
