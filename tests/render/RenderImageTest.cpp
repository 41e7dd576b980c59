#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/gl/GlDevice.h"
#include "engine/math/Rotation.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "prefabs/GameRendering.h"

namespace skerry {
namespace {

// An offscreen window with a GL context (Mesa draws it in software on machines without a GPU).
std::unique_ptr<engine::SdlWindow> OpenOffscreen(int width, int height, std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    return engine::SdlWindow::Create(settings, why);
}

// Small boxes of many colours under a camera: plenty of edges for the blocks to cut through.
void BuildMosaic(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearColor = glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    cameraObject.transform().localPosition = glm::vec3(0.0f, 9.0f, -6.0f);
    cameraObject.transform().localRotation = engine::LookRotation(glm::vec3(0.0f, -9.0f, 6.0f));
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    for (int z = -6; z <= 6; ++z) {
        for (int x = -10; x <= 10; ++x) {
            const glm::vec4 color(
                0.2f + 0.6f * static_cast<float>((x * 7 + z * 3 + 21) % 5) / 4.0f,
                0.2f + 0.6f * static_cast<float>((x * 5 + z * 11 + 66) % 7) / 6.0f,
                0.2f + 0.6f * static_cast<float>((x * 3 + z * 13 + 78) % 3) / 2.0f, 1.0f);
            engine::GameObject& box = scene.CreateObject("Box");
            box.transform().localPosition =
                glm::vec3(static_cast<float>(x) * 0.55f, 0.0f, static_cast<float>(z) * 0.55f);
            box.transform().localRotation = engine::FromHeading(static_cast<float>(x * z) * 9.0f);
            box.AddComponent<engine::MeshFilter>().mesh =
                std::make_shared<engine::Mesh>(engine::MakeBox(glm::vec3(0.4f), color));
            box.AddComponent<engine::MeshRenderer>().material = material;
        }
    }
}

std::uint32_t PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return static_cast<std::uint32_t>(rgba[i]) | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
           static_cast<std::uint32_t>(rgba[i + 2]) << 16;
}

TEST(RenderImage, GameLookAt1080pIsMadeOf256By144UniformBlocks) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    std::string why;
    auto window = OpenOffscreen(kWidth, kHeight, why);
    ASSERT_NE(window, nullptr) << "no offscreen GL (Mesa's EGL and llvmpipe are needed): " << why;
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    engine::Scene& scene = runtime.CreateScene("Mosaic");
    BuildMosaic(scene);
    engine::gl::GlDevice device(runtime.log());
    engine::Renderer renderer(runtime, device);
    ASSERT_TRUE(renderer.Initialize(why)) << why;
    AddGameRenderFeatures(renderer);
    runtime.Frame(1.0 / 60.0);
    renderer.Render(kWidth, kHeight);

    std::vector<std::uint8_t> image;
    ASSERT_TRUE(window->ReadPixels(image));
    ASSERT_EQ(image.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::string saveError;
    engine::SavePng("render-game-look-1920x1080.png", kWidth, kHeight, image, saveError);

    // A screen pixel shows the block its centre falls in: 7.5 pixels a block across and down,
    // so every fifteenth pixel has its centre exactly on a boundary and may show either block.
    auto blockOf = [](int pixel, int blocks, int size) {
        return static_cast<int>((pixel + 0.5) * blocks / size);
    };
    auto onBoundary = [](int pixel, int blocks, int size) {
        return (2 * pixel + 1) * blocks % (2 * size) == 0;
    };
    std::map<std::pair<int, int>, std::uint32_t> blocks;
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (onBoundary(x, 256, kWidth) || onBoundary(y, 144, kHeight)) {
                continue;
            }
            const std::uint32_t pixel = PixelAt(image, kWidth, x, y);
            const auto [slot, added] = blocks.emplace(
                std::make_pair(blockOf(x, 256, kWidth), blockOf(y, 144, kHeight)), pixel);
            if (!added && slot->second != pixel && ++mismatches <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y
                              << ") differs from the rest of its block";
            }
        }
    }
    EXPECT_EQ(blocks.size(), 256u * 144u);
    EXPECT_EQ(mismatches, 0) << "every block is one colour";
    int boundaryStrays = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool onX = onBoundary(x, 256, kWidth);
            const bool onY = onBoundary(y, 144, kHeight);
            if (!onX && !onY) {
                continue;
            }
            const int bx = blockOf(x, 256, kWidth);
            const int by = blockOf(y, 144, kHeight);
            bool matches = false;
            for (int dy = onY ? -1 : 0; dy <= 0 && !matches; ++dy) {
                for (int dx = onX ? -1 : 0; dx <= 0 && !matches; ++dx) {
                    const auto found = blocks.find({bx + dx, by + dy});
                    matches =
                        found != blocks.end() && found->second == PixelAt(image, kWidth, x, y);
                }
            }
            boundaryStrays += !matches;
        }
    }
    EXPECT_EQ(boundaryStrays, 0)
        << "a pixel on a block boundary shows one of the blocks it touches";

    // Not coarser than 256 across: colours change between neighbouring blocks at odd block
    // boundaries too, which a 128-wide image could not do.
    int oddBoundaryChanges = 0;
    std::set<std::uint32_t> colours;
    for (const auto& [block, colour] : blocks) {
        colours.insert(colour);
        const auto right = blocks.find({block.first + 1, block.second});
        if (block.first % 2 == 0 && right != blocks.end() && right->second != colour) {
            ++oddBoundaryChanges;
        }
    }
    EXPECT_GT(oddBoundaryChanges, 100);
    EXPECT_GT(colours.size(), 20u) << "the scene was drawn, not only cleared";
}

}  // namespace
}  // namespace skerry
