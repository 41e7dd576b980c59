/*
 * Turns the state of the scene into what the graphics device needs for one frame. Render picks the
 * enabled game cameras and their sizes, then fills the device's draw corrections and dynamic
 * batches, and only then runs the pipeline, which draws from them, and presents the image. The
 * corrections and batches are rebuilt from nothing, so nothing here carries over into the scene's
 * transforms. Between frames a fixed-step listener lets interpolated objects remember their last
 * pose, and the gathering of effects tells particle systems whether they are in view.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/IdleMotion.h"
#include "engine/gfx/InterpolatedTransform.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Ribbon.h"
#include "engine/gfx/TrailRenderer.h"
#include "engine/gfx/ViewFrustum.h"

namespace engine {

namespace {

// A strip of vertices as the triangle list the device draws.
void AppendStrip(const std::vector<Vertex>& strip, std::vector<Vertex>& triangles) {
    for (const std::uint32_t index : StripTriangleIndices(strip.size())) {
        triangles.push_back(strip[index]);
    }
}

}  // namespace

Renderer::Renderer(Runtime& runtime, GraphicsDevice& device)
    : runtime_(runtime), device_(device), context_(device_) {
    // Particle systems ask for this flag in Start and Play, and do not simulate without it.
    runtime_.SetPresenting(true);
    fixedStepListener_ = runtime_.AddFixedStepListener([this] {
        for (InterpolatedTransform* moving : runtime_.All<InterpolatedTransform>()) {
            moving->BeginFixedStep();
        }
    });
}

Renderer::~Renderer() {
    // The listener captures this renderer, so it must be gone before the renderer is.
    runtime_.RemoveFixedStepListener(fixedStepListener_);
    runtime_.SetPresenting(false);
}

void Renderer::GatherDrawCorrections() {
    device_.drawCorrections.clear();
    // Clamped so that an object is never drawn beyond the poses of its last two steps.
    const float alpha = std::clamp(runtime_.time().fixedStepAlpha(), 0.0f, 1.0f);
    for (const InterpolatedTransform* moving : runtime_.All<InterpolatedTransform>()) {
        if (moving->isActiveAndEnabled()) {
            // Applied in front of a world matrix, this cancels the current pose and puts the drawn
            // one in its place, which carries children along too. An object that went from x = 8
            // to x = 10 is drawn at 8.5 with alpha 0.25, so its correction is a shift of -1.5.
            device_.drawCorrections[&moving->gameObject()] =
                moving->DrawMatrix(alpha) * glm::inverse(moving->transform().localToWorldMatrix());
        }
    }
    // Idle motion on top of the pose an ancestor is drawn at, if it is drawn elsewhere.
    const float seconds = static_cast<float>(runtime_.time().unscaledTime());
    for (const IdleMotion* idle : runtime_.All<IdleMotion>()) {
        if (!idle->isActiveAndEnabled()) {
            continue;
        }
        glm::mat4 above(1.0f);
        // The search begins at the object itself, so one that is also interpolated keeps that
        // correction under its idle motion. This needs the loop above to have finished first. The
        // nearest entry wins, and with none the identity stays.
        for (const GameObject* up = &idle->gameObject(); up != nullptr; up = up->parent()) {
            if (const auto found = device_.drawCorrections.find(up);
                found != device_.drawCorrections.end()) {
                above = found->second;
                break;
            }
        }
        const glm::mat4 world = idle->transform().localToWorldMatrix();
        // Read from right to left: back into the object's own frame, the idle offset there, out to
        // the world again, then the correction found above. This replaces the object's own entry,
        // which is already contained in the product.
        device_.drawCorrections[&idle->gameObject()] =
            above * world * idle->LocalOffset(seconds) * glm::inverse(world);
    }
}

bool Renderer::Initialize(std::string& error) {
    return device_.Initialize(error);
}

void Renderer::GatherEffects(const Camera& camera) {
    const glm::vec3 eye = camera.transform().position();
    device_.dynamicBatches.clear();
    // The returned reference holds only until the next batch is added, since the vector may then
    // move its elements. Each caller therefore fills its batch before asking for another.
    auto batch = [&](const Material* material, int layer) -> DynamicBatch& {
        DynamicBatch& added = device_.dynamicBatches.emplace_back();
        added.material = material;
        added.layer = static_cast<std::uint32_t>(layer);
        return added;
    };
    for (const LineRenderer* line : runtime_.All<LineRenderer>()) {
        if (line->isActiveAndEnabled() && line->material) {
            AppendStrip(line->BuildRibbon(eye),
                        batch(line->material.get(), line->gameObject().layer()).vertices);
        }
    }
    for (const TrailRenderer* trail : runtime_.All<TrailRenderer>()) {
        if (trail->isActiveAndEnabled() && trail->material) {
            AppendStrip(trail->BuildRibbon(eye),
                        batch(trail->material.get(), trail->gameObject().layer()).vertices);
        }
    }
    // Particles are squares turned to the camera.
    const glm::quat facing = camera.transform().rotation();
    // Half a unit to each side, so that a particle's size is the full edge of its square.
    const glm::vec3 right = facing * glm::vec3(0.5f, 0.0f, 0.0f);
    const glm::vec3 up = facing * glm::vec3(0.0f, 0.5f, 0.0f);
    // Points back towards the viewer, against the camera's line of sight.
    const glm::vec3 normal = facing * glm::vec3(0.0f, 0.0f, -1.0f);
    // Systems out of view hold still until they come into it.
    const ViewFrustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    for (ParticleSystem* system : runtime_.All<ParticleSystem>()) {
        // Told before the checks below, because a system without live particles needs the answer
        // as well: its Update emits nothing while it is out of view, so it could never start again
        // once skipped.
        system->SetInView(frustum.Touches(system->transform().position(), system->Reach()));
        if (!system->isActiveAndEnabled() || !system->material || system->particles().empty()) {
            continue;
        }
        auto& vertices = batch(system->material.get(), system->gameObject().layer()).vertices;
        for (const Particle& p : system->particles()) {
            const glm::vec3 r = right * p.size;
            const glm::vec3 u = up * p.size;
            const Vertex a{p.position - r - u, normal, p.color};
            const Vertex b{p.position - r + u, normal, p.color};
            const Vertex c{p.position + r + u, normal, p.color};
            const Vertex d{p.position + r - u, normal, p.color};
            // The corners run clockwise as the camera sees them, the front-face order of the
            // meshes. The square becomes two triangles sharing the edge from a to c, written out
            // as six vertices because a batch has no indices.
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
    }
}

void Renderer::Render(int width, int height) {
    device_.ResetStats();
    device_.ResetImageFault();
    // Cosmetic motion runs on real time, so the sea still moves while the game is paused.
    device_.time = static_cast<float>(runtime_.time().unscaledTime());
    cameras_.clear();
    int renderWidth = width;
    int renderHeight = height;
    // Draws at a reduced number of rows and keeps the window's proportions: 1920 by 1080 with 270
    // rows gives 480 by 270. A setting of 0, or one not below the window's height, leaves the full
    // size, and a very narrow window still gets one column.
    if (renderRows > 0 && renderRows < height && width > 0) {
        renderHeight = renderRows;
        renderWidth = std::max(
            1, static_cast<int>(std::lround(static_cast<double>(width) * renderRows / height)));
    }
    for (Camera* camera : runtime_.All<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->cameraType == CameraType::Game) {
            camera->SetPixelSize(width, height);
            camera->SetRenderSize(renderWidth, renderHeight);
            cameras_.push_back(camera);
        }
    }
    GatherDrawCorrections();
    // Effects are gathered once for the first camera: the game draws through one.
    if (!cameras_.empty()) {
        // Fixes the view that ribbons and particles turn to, so any further camera sees them as
        // turned to the first one.
        GatherEffects(*cameras_.front());
    }
    pipeline_.RenderFrame(context_, cameras_);
    device_.PresentToScreen(width, height);
}

}  // namespace engine
