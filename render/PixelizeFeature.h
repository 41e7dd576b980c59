#pragma once

#include <cstdint>
#include <memory>

#include "engine/gfx/pipeline/RenderPassEvent.h"
#include "engine/gfx/pipeline/ScriptableRendererFeature.h"

namespace skerry {

class PixelizePass;

// The game's pixel look: shortly before post-processing every camera's colour image is reduced
// to a few rows and copied back with nearest-neighbour sampling, after the opaque objects of
// outlinesLayerMask are drawn once more so they are pixelated with the rest.
class PixelizeFeature : public engine::ScriptableRendererFeature {
public:
    struct CustomPassSettings {
        engine::RenderPassEvent renderPassEvent =
            engine::RenderPassEvent::BeforeRenderingPostProcessing;
        int screenHeight = 144;  // rows of the pixelated image
    };

    PixelizeFeature();
    ~PixelizeFeature() override;

    CustomPassSettings settings;
    std::unique_ptr<PixelizePass> customPass;  // made by Create
    std::uint32_t outlinesLayerMask = 0;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer,
                         engine::RenderingData& renderingData) override;
};

}  // namespace skerry
