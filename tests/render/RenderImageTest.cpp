#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    // SDL picks its video driver from this variable when video starts, so it is set before the
    // window is created. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    // On failure the result is null and why holds the reason, which the callers print.
    return engine::SdlWindow::Create(settings, why);
}

// Small boxes of many colours under a camera: plenty of edges for the blocks to cut through.
void BuildMosaic(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.clearColor = glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    cameraObject.transform().localPosition = glm::vec3(0.0f, 9.0f, -6.0f);
    // From 9 up and 6 back, this direction points straight at the origin, the middle of the
    // mosaic.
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
            // The heading is 9 times x times z, so the boxes in the middle row and column stay
            // square to the grid and the others turn by differing amounts: x = 2, z = 3 gives 54.
            // The slanted edges cross the blocks at many angles.
            box.transform().localRotation = engine::FromHeading(static_cast<float>(x * z) * 9.0f);
            // The colour is part of the mesh, so every box needs a mesh of its own, while one
            // material serves them all.
            box.AddComponent<engine::MeshFilter>().mesh =
                std::make_shared<engine::Mesh>(engine::MakeBox(glm::vec3(0.4f), color));
            box.AddComponent<engine::MeshRenderer>().material = material;
        }
    }
}

// Packs red into the lowest byte, then green, then blue, and leaves alpha out, so two pixels that
// differ in alpha alone count as equal. The coordinates are not checked; callers have to stay
// inside the image.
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
    // Without a GL context the test fails rather than being skipped.
    ASSERT_NE(window, nullptr) << "no offscreen GL (Mesa's EGL and llvmpipe are needed): " << why;
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    engine::Scene& scene = runtime.CreateScene("Mosaic");
    BuildMosaic(scene);
    engine::gl::GlDevice device(runtime.log());
    engine::Renderer renderer(runtime, device);
    ASSERT_TRUE(renderer.Initialize(why)) << why;
    // The blocks come from these features; without them the picture would be the plain scene.
    AddGameRenderFeatures(renderer);
    runtime.Frame(1.0 / 60.0);
    renderer.Render(kWidth, kHeight);

    std::vector<std::uint8_t> image;
    ASSERT_TRUE(window->ReadPixels(image));
    // PixelAt indexes without a check, so a buffer of the wrong size must end the test here.
    ASSERT_EQ(image.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::string saveError;
    // The saved picture is there to be looked at; the result of the test does not depend on it.
    engine::SavePng("render-game-look-1920x1080.png", kWidth, kHeight, image, saveError);

    // A screen pixel shows the block its centre falls in: 7.5 pixels a block across and down,
    // so every fifteenth pixel has its centre exactly on a boundary and may show either block.
    auto blockOf = [](int pixel, int blocks, int size) {
        // Pixel 6 gives 6.5 x 256 / 1920 = 0.87, block 0, and pixel 8 gives 1.13, block 1. Pixel 7
        // gives exactly 1, so on a boundary this names the later of the two blocks.
        return static_cast<int>((pixel + 0.5) * blocks / size);
    };
    auto onBoundary = [](int pixel, int blocks, int size) {
        // The same position tested in whole numbers, free of rounding: pixel 7 gives 15 x 256 =
        // 3840, a multiple of 2 x 1920.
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
            // The first pixel seen in a block sets its colour. For later ones emplace changes
            // nothing and returns the stored entry to compare with.
            const auto [slot, added] = blocks.emplace(
                std::make_pair(blockOf(x, 256, kWidth), blockOf(y, 144, kHeight)), pixel);
            // All differing pixels are counted, but just the first three are reported, so that a
            // wholly wrong picture does not flood the output.
            if (!added && slot->second != pixel && ++mismatches <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y
                              << ") differs from the rest of its block";
            }
        }
    }
    // 36864 blocks, so each one had at least one pixel away from the boundaries.
    EXPECT_EQ(blocks.size(), 256u * 144u);
    EXPECT_EQ(mismatches, 0) << "every block is one colour";
    // This second sweep needs the finished map, because a boundary pixel may belong to a block
    // that is first met further on.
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
            // Off a boundary an axis has one candidate; on it, also the block before. Pixel 7 may
            // show block 0 or 1, and a pixel on both boundaries may show any of four.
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
        // A block with an even number and its right neighbour meet at an odd boundary. In a
        // 128-wide image scaled up, blocks 0 and 1 would be one sample and always equal, and so
        // would 2 and 3.
        if (block.first % 2 == 0 && right != blocks.end() && right->second != colour) {
            ++oddBoundaryChanges;
        }
    }
    EXPECT_GT(oddBoundaryChanges, 100);
    EXPECT_GT(colours.size(), 20u) << "the scene was drawn, not only cleared";
}

// The view drawn at three times the grid and scaled up gives the picture drawn at the screen's
// size, block for block. A block still shows the colour at its centre, now taken from a sample
// 2.5 screen pixels wide instead of one: only blocks whose centre lies on an edge between two
// faces may change colour.
TEST(RenderImage, DrawnNearTheGridItIsTheSamePictureForACheaperFill) {
    struct Case {
        int width;
        int height;
        int renderWidth;  // at 432 rows
        int blocksAcross;
    };
    // Both sizes have blocks of 7.5 pixels, and both render widths are three times the blocks
    // across: 3 x 256 = 768 and 3 x 312 = 936. The rows match: 3 x 144 = 432.
    for (const Case& c : {Case{1920, 1080, 768, 256}, Case{2340, 1080, 936, 312}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        std::string why;
        auto window = OpenOffscreen(c.width, c.height, why);
        ASSERT_NE(window, nullptr) << why;
        engine::Runtime runtime;
        runtime.log().SetEchoToStderr(false);
        BuildMosaic(runtime.CreateScene("Mosaic"));
        engine::gl::GlDevice device(runtime.log());
        engine::Renderer renderer(runtime, device);
        ASSERT_TRUE(renderer.Initialize(why)) << why;
        AddGameRenderFeatures(renderer);
        runtime.Frame(1.0 / 60.0);
        // Draws the same scene again at another row count; the runtime is not stepped in between,
        // so nothing in it can move. The result is the window's picture, always at full size,
        // while the two references receive the size of the camera's image behind it. Zero rows
        // means the window's own height.
        const auto draw = [&](int rows, int& imageWidth, int& imageHeight) {
            renderer.renderRows = rows;
            renderer.Render(c.width, c.height);
            std::vector<std::uint8_t> camera;
            // Just the size of this image is used; its pixels are dropped.
            EXPECT_TRUE(device.ReadCameraImage(camera, imageWidth, imageHeight));
            std::vector<std::uint8_t> screen;
            EXPECT_TRUE(window->ReadPixels(screen));
            return screen;
        };
        int fullWidth = 0;
        int fullHeight = 0;
        const std::vector<std::uint8_t> full = draw(0, fullWidth, fullHeight);
        int nearWidth = 0;
        int nearHeight = 0;
        const std::vector<std::uint8_t> near = draw(432, nearWidth, nearHeight);
        EXPECT_EQ(fullWidth, c.width);
        EXPECT_EQ(nearWidth, c.renderWidth);
        EXPECT_EQ(nearHeight, 432);

        // Compare every block at a pixel well inside it.
        int worst = 0;
        int moved = 0;
        int over4 = 0;
        int over32 = 0;
        for (int by = 0; by < 144; ++by) {
            for (int bx = 0; bx < c.blocksAcross; ++bx) {
                // The multiplication by a floating-point number comes first, so 1920 / 256 is not
                // cut to 7. Block 0 is read at 3.75, pixel 3, and block 1 at 11.25, pixel 11, both
                // clear of the boundaries at 7.5 and 15.
                const int x = static_cast<int>((bx + 0.5) * c.width / c.blocksAcross);
                const int y = static_cast<int>((by + 0.5) * c.height / 144);
                const std::uint32_t a = PixelAt(full, c.width, x, y);
                const std::uint32_t b = PixelAt(near, c.width, x, y);
                int difference = 0;
                for (int channel = 0; channel < 3; ++channel) {
                    const int da = static_cast<int>((a >> (8 * channel)) & 0xFF);
                    const int db = static_cast<int>((b >> (8 * channel)) & 0xFF);
                    // A block counts by its most changed channel, not by the sum of the three.
                    difference = std::max(difference, std::abs(da - db));
                }
                worst = std::max(worst, difference);
                moved += difference > 0;
                over4 += difference > 4;
                over32 += difference > 32;
            }
        }
        std::printf(
            "%dx%d: %d of %d blocks changed, %d by more than 4 levels, %d by more than 32, "
            "by %d at most\n",
            c.width, c.height, moved, c.blocksAcross * 144, over4, over32, worst);
        // At 256 across there are 36864 blocks, so fewer than 1843 may change at all and fewer
        // than 737 by more than 32 levels.
        const int all = c.blocksAcross * 144;
        EXPECT_LT(moved, all / 20) << "at least 95 % of the blocks keep their colour exactly";
        EXPECT_LT(over32, all / 50) << "and at most 2 % move by more than 32 levels";
        // Two identical pictures would suggest that the row count had no effect, and the limits
        // above would then prove nothing.
        EXPECT_GT(worst, 0) << "the two pictures were drawn apart";
    }
}

// A 320 x 180 offscreen window and a scene with a camera at the origin looking along +z
// (60 degrees high), drawn by the renderer through the GL device.
class SmallSceneTest : public ::testing::Test {
protected:
    // The set-up is here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override {
        window = OpenOffscreen(320, 180, why);
        ASSERT_NE(window, nullptr) << why;
        runtime.log().SetEchoToStderr(false);
        scene = &runtime.CreateScene("Small");
        scene->CreateObject("Camera").AddComponent<engine::Camera>().fieldOfView = 60.0f;
        device = std::make_unique<engine::gl::GlDevice>(runtime.log());
        renderer = std::make_unique<engine::Renderer>(runtime, *device);
        ASSERT_TRUE(renderer->Initialize(why)) << why;
    }

    // The scene owns the object. All objects share the fixture's material, and those given the
    // same mesh can be drawn together as instances.
    engine::GameObject& Add(const char* name, glm::vec3 at, engine::MeshRef mesh) {
        engine::GameObject& object = scene->CreateObject(name);
        object.transform().localPosition = at;
        object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
        object.AddComponent<engine::MeshRenderer>().material = material;
        return object;
    }

    // One frame drawn; the picture read back.
    std::vector<std::uint8_t> Draw() {
        // The runtime is stepped first, so changes a test made to its objects are in place when
        // the renderer draws.
        runtime.Frame(1.0 / 60.0);
        renderer->Render(320, 180);
        std::vector<std::uint8_t> image;
        EXPECT_TRUE(window->ReadPixels(image));
        return image;
    }

    // Describes the latest Draw, so a test has to read it before drawing again.
    const engine::FrameStats& stats() const { return device->stats(); }

    std::string why;
    // Declared before the device and the renderer so that it is destroyed after them, while their
    // GL objects still have a context to be deleted in.
    std::unique_ptr<engine::SdlWindow> window;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::gl::GlDevice> device;
    std::unique_ptr<engine::Renderer> renderer;
    engine::MaterialRef material = engine::MakeMaterial(engine::shaders::kLit);
    engine::MeshRef box =
        std::make_shared<engine::Mesh>(engine::MakeBox(glm::vec3(1.0f), glm::vec4(1.0f)));
};

TEST_F(SmallSceneTest, WhatLiesOutsideTheViewIsNotSubmitted) {
    struct Case {
        const char* name;
        glm::vec3 at;
        float scale;
        bool drawn;
    };
    // At distance 10 the view reaches 10 x tan 30 = 5.77 up and, at 16:9, 10.26 to the side. The
    // box at -10.9 therefore has its centre outside and is kept for its extent alone, which a test
    // of centres would get wrong. The box at height 30 is kept thanks to its scale, so the bounds
    // must be scaled as well.
    const std::vector<Case> cases = {
        {"ahead", {0.0f, 0.0f, 10.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, -10.0f}, 1.0f, false},
        {"far to the right", {40.0f, 0.0f, 10.0f}, 1.0f, false},
        {"just beside the left edge, its bounds reaching in", {-10.9f, 0.0f, 10.0f}, 1.0f, true},
        {"large enough to reach into the view", {0.0f, 30.0f, 10.0f}, 50.0f, true},
        {"beyond the far plane", {0.0f, 0.0f, 2000.0f}, 1.0f, false},
    };
    int drawn = 0;
    for (const Case& c : cases) {
        Add(c.name, c.at, box).transform().localScale = glm::vec3(c.scale);
        drawn += c.drawn;
    }
    Draw();
    // Three boxes are drawn and three culled, which makes 36 triangles at 12 a box.
    EXPECT_EQ(stats().instances, drawn);
    EXPECT_EQ(stats().culled, static_cast<int>(cases.size()) - drawn);
    EXPECT_EQ(stats().triangles, static_cast<std::int64_t>(drawn) * 12);
}

TEST_F(SmallSceneTest, AFarObjectIsDrawnWithItsStandIn) {
    auto fine = std::make_shared<engine::Mesh>(engine::MakeSphere(0.5f, 12, 16, glm::vec4(1.0f)));
    auto coarse = std::make_shared<engine::Mesh>(engine::MakeSphere(0.5f, 4, 6, glm::vec4(1.0f)));
    for (const float depth : {3.0f, 300.0f}) {
        // About 0.5 rows at 300 and 52 at 3: the ball far away takes the stand-in of the
        // fewest rows that applies, the near one its own mesh.
        Add("Ball", {0.0f, 0.0f, depth}, fine).GetComponent<engine::MeshRenderer>()->farForms = {
            {coarse, 12.0f}, {box, 4.0f}, {coarse, 40.0f}};
    }
    Draw();
    EXPECT_EQ(stats().far, 1);
    EXPECT_EQ(stats().instances, 2);
    // The three meshes are told apart by their triangles, so the sum shows which ones were drawn.
    EXPECT_EQ(stats().triangles,
              static_cast<std::int64_t>(fine->triangleCount() + box->triangleCount()));
}

TEST_F(SmallSceneTest, InstancesAreUploadedOnlyWhenTheyChange) {
    auto ball = std::make_shared<engine::Mesh>(engine::MakeSphere(0.5f, 6, 8, glm::vec4(1.0f)));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        // Three boxes share one mesh and the last object is a ball, which makes two groups of
        // instances.
        objects.push_back(
            &Add("Thing", {-3.0f + 2.0f * static_cast<float>(i), 0.0f, 8.0f}, i == 3 ? ball : box));
    }
    const std::vector<std::uint8_t> first = Draw();
    EXPECT_EQ(stats().instanceUploads, 2) << "the boxes and the ball";
    // The comparison draws a new frame, so the statistics read next belong to that frame and not
    // to the first.
    EXPECT_EQ(Draw(), first) << "nothing moved: the kept instances draw the same picture";
    EXPECT_EQ(stats().instanceUploads, 0);

    // One moved box causes one upload, for the group of boxes; the ball's group is left alone.
    objects[1]->transform().localPosition.y += 1.5f;
    const std::vector<std::uint8_t> moved = Draw();
    EXPECT_EQ(stats().instanceUploads, 1) << "only the boxes changed";
    EXPECT_NE(moved, first) << "the box is drawn where it went";
    // Index 2 is a box. Its group shrinks and the layout of the whole pass changes with it, so the
    // ball's instance is uploaded again although it did not move.
    objects[2]->SetActive(false);
    const std::vector<std::uint8_t> fewer = Draw();
    EXPECT_EQ(stats().instanceUploads, 2) << "one box fewer: the pass is laid out anew";
    EXPECT_EQ(stats().instances, 3);
    EXPECT_NE(fewer, moved);
    EXPECT_EQ(Draw(), fewer);
    EXPECT_EQ(stats().instanceUploads, 0);
}

TEST_F(SmallSceneTest, AMeshGivenUpToTheGpuIsKeptThereOnly) {
    auto given = std::make_shared<engine::Mesh>(engine::MakeBox(glm::vec3(1.0f), glm::vec4(1.0f)));
    given->releaseAfterUpload = true;
    // Copied before the first draw, to compare with after the vertices are gone. Culling still
    // needs the bounds then.
    const glm::vec3 low = given->boundsMin;
    engine::GameObject& object = Add("Box", {0.0f, 0.0f, 5.0f}, given);
    const std::vector<std::uint8_t> first = Draw();
    // Both arrays are emptied by the draw that uploads them, so code that reads the vertices later
    // finds none.
    EXPECT_TRUE(given->vertices.empty() && given->indices.empty());
    EXPECT_EQ(given->boundsMin, low) << "the bounds stay";
    object.transform().localPosition.x += 0.5f;  // drawn again from the GPU's copy, elsewhere
    EXPECT_NE(Draw(), first);
    // The count still holds with the index array empty, so it cannot come from the array's present
    // length.
    EXPECT_EQ(stats().triangles, 12);
}

TEST_F(SmallSceneTest, TheHazeKeepsClearOfWhatAFarCameraFrames) {
    // Looking down at 45 degrees from 300 units away: by fixed distances the box would be lost
    // in the haze; kept beyond the framed point, it shows in its own colour.
    engine::GameObject& eye = *scene->Find("Camera");
    // 212 up and 212 back is 299.8 from the origin, where the box stands, and the view direction
    // below leads straight to it.
    eye.transform().localPosition = {0.0f, 212.0f, -212.0f};
    eye.transform().localRotation = engine::LookRotation(glm::vec3(0.0f, -1.0f, 1.0f));
    eye.GetComponent<engine::Camera>()->farClipPlane = 2000.0f;
    auto red = std::make_shared<engine::Mesh>(
        engine::MakeBox(glm::vec3(40.0f), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f)));
    Add("Box", glm::vec3(0.0f), red);
    const auto centre = [](const std::vector<std::uint8_t>& image) {
        // The middle of the 320 x 180 picture, where the box is framed.
        const std::uint32_t rgba = PixelAt(image, 320, 160, 90);
        return glm::ivec3(rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF);
    };
    const glm::ivec3 clear = centre(Draw());
    // The margin of two makes sure that the red clearly leads, not by a few levels of blending.
    EXPECT_GT(clear.r, 2 * clear.b) << "red, not the haze's blue";
    // With no distance kept beyond the framed point, the next draw uses the fixed distances. The
    // same pixel turning blue shows that the setting, and not the scene, kept the box clear.
    device->lighting.fogBeyondFocus = 0.0f;
    const glm::ivec3 hazy = centre(Draw());
    EXPECT_LT(hazy.r, hazy.b) << "at fixed distances the haze hides it";
    EXPECT_EQ(device->lighting.FogRangeFor({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}),
              glm::vec2(60.0f, 160.0f))
        << "a camera at play height keeps the haze where it was";
}

}  // namespace
}  // namespace skerry
