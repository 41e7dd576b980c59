/*
 * Builds a pixelize pass from the feature's settings and outline layer mask, then queues it with
 * the renderer.
 */
#include "render/PixelizeFeature.h"

#include "engine/gfx/pipeline/ScriptableRenderer.h"
#include "render/PixelizePass.h"

namespace skerry {

PixelizeFeature::PixelizeFeature() = default;
PixelizeFeature::~PixelizeFeature() = default;

void PixelizeFeature::Create() {
    customPass = std::make_unique<PixelizePass>(settings, outlinesLayerMask);
}

void PixelizeFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                      engine::RenderingData& /*renderingData*/) {
    // Passes a raw pointer, so customPass keeps ownership; Create must have run first.
    renderer.EnqueuePass(customPass.get());
}

}  // namespace skerry
