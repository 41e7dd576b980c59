#pragma once

namespace engine {

class ScriptableRenderer;
struct RenderingData;

// A piece of the renderer that adds its passes to every camera frame. The renderer calls Create
// once when the feature is added, and AddRenderPasses per camera frame while isActive.
// Features are not copied: their passes may point at their settings.
class ScriptableRendererFeature {
public:
    ScriptableRendererFeature() = default;
    ScriptableRendererFeature(const ScriptableRendererFeature&) = delete;
    ScriptableRendererFeature& operator=(const ScriptableRendererFeature&) = delete;
    virtual ~ScriptableRendererFeature() = default;

    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
};

}  // namespace engine
