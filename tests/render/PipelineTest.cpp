/*
 * Runs the render pipeline against a backend that writes its calls down as lines of text, so a
 * frame can be checked as an ordered list without a GPU. The fixture joins a scene, that backend,
 * a context and a renderer; a test adds cameras and features, renders, then compares the log or
 * the part of it picked out by prefix. Marker passes write samples from their own callbacks to
 * show when the renderer reaches them. A few tests call a pass directly instead, with rendering
 * data built for one camera. The command list pool is shared by the whole process, so its counts
 * are compared with earlier readings, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shaders.h"
#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/gfx/pipeline/CommandBufferPool.h"
#include "engine/gfx/pipeline/RenderBackend.h"
#include "engine/gfx/pipeline/RenderingData.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderPass.h"
#include "engine/gfx/pipeline/ScriptableRenderer.h"
#include "engine/gfx/pipeline/ScriptableRendererFeature.h"
#include "engine/gfx/pipeline/ShaderProperty.h"
#include "render/PixelizeFeature.h"
#include "render/PixelizePass.h"
#include "render/SimpleBlit.h"

namespace skerry {
namespace {

using engine::Camera;
using engine::CameraType;
using engine::CommandBuffer;
using engine::CommandBufferPool;
using engine::RenderPassEvent;
using engine::RenderTargetIdentifier;
using engine::RenderTextureDescriptor;
using engine::ShaderProperty;
using Log = std::vector<std::string>;

// The camera target gets a fixed word because it is told apart by its kind; any other target is
// looked up by its property ID.
std::string TargetName(RenderTargetIdentifier target) {
    return target.kind == RenderTargetIdentifier::Kind::CameraTarget
               ? "Camera"
               : ShaderProperty::NameOf(target.id);
}

// Eight digits and the terminator take 9 of the 16 bytes. The leading zeros keep masks the same
// length: 1u << 8 gives 00000100.
std::string Hex(std::uint32_t mask) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", mask);
    return text;
}

// Logs every call as a line of text; keeps the arguments a line cannot show.
class RecordingBackend : public engine::RenderBackend {
public:
    // Copies of both settings, so a test can look at them after the frame is over. Entries are in
    // the order of the DrawRenderers lines.
    struct Draw {
        engine::FilteringSettings filtering;
        engine::DrawingSettings drawing;
    };

    Log log;
    std::vector<Draw> draws;
    std::vector<glm::mat4> matrices;

    void BeginCamera(const Camera& camera, const RenderTextureDescriptor& target) override {
        log.push_back("BeginCamera " + camera.gameObject().name() + " " +
                      std::to_string(target.width) + "x" + std::to_string(target.height));
    }
    // The words depth and color appear only for the flags that are set, so a partial clear reads
    // differently from a full one.
    void ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) override {
        char text[96];
        std::snprintf(text, sizeof text, "ClearRenderTarget%s%s %.2f %.2f %.2f %.2f",
                      clearDepth ? " depth" : "", clearColor ? " color" : "", color.r, color.g,
                      color.b, color.a);
        log.push_back(text);
    }
    // Any filter other than Point is written as Bilinear.
    void GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                        engine::FilterMode filter) override {
        log.push_back("GetTemporaryRT " + ShaderProperty::NameOf(propertyId) + " " +
                      std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height) +
                      (filter == engine::FilterMode::Point ? " Point" : " Bilinear"));
    }
    void ReleaseTemporaryRT(int propertyId) override {
        log.push_back("ReleaseTemporaryRT " + ShaderProperty::NameOf(propertyId));
    }
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              const engine::Material* material, int pass) override {
        std::string line = "Blit " + TargetName(source) + " -> " + TargetName(destination);
        // Without a material the line stops at the destination and the pass number is left out, so
        // a plain copy and a copy through a shader cannot be confused.
        if (material != nullptr) {
            line += " through " + material->shaderName() + " pass " + std::to_string(pass);
        }
        log.push_back(line);
    }
    // The line holds just the name; the value goes to matrices, in the same order. Clearing the
    // log alone leaves the older matrices in place.
    void SetGlobalMatrix(const std::string& name, const glm::mat4& value) override {
        log.push_back("SetGlobalMatrix " + name);
        matrices.push_back(value);
    }
    void DrawRenderers(const Camera&, const engine::FilteringSettings& filtering,
                       const engine::DrawingSettings& drawing) override {
        // Both ends of the queue range must match the opaque constants; any other range is logged
        // as transparent.
        const bool opaque = filtering.renderQueueMin == engine::FilteringSettings::kOpaqueMin &&
                            filtering.renderQueueMax == engine::FilteringSettings::kOpaqueMax;
        log.push_back(std::string("DrawRenderers ") + (opaque ? "opaque" : "transparent") +
                      " mask " + Hex(filtering.layerMask));
        draws.push_back({filtering, drawing});
    }
    void BeginSample(const std::string& name) override { log.push_back("BeginSample " + name); }
    void EndSample(const std::string& name) override { log.push_back("EndSample " + name); }
    void EndCamera(const Camera& camera) override {
        log.push_back("EndCamera " + camera.gameObject().name());
    }
};

// The lines of `log` that start with one of `prefixes`.
Log Only(const Log& log, const std::vector<std::string>& prefixes) {
    Log kept;
    for (const std::string& line : log) {
        for (const std::string& prefix : prefixes) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                // A line that fits two prefixes is still kept once.
                break;
            }
        }
    }
    return kept;
}

// Marks every operation of a pass in the command lists it gets, so the log shows when each ran.
class MarkerPass : public engine::ScriptableRenderPass {
public:
    MarkerPass(std::string label, RenderPassEvent event) : label_(std::move(label)) {
        // The event belongs to the base class, so it is assigned in the body; a member initialiser
        // list cannot set it.
        renderPassEvent = event;
    }
    // Set-up and configure write into the list handed to them, so their lines show where the
    // renderer runs that list, not just that the call was made.
    void OnCameraSetup(CommandBuffer& cmd, const engine::RenderingData&) override {
        cmd.BeginSample("setup " + label_);
    }
    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor&) override {
        cmd.BeginSample("configure " + label_);
    }
    void Execute(engine::ScriptableRenderContext& context, const engine::RenderingData&) override {
        // Execute is given a context and no list, so it fills one of its own. The list ends with
        // this call, so the context must not hold on to its address.
        CommandBuffer cmd;
        cmd.BeginSample("run " + label_);
        context.ExecuteCommandBuffer(cmd);
    }
    // Both clean-up callbacks write through the pointer without testing it, so they need a real
    // list.
    void OnCameraCleanup(CommandBuffer* cmd) override { cmd->BeginSample("cleanup " + label_); }
    void FrameCleanup(CommandBuffer* cmd) override { cmd->BeginSample("frame cleanup " + label_); }

private:
    std::string label_;
};

// Owns its passes and lends them to the renderer as plain pointers, so the feature has to live as
// long as the renderer may use them. The test's shared pointer and the renderer's feature list see
// to that.
class MarkerFeature : public engine::ScriptableRendererFeature {
public:
    std::vector<std::unique_ptr<MarkerPass>> passes;
    // Counts the calls to Create, to show that rendering more frames does not create the feature
    // again.
    int created = 0;

    void Create() override { ++created; }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) override {
        // Passes are handed over in the order of the vector, which decides the order of passes
        // that share an event.
        for (const auto& pass : passes) {
            renderer.EnqueuePass(pass.get());
        }
    }
};

// Takes every idle list out of the pool, so any further Get has to make a new one.
class DrainedPool {
public:
    DrainedPool() {
        // The count is taken before the loop, because every Get raises the number in use. With 3
        // lists created and 1 in use, 2 are taken and the pool has none left to lend.
        const int idle = CommandBufferPool::createdCount() - CommandBufferPool::inUseCount();
        for (int i = 0; i < idle; ++i) {
            held_.push_back(CommandBufferPool::Get("drained"));
        }
    }
    // The lists go back when the object leaves its scope; otherwise they would count as in use for
    // the tests that follow.
    ~DrainedPool() {
        for (CommandBuffer* buffer : held_) {
            CommandBufferPool::Release(buffer);
        }
    }

private:
    std::vector<CommandBuffer*> held_;
};

class PipelineTest : public ::testing::Test {
protected:
    // Keeps the engine's messages from being echoed into the test output.
    PipelineTest() { runtime.log().SetEchoToStderr(false); }

    // The scene owns the camera; the reference is for the test to adjust it. The default size is
    // where the 1920x1080 in the expected logs comes from.
    Camera& MakeCamera(const std::string& name, int width = 1920, int height = 1080) {
        Camera& camera = scene.CreateObject(name).AddComponent<Camera>();
        camera.SetPixelSize(width, height);
        return camera;
    }

    // The mask is set before the feature is handed over, so it is already there when the feature
    // creates its pass.
    std::shared_ptr<PixelizeFeature> AddPixelize(std::uint32_t outlinesLayerMask) {
        auto feature = std::make_shared<PixelizeFeature>();
        feature->outlinesLayerMask = outlinesLayerMask;
        renderer.AddFeature(feature);
        return feature;
    }

    // A null material is allowed here; two tests start with one and fill it in through the
    // returned feature.
    std::shared_ptr<SimpleBlit> AddBlit(engine::MaterialRef material) {
        auto feature = std::make_shared<SimpleBlit>();
        feature->settings.material = std::move(material);
        renderer.AddFeature(feature);
        return feature;
    }

    void Render(Camera& camera) { renderer.RenderCamera(context, camera); }

    engine::Runtime runtime;
    // Members are initialised in the order they are declared, so runtime must stay above scene,
    // and backend above context, which holds on to it.
    engine::Scene& scene = runtime.CreateScene("Render");
    RecordingBackend backend;
    engine::ScriptableRenderContext context{backend};
    engine::ScriptableRenderer renderer;
};

TEST(ShaderPropertyTest, IdsAreStablePerNameAndNameTheirProperty) {
    const int a = ShaderProperty::PropertyToID("_PropertyA");
    const int b = ShaderProperty::PropertyToID("_PropertyB");
    EXPECT_NE(a, b);
    // The view covers the first 10 characters of a longer literal and has no terminator after
    // them. The lookup must respect the length: reading on to the end of the literal would
    // register another name and give another ID.
    EXPECT_EQ(ShaderProperty::PropertyToID(std::string_view("_PropertyAxyz", 10)), a);
    EXPECT_EQ(ShaderProperty::NameOf(a), "_PropertyA");
    EXPECT_EQ(ShaderProperty::NameOf(b), "_PropertyB");
    // Zero and a number far beyond those handed out both give an empty name instead of an error.
    EXPECT_EQ(ShaderProperty::NameOf(0), "");
    EXPECT_EQ(ShaderProperty::NameOf(b + 100000), "");
}

TEST(CommandBufferPoolTest, ReleasedListComesBackClearedAndOnlyOnce) {
    CommandBuffer* first = CommandBufferPool::Get("First");
    first->BeginSample("left over");
    // Both counts are read while the first list is out, so the later checks measure just the
    // releases and the Get calls that follow.
    const int created = CommandBufferPool::createdCount();
    const int inUse = CommandBufferPool::inUseCount();

    CommandBufferPool::Release(first);
    CommandBufferPool::Release(first);  // a second release is ignored
    // Two releases lower the count by one, not by two.
    EXPECT_EQ(CommandBufferPool::inUseCount(), inUse - 1);

    CommandBuffer* again = CommandBufferPool::Get("Again");
    // The same list comes back, without its old sample and under the new name, and no new list was
    // created for it.
    EXPECT_EQ(again, first);
    EXPECT_EQ(CommandBufferPool::createdCount(), created);
    EXPECT_TRUE(again->commands().empty());
    EXPECT_EQ(again->name, "Again");
    CommandBuffer* other = CommandBufferPool::Get("Other");
    // Had the second release stored the list twice, this Get would hand out the same pointer again
    // and two users would write into one list.
    EXPECT_NE(other, first);
    CommandBufferPool::Release(again);
    CommandBufferPool::Release(other);
}

TEST_F(PipelineTest, PixelizeSetUpSizesTheSmallImageFromTheAspectRatio) {
    struct Case {
        const char* name;
        int width;
        int height;
        int screenHeight;
        int expectedWidth;
    };
    // The width is the rows times the aspect ratio plus a half, cut to an integer. 100 rows at
    // 1920 x 1080 give 177.8 + 0.5 = 178.3, so 178; portrait gives 144 x 1080 / 1920 = 81. Cases
    // that land on a whole number guard the plain path, the others the rounding.
    const Case cases[] = {
        {"16:9 at 144 rows", 1920, 1080, 144, 256},
        {"4:3: 192.5 truncates to 192", 1440, 1080, 144, 192},
        {"19.5:9", 2340, 1080, 144, 312},
        {"16:9 at 100 rows: 177.8 rounds up", 1920, 1080, 100, 178},
        {"3:2 at 145 rows: 217.5 rounds half up", 1620, 1080, 145, 218},
        {"portrait 9:16", 1080, 1920, 144, 81},
    };
    Camera& camera = MakeCamera("Main");
    auto feature = AddPixelize(0);
    // The pass already exists although no frame was drawn, because adding the feature to the
    // renderer creates it.
    PixelizePass& pass = *feature->customPass;
    const int pixelBufferID = ShaderProperty::PropertyToID("_PixelBuffer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feature->settings.screenHeight = c.screenHeight;  // shared with the pass
        camera.SetPixelSize(c.width, c.height);
        // Built after the camera is resized, so the descriptor carries this case's size.
        engine::RenderingData data{engine::CameraData::For(camera, renderer)};
        data.cameraData.cameraTargetDescriptor.depthBufferBits = 0;
        // The sample count must come through unchanged to the small image's descriptor, while
        // width and height are replaced.
        data.cameraData.cameraTargetDescriptor.msaaSamples = 4;
        CommandBuffer cmd;

        pass.OnCameraSetup(cmd, data);

        const float w = static_cast<float>(c.expectedWidth);
        const float h = static_cast<float>(c.screenHeight);
        EXPECT_EQ(pass.pixelScreenWidth, c.expectedWidth);
        EXPECT_EQ(pass.pixelScreenHeight, c.screenHeight);
        EXPECT_EQ(pass.colorBuffer, RenderTargetIdentifier::CameraTarget());
        EXPECT_EQ(pass.pixelBuffer, RenderTargetIdentifier::Temporary(pixelBufferID));
        EXPECT_EQ(pass.material->GetVector("_BlockCount"), glm::vec4(w, h, 0.0f, 0.0f));
        // Exact comparison of floats works because the expected values are single divisions and
        // half a block is exactly half of one in binary. For 256 x 144 the block is 1/256 wide and
        // its half 1/512.
        EXPECT_EQ(pass.material->GetVector("_BlockSize"), glm::vec4(1.0f / w, 1.0f / h, 0, 0));
        EXPECT_EQ(pass.material->GetVector("_HalfBlockSize"),
                  glm::vec4(0.5f / w, 0.5f / h, 0.0f, 0.0f));
        // Stops here if the count is wrong, since the next line reads the first command.
        ASSERT_EQ(cmd.commands().size(), 1u);
        // Gives null when the command is of another type, and the assertion below then ends the
        // test before it is used.
        const auto* get = std::get_if<CommandBuffer::GetTemporaryRTCommand>(&cmd.commands()[0]);
        ASSERT_NE(get, nullptr);
        EXPECT_EQ(get->propertyId, pixelBufferID);
        EXPECT_EQ(get->descriptor,
                  (RenderTextureDescriptor{c.expectedWidth, c.screenHeight, 0, 4}));
        EXPECT_EQ(get->filter, engine::FilterMode::Point);
    }
}

// The whole log is compared, so an extra, missing or moved call anywhere in the frame fails the
// test.
TEST_F(PipelineTest, OneCameraWithBothFeaturesRunsInFrameOrder) {
    Camera& camera = MakeCamera("Main");
    camera.clearColor = glm::vec4(0.25f, 0.5f, 0.75f, 1.0f);
    // A moved and tilted camera has a matrix that differs from the identity and from its own
    // inverse, so sending the wrong one shows up below.
    camera.transform().SetPosition(glm::vec3(3.0f, 12.0f, -8.0f));
    camera.transform().SetRotation(glm::angleAxis(0.6f, glm::vec3(1.0f, 0.0f, 0.0f)));
    AddPixelize(1u << 8);  // added first, but it runs later in the frame
    AddBlit(engine::MakeMaterial(engine::shaders::kScreenFinish));

    Render(camera);

    // Both temporary images are requested before the camera begins, in the order the passes run.
    // They are released in the other order: the pixelize pass gives its image back in its own
    // clean-up, while _TempTexture is left for the pipeline to release afterwards. The outlines
    // are drawn after the screen finish and before the pixelize blits, so they end up in blocks
    // too.
    EXPECT_EQ(backend.log, (Log{
                               "GetTemporaryRT _TempTexture 1920x1080 Point",
                               "GetTemporaryRT _PixelBuffer 256x144 Point",
                               "BeginCamera Main 1920x1080",
                               "ClearRenderTarget depth color 0.25 0.50 0.75 1.00",
                               "DrawRenderers opaque mask ffffffff",
                               "DrawRenderers transparent mask ffffffff",
                               "SetGlobalMatrix _InverseView",
                               "Blit Camera -> _TempTexture through Hidden/ScreenFinish pass 0",
                               "Blit _TempTexture -> Camera",
                               "DrawRenderers opaque mask 00000100",
                               "BeginSample Pixelize Pass",
                               "Blit Camera -> _PixelBuffer through Hidden/Pixelize pass 0",
                               "Blit _PixelBuffer -> Camera",
                               "EndSample Pixelize Pass",
                               "ReleaseTemporaryRT _PixelBuffer",
                               "ReleaseTemporaryRT _TempTexture",
                               "EndCamera Main",
                           }));
    ASSERT_EQ(backend.matrices.size(), 1u);
    EXPECT_EQ(backend.matrices[0], camera.cameraToWorldMatrix());
    // The draws are opaque, transparent and outlines, in that order; the assertion protects the
    // index 2 below.
    ASSERT_EQ(backend.draws.size(), 3u);
    const RecordingBackend::Draw& outlines = backend.draws[2];
    EXPECT_EQ(outlines.drawing.shaderPassNames,
              (std::vector<std::string>{"UniversalForward", "SRPDefaultUnlit",
                                        "UniversalForwardOnly", "LightweightForward"}));
    EXPECT_EQ(outlines.drawing.sorting, engine::SortingCriteria::CommonOpaque);
    EXPECT_TRUE(outlines.filtering.includeMotionVectors);
    // Nothing may wait in the context after a frame, or it would run in the next one.
    EXPECT_EQ(context.scheduledCount(), 0u);
}

TEST_F(PipelineTest, EmptyOutlinesMaskDrawsNothingExtraButStillPixelizes) {
    Camera& camera = MakeCamera("Main");
    AddPixelize(0);

    Render(camera);

    // The five lines after the transparent draw are the pixelize pass's whole share of the frame.
    // The draw call is still made with mask 0, which selects no layer, and the blits follow as
    // usual.
    const auto transparent = std::find(backend.log.begin(), backend.log.end(),
                                       "DrawRenderers transparent mask ffffffff");
    // Five lines and the found one make 6. If the line is not found the distance is 0, and the
    // test stops before it steps past the end.
    ASSERT_GE(std::distance(transparent, backend.log.end()), 6);
    EXPECT_EQ(Log(transparent + 1, transparent + 6),
              (Log{"DrawRenderers opaque mask 00000000", "BeginSample Pixelize Pass",
                   "Blit Camera -> _PixelBuffer through Hidden/Pixelize pass 0",
                   "Blit _PixelBuffer -> Camera", "EndSample Pixelize Pass"}));
}

TEST_F(PipelineTest, PixelizeCleanUpWithoutACommandListIsAnArgumentError) {
    PixelizeFeature feature;
    // No renderer is involved here, so the pass has to be created by hand.
    feature.Create();
    try {
        feature.customPass->OnCameraCleanup(nullptr);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "clean-up without a command list went through";
    } catch (const std::invalid_argument& error) {
        // The message is the bare name of the argument.
        EXPECT_STREQ(error.what(), "cmd");
    }
}

TEST_F(PipelineTest, PassesRunAtTheirPointsInTheFrameInTheOrderAdded) {
    Camera& camera = MakeCamera("Main");
    auto markers = std::make_shared<MarkerFeature>();
    // Listed out of frame order, so the renderer has to sort them. Two passes share the point
    // before transparents and must keep the order in which they were added; an unstable sort could
    // swap them.
    const std::pair<const char*, RenderPassEvent> passes[] = {
        {"last", RenderPassEvent::AfterRendering},
        {"first", RenderPassEvent::BeforeRenderingOpaques},
        {"before transparents", RenderPassEvent::BeforeRenderingTransparents},
        {"after opaques", RenderPassEvent::AfterRenderingOpaques},
        {"also before transparents", RenderPassEvent::BeforeRenderingTransparents},
        {"after transparents", RenderPassEvent::AfterRenderingTransparents},
        {"after post-processing", RenderPassEvent::AfterRenderingPostProcessing},
        {"before post-processing", RenderPassEvent::BeforeRenderingPostProcessing},
    };
    for (const auto& [label, event] : passes) {
        markers->passes.push_back(std::make_unique<MarkerPass>(label, event));
    }
    auto inactive = std::make_shared<MarkerFeature>();
    inactive->passes.push_back(
        std::make_unique<MarkerPass>("inactive", RenderPassEvent::AfterRenderingOpaques));
    // Switched off before it is added. It is still created once, as checked at the end, but its
    // pass must not appear in the log.
    inactive->isActive = false;
    renderer.AddFeature(markers);
    renderer.AddFeature(inactive);

    Render(camera);
    Render(camera);  // the pass list is rebuilt, not appended to

    const Log frame = {
        "BeginSample run first",
        "DrawRenderers opaque mask ffffffff",
        "BeginSample run after opaques",
        "BeginSample run before transparents",
        "BeginSample run also before transparents",
        "DrawRenderers transparent mask ffffffff",
        "BeginSample run after transparents",
        "BeginSample run before post-processing",
        "BeginSample run after post-processing",
        "BeginSample run last",
    };
    // Two frames must give exactly the same ten lines twice. A pass list that kept growing would
    // repeat the marker lines in the second frame.
    Log twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    // The word run in the prefix leaves out the markers' set-up, configure and clean-up lines.
    EXPECT_EQ(Only(backend.log, {"BeginSample run", "DrawRenderers"}), twice);
    EXPECT_EQ(markers->created, 1);
    EXPECT_EQ(inactive->created, 1);
}

TEST_F(PipelineTest, SetUpAndCleanUpWrapTheCameraFrame) {
    Camera& camera = MakeCamera("Main");
    camera.clearColor = glm::vec4(0.0f);
    auto markers = std::make_shared<MarkerFeature>();
    // B is added first but runs last, so the log tells sorted order from the order of adding.
    markers->passes.push_back(std::make_unique<MarkerPass>("B", RenderPassEvent::AfterRendering));
    markers->passes.push_back(
        std::make_unique<MarkerPass>("A", RenderPassEvent::BeforeRenderingOpaques));
    renderer.AddFeature(markers);

    Render(camera);

    // Set-up and configure run as a pair for one pass before the next pass is touched, all ahead
    // of BeginCamera. Clean-up also goes in running order, A before B and not reversed, and ends
    // before EndCamera.
    EXPECT_EQ(backend.log, (Log{
                               "BeginSample setup A",
                               "BeginSample configure A",
                               "BeginSample setup B",
                               "BeginSample configure B",
                               "BeginCamera Main 1920x1080",
                               "ClearRenderTarget depth color 0.00 0.00 0.00 0.00",
                               "BeginSample run A",
                               "DrawRenderers opaque mask ffffffff",
                               "DrawRenderers transparent mask ffffffff",
                               "BeginSample run B",
                               "BeginSample cleanup A",
                               "BeginSample frame cleanup A",
                               "BeginSample cleanup B",
                               "BeginSample frame cleanup B",
                               "EndCamera Main",
                           }));
}

TEST_F(PipelineTest, FrameRendersActiveGameCamerasInAscendingDepth) {
    struct CameraCase {
        const char* name;
        int depth;
        CameraType type;
    };
    // Middle and Tie share depth 0 and must keep their order in the list. The cameras to be left
    // out have lower depths than Early, so one that slipped through would head the log.
    const CameraCase cameraCases[] = {
        {"Late", 2, CameraType::Game},        {"Early", -1, CameraType::Game},
        {"Middle", 0, CameraType::Game},      {"Tie", 0, CameraType::Game},
        {"Disabled", -5, CameraType::Game},   {"Inactive", -5, CameraType::Game},
        {"Preview", -3, CameraType::Preview}, {"Reflection", -3, CameraType::Reflection},
    };
    std::vector<Camera*> cameras;
    for (const CameraCase& c : cameraCases) {
        Camera& camera = MakeCamera(c.name);
        camera.depth = c.depth;
        camera.cameraType = c.type;
        cameras.push_back(&camera);
    }
    // Indexes 4 and 5 are the Disabled and Inactive rows, so they have to follow any reordering of
    // the table. One camera loses its component, the other its whole object.
    cameras[4]->SetEnabled(false);
    cameras[5]->gameObject().SetActive(false);
    // A null entry in the list is skipped.
    cameras.push_back(nullptr);

    renderer.RenderFrame(context, cameras);

    EXPECT_EQ(Only(backend.log, {"BeginCamera"}),
              (Log{"BeginCamera Early 1920x1080", "BeginCamera Middle 1920x1080",
                   "BeginCamera Tie 1920x1080", "BeginCamera Late 1920x1080"}));
}

TEST_F(PipelineTest, SimpleBlitCopiesThroughItsMaterialForGameAndSceneViewCameras) {
    const std::string blitThrough =
        "Blit Camera -> _TempTexture through Hidden/ScreenFinish pass 0";
    const std::string blitBack = "Blit _TempTexture -> Camera";
    struct Case {
        const char* name;
        CameraType type;
        bool setGlobalInverseView;
        const char* propertyName;
        bool hasMaterial;
        // An empty list means that the pass must neither set the matrix nor blit.
        Log expected;
    };
    // The rows change one condition at a time from the game camera: the matrix name, the matrix
    // switch, the camera type, then the material.
    const Case cases[] = {
        {"game camera",
         CameraType::Game,
         true,
         "_InverseView",
         true,
         {"SetGlobalMatrix _InverseView", blitThrough, blitBack}},
        {"renamed matrix",
         CameraType::Game,
         true,
         "_CameraToWorld",
         true,
         {"SetGlobalMatrix _CameraToWorld", blitThrough, blitBack}},
        {"no matrix", CameraType::Game, false, "_InverseView", true, {blitThrough, blitBack}},
        {"scene view",
         CameraType::SceneView,
         true,
         "_InverseView",
         true,
         {"SetGlobalMatrix _InverseView", blitThrough, blitBack}},
        {"preview camera", CameraType::Preview, true, "_InverseView", true, {}},
        {"reflection camera", CameraType::Reflection, true, "_InverseView", true, {}},
        {"no material", CameraType::Game, true, "_InverseView", false, {}},
    };
    Camera& camera = MakeCamera("Main");
    auto blit = AddBlit(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera and one feature serve all the cases, so lines of the case before must go
        // first.
        backend.log.clear();
        camera.cameraType = c.type;
        // The settings are changed after the feature was added, so this also shows that they are
        // read anew for a frame.
        blit->settings.setGlobalInverseView = c.setGlobalInverseView;
        blit->settings.inverseViewPropertyName = c.propertyName;
        blit->settings.material =
            c.hasMaterial ? engine::MakeMaterial(engine::shaders::kScreenFinish) : nullptr;

        Render(camera);

        EXPECT_EQ(Only(backend.log, {"SetGlobalMatrix", "Blit"}), c.expected);
        // The temporary image is the pipeline's to release, whether or not it was used.
        EXPECT_EQ(Only(backend.log, {"GetTemporaryRT", "ReleaseTemporaryRT"}),
                  (Log{"GetTemporaryRT _TempTexture 1920x1080 Point",
                       "ReleaseTemporaryRT _TempTexture"}));
    }
}

TEST_F(PipelineTest, SimpleBlitWithNothingToRunTakesNoCommandList) {
    Camera& camera = MakeCamera("Main");
    SimpleBlit blit;
    blit.Create();
    // Create has to run before this, because it makes the pass.
    SimpleBlit::CustomRenderPass& pass = *blit.m_ScriptablePass;
    const engine::RenderingData data{engine::CameraData::For(camera, renderer)};
    struct Case {
        const char* name;
        const SimpleBlit::Settings* settings;
    };
    const Case cases[] = {{"no material", &blit.settings}, {"no settings", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass looks at settings it does not own. Null stands for no settings at all and must
        // end the pass as quietly as a missing material.
        pass.settings = c.settings;
        // With idle lists in the pool, a Get followed by a Release would leave the created count
        // as it was and go unnoticed. With the pool drained, a Get has to create a list. The lists
        // return at the end of each round.
        const DrainedPool drained;
        // Read after draining, so that it holds whatever happened before.
        const int created = CommandBufferPool::createdCount();

        pass.Execute(context, data);

        EXPECT_EQ(CommandBufferPool::createdCount(), created);
        // Nothing may be scheduled either, not even an empty list.
        EXPECT_EQ(context.scheduledCount(), 0u);
    }
}

TEST_F(PipelineTest, CommandListsGoBackToThePoolEveryFrame) {
    Camera& camera = MakeCamera("Main");
    AddPixelize(1u << 8);
    AddBlit(engine::MakeMaterial(engine::shaders::kScreenFinish));
    // The first frame may create lists; the counts are read after it, when the pool has as many as
    // a frame needs.
    Render(camera);
    const int created = CommandBufferPool::createdCount();
    const int inUse = CommandBufferPool::inUseCount();

    for (int frame = 0; frame < 100; ++frame) {
        Render(camera);
    }

    // A list lost per frame would raise both counts; one released and not reused would raise the
    // created count.
    EXPECT_EQ(CommandBufferPool::createdCount(), created);
    EXPECT_EQ(CommandBufferPool::inUseCount(), inUse);
    // The first frame and the 100 in the loop, which proves that the pass really ran in each.
    EXPECT_EQ(std::count(backend.log.begin(), backend.log.end(), "BeginSample Pixelize Pass"), 101);
}

TEST_F(PipelineTest, SimpleBlitMaterialChangeTakesEffectOnTheNextFrame) {
    Camera& camera = MakeCamera("Main");
    auto blit = AddBlit(nullptr);
    blit->settings.setGlobalInverseView = false;
    // The last frame has no material and adds no blit lines, so three frames leave two pairs. A
    // pass that held on to its first material would repeat the screen finish.
    const engine::MaterialRef frames[] = {engine::MakeMaterial(engine::shaders::kScreenFinish),
                                          engine::MakeMaterial("Custom/Outline"), nullptr};
    for (const engine::MaterialRef& material : frames) {
        blit->settings.material = material;
        Render(camera);
    }

    EXPECT_EQ(Only(backend.log, {"Blit"}),
              (Log{"Blit Camera -> _TempTexture through Hidden/ScreenFinish pass 0",
                   "Blit _TempTexture -> Camera",
                   "Blit Camera -> _TempTexture through Custom/Outline pass 0",
                   "Blit _TempTexture -> Camera"}));
}

}  // namespace
}  // namespace skerry
