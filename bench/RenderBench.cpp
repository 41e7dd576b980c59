// Frame cost of the renderer on this machine's GL (on build machines: Mesa's software
// rasteriser): many instanced lit boxes, at two screen sizes, with and without the pixelation.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/gfx/gl/GlDevice.h"
#include "engine/math/Rotation.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameRendering.h"
#include "render/PixelizeFeature.h"
#include "sim/Simulation.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace {

// Makes the window on the first call and keeps it until the process ends. A failure is kept too:
// later calls return null without trying again, so each benchmark checks for null before it makes
// a device.
engine::SdlWindow* Window() {
    static std::unique_ptr<engine::SdlWindow> window = [] {
        // A driver already named in the environment is kept. The default has to be in place before
        // Create, because SDL reads the variable when its video part starts.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        engine::WindowSettings settings;
        settings.width = 1920;
        settings.height = 1080;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        auto made = engine::SdlWindow::Create(settings, error);
        if (!made) {
            std::fprintf(stderr, "no GL window: %s\n", error.c_str());
        }
        return made;
    }();
    return window.get();
}

// A scene of `count` lit boxes seen from above, as the benchmarks draw it.
void BuildBoxes(engine::Scene& scene, int count) {
    // The side of the smallest square grid that holds every box: 1,000 boxes give 32, with the
    // last row partly filled, and 10,000 give exactly 100.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddComponent<engine::Camera>().farClipPlane = 2000.0f;
    const float extent = static_cast<float>(side) * 0.8f;
    // The look direction below is the exact opposite of this position, so the camera faces the
    // middle of the grid. Both grow with the extent: a side of 32 gives 25.6 and puts the camera
    // at (0, 23.04, -14.08).
    cameraObject.transform().localPosition = glm::vec3(0.0f, extent * 0.9f, -extent * 0.55f);
    cameraObject.transform().localRotation =
        engine::LookRotation(glm::vec3(0.0f, -extent * 0.9f, extent * 0.55f));
    // One mesh and one material are shared by all the boxes, which is what lets them be drawn as
    // instances.
    auto mesh = std::make_shared<engine::Mesh>(
        engine::MakeBox(glm::vec3(0.6f), glm::vec4(0.9f, 0.7f, 0.3f, 1.0f)));
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& box = scene.CreateObject("Box");
        box.transform().localPosition =
            glm::vec3((static_cast<float>(i % side) - side * 0.5f) * 0.8f, 0.0f,
                      (static_cast<float>(i / side) - side * 0.5f) * 0.8f);
        box.transform().localRotation = engine::FromHeading(static_cast<float>(i % 90));
        box.AddComponent<engine::MeshFilter>().mesh = mesh;
        box.AddComponent<engine::MeshRenderer>().material = material;
    }
}

// The game's look (colour finish and pixelation) on a 1920 x 1080 screen against the same frame
// on a 256 x 144 one, timed in the same iterations: what the screen's size still costs, with
// the view drawn near the pixel grid (nearGrid:1, as the game draws) or at the screen's size.
void GameLookScreenSize(benchmark::State& state) {
    if (Window() == nullptr) {
        state.SkipWithError("no GL window");
        return;
    }
    engine::Runtime runtime;
    BuildBoxes(runtime.CreateScene("Bench"), static_cast<int>(state.range(0)));
    engine::gl::GlDevice device(runtime.log());
    engine::Renderer renderer(runtime, device);
    std::string error;
    if (!renderer.Initialize(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    skerry::AddGameRenderFeatures(renderer);
    if (state.range(1) == 0) {
        renderer.renderRows = 0;  // the view drawn at the screen's size, for comparison
    }
    // The runtime's loop is never run here, so the pending Starts are run by hand. The scene then
    // stands still from one frame to the next.
    runtime.RunPendingStarts();
    using Clock = std::chrono::steady_clock;
    const auto frame = [&](int width, int height) {
        const auto start = Clock::now();
        renderer.Render(width, height);
        // Waits until GL has finished the frame. Without it the clock would cover little more than
        // the issuing of the commands.
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // One untimed frame at each size keeps the work of a first draw out of the sums.
    frame(1920, 1080);
    frame(256, 144);
    double large = 0.0;
    double small = 0.0;
    for (auto _ : state) {
        // The two sizes take turns, so that a slow spell of the machine falls on both and the
        // ratio still holds. The benchmark's own time is that of the pair: frames of 6 ms and 4 ms
        // show as 10 ms, with a ratio of 1.5.
        large += frame(1920, 1080);
        small += frame(256, 144);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_1920x1080"] = large / n;
    state.counters["ms_256x144"] = small / n;
    state.counters["ratio"] = small > 0.0 ? large / small : 0.0;
}

// A match with `islands` islands standing, drawn with the game's look, its top view framing
// the whole map or, as the match starts, the home.
struct DrawnMap {
    DrawnMap(int islands, bool wholeMap)
        : sim(skerry::LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json")
                  .data,
              7),
          device(sim.runtime().log()),
          renderer(sim.runtime(), device) {
        sim.runtime().log().SetEchoToStderr(false);
        std::string error;
        // The constructor carries on after a failure and only records it, so the caller has to
        // look at ready before calling Frame.
        ready = renderer.Initialize(error);
        skerry::AddGameRenderFeatures(renderer);
        sim.Start();
        skerry::IslandManager& map = *sim.hub().IslandManager;
        while (static_cast<int>(map.AllIslandList().size()) < islands) {
            // Filled up before every order, so that the price of exploring does not stop the
            // growth. The amount is 1,073,741,824, which still fits a 32-bit int.
            sim.hub().SetCoin(1 << 30);
            const skerry::ExploreButton* button = nullptr;
            for (const auto* buttons : sim.runtime().All<skerry::ExploreButtons>()) {
                for (const auto& candidate : buttons->Buttons()) {
                    if ((button = candidate.get()) != nullptr) {
                        break;
                    }
                }
            }
            // Without a button there is no square to explore and the loop would never end. The map
            // then stays smaller than was asked for.
            if (button == nullptr) {
                break;
            }
            sim.Do(skerry::command::Explore{button->Square()->RowIndex, button->Square()->ColIndex,
                                            std::nullopt});
            sim.runtime().Frame(0.0, 0);
        }
        sim.Run(5.0);  // every island has risen
        skerry::InputManager* found = nullptr;
        for (skerry::InputManager* input : sim.runtime().All<skerry::InputManager>()) {
            found = input;
        }
        skerry::InputManager& input = *found;
        input.CameraToTop();
        if (!wholeMap) {
            sim.Run(2.0);
            return;
        }
        // The corners start inside out, so the first island sets both. With a single island they
        // coincide: the extent is 10 and the height is held at 20.
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const auto& island : map.AllIslandList()) {
            low = glm::min(low, island->transform().position());
            high = glm::max(high, island->transform().position());
        }
        const float extent = std::max(high.x - low.x, high.z - low.z) + 10.0f;
        const float height = std::max(20.0f, extent * 1.05f);
        // Setting the camera back by height / tan(62°) makes its line to the middle of the map
        // fall at 62 degrees. Islands spread over 60 by 40 give an extent of 70, a height of 73.5
        // and a set-back of about 39. The rotation is not touched here, so the view's own tilt has
        // to agree with that angle.
        input.Vcam_TOP->transform().localPosition =
            (low + high) * 0.5f + glm::vec3(0.0f, height, -height / std::tan(glm::radians(62.0f)));
        input.Vcam_TOP->fieldOfView = 40.0f;
        input.CameraToTop();
        sim.Run(2.0);  // the view blends over
    }
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        sim.runtime().Frame(1.0 / 60.0);
        renderer.Render(1920, 1080);
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    // The order of these three matters: members are built as declared, the device takes the log
    // from sim, and the renderer takes both. They are destroyed in reverse, the renderer first.
    skerry::Simulation sim;
    engine::gl::GlDevice device;
    engine::Renderer renderer;
    bool ready = false;
};

// A whole frame (the loop and the drawing at 1920 x 1080) of a map of `islands` islands, all
// in view (wholeMap:1) or seen around the home (wholeMap:0), against a map of one island, timed
// in the same iterations.
void MapInView(benchmark::State& state) {
    if (Window() == nullptr) {
        state.SkipWithError("no GL window");
        return;
    }
    // Both matches are grown before the timed loop starts. They are locals, so each call the
    // library makes grows them again.
    DrawnMap one(1, true);
    DrawnMap many(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!one.ready || !many.ready) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    double large = 0.0;
    double small = 0.0;
    for (auto _ : state) {
        large += many.Frame();
        small += one.Frame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_many"] = large / n;
    state.counters["ms_one"] = small / n;
    state.counters["ratio"] = small > 0.0 ? large / small : 0.0;
    // These come from the large map's own device, so the drawing of the one-island map is not in
    // them.
    state.counters["triangles"] = static_cast<double>(many.device.stats().triangles);
    state.counters["draws"] = many.device.stats().drawCalls;
    state.counters["culled"] = many.device.stats().culled;
}

void Boxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const bool pixelize = state.range(3) != 0;
    if (Window() == nullptr) {
        state.SkipWithError("no GL window");
        return;
    }
    engine::Runtime runtime;
    BuildBoxes(runtime.CreateScene("Bench"), count);
    engine::gl::GlDevice device(runtime.log());
    engine::Renderer renderer(runtime, device);
    std::string error;
    if (!renderer.Initialize(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Only the pixelation is added, not the rest of the game's look, so two runs that differ in
    // this argument alone show what it costs.
    if (pixelize) {
        renderer.pipeline().AddFeature(std::make_shared<skerry::PixelizeFeature>());
    }
    runtime.RunPendingStarts();
    for (auto _ : state) {
        renderer.Render(width, height);
        glFinish();
    }
    state.counters["draws"] = renderer.device().stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.device().stats().triangles);
}

}  // namespace

// Wall time is used because drawing may be done on other threads or on the GPU, which the calling
// thread's CPU time would miss.
BENCHMARK(GameLookScreenSize)
    ->ArgNames({"boxes", "nearGrid"})
    ->ArgsProduct({{1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(MapInView)
    ->ArgNames({"islands", "wholeMap"})
    ->ArgsProduct({{100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Two products of four runs each, eight in all. Keeping them apart pairs each width with its own
// height; a single product would also give 1280 x 1080.
BENCHMARK(Boxes)
    ->ArgNames({"boxes", "width", "height", "pixelize"})
    ->ArgsProduct({{1000, 10000}, {1280}, {720}, {0, 1}})
    ->ArgsProduct({{1000, 10000}, {1920}, {1080}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
