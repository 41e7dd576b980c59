#include "prefabs/GameRendering.h"

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Shaders.h"
#include "render/PixelizeFeature.h"
#include "render/SimpleBlit.h"

namespace skerry {

void AddGameRenderFeatures(engine::Renderer& renderer) {
    auto finish = std::make_shared<SimpleBlit>();
    finish->settings.material = engine::MakeMaterial(engine::shaders::kScreenFinish);
    finish->settings.material->SetFloat("_Vignette", 0.45f);
    finish->settings.material->SetFloat("_Saturation", 1.1f);
    renderer.pipeline().AddFeature(finish);

    auto pixelize = std::make_shared<PixelizeFeature>();
    pixelize->settings.screenHeight = kPixelRows;
    renderer.pipeline().AddFeature(pixelize);
    // The view is drawn at three times the pixel grid: each block's centre falls on the middle
    // sample of its three by three, as on the screen, and the fill is a sixth of the screen's.
    renderer.renderRows = 3 * kPixelRows;
}

}  // namespace skerry
