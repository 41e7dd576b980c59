/*
 * Tests the way from an asset name to pixels on the screen, in three groups that need more and
 * more of the engine. Asset lookup runs against a scratch folder and the default asset folder;
 * text measuring, line layout and glyph baking run on a FontAtlas with no window; drawing renders
 * into a hidden window and reads the pixels back. The drawing tests build a small canvas, render
 * one or more frames and compare pixels at computed positions or count colours, so their numbers
 * depend on the scale between the 1920 x 1080 reference canvas and the window they open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/gl/GlBackend2D.h"
#include "engine/gfx/gl/GlDevice.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/ui/FontAtlas.h"
#include "engine/widgets/ui/UiRenderer.h"

namespace engine {
namespace {

// ---- Asset files --------------------------------------------------------------------------

class ScratchAssets : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so test processes running at the
    // same time do not delete each other's files in TearDown().
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("skerry-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "images");
        std::filesystem::create_directories(root_ / "fonts");
        // One byte is enough, as these tests look files up by path and do not decode them.
        std::ofstream(root_ / "images" / "coin.png") << "x";
        std::ofstream(root_ / "fonts" / "Face.ttf") << "x";
        resources_.SetAssetRoot(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    Log log_;
    Resources resources_{log_};
    std::filesystem::path root_;
};

// In these cases a leading Fonts, Images or Sounds in exactly that spelling is turned to lower
// case. The rest of the path is left alone, no extension is added, and FONTS or another folder
// such as config passes through as it stands.
TEST(AssetFilePath, MapsTheKindPrefixesToTheirFoldersCaseSensitively) {
    EXPECT_EQ(AssetFilePath("Fonts/DotGothic16-Regular.ttf"), "fonts/DotGothic16-Regular.ttf");
    EXPECT_EQ(AssetFilePath("Images/ui/coin"), "images/ui/coin");
    EXPECT_EQ(AssetFilePath("Sounds/shot.wav"), "sounds/shot.wav");
    EXPECT_EQ(AssetFilePath("fonts/Face.ttf"), "fonts/Face.ttf");
    EXPECT_EQ(AssetFilePath("FONTS/Face.ttf"), "FONTS/Face.ttf");
    EXPECT_EQ(AssetFilePath("config/game_config.json"), "config/game_config.json");
}

// An extension may be listed with or without its dot. Without a list the name has to match a file
// exactly, so Images/coin is not found although coin.png exists, and a folder does not count as a
// file.
TEST_F(ScratchAssets, FindsTheFileAsGivenOrWithAnExtension) {
    EXPECT_EQ(FindAssetFile(resources_, "Images/coin.png"), root_ / "images" / "coin.png");
    EXPECT_EQ(FindAssetFile(resources_, "Images/coin", {".jpg", ".png"}),
              root_ / "images" / "coin.png");
    EXPECT_EQ(FindAssetFile(resources_, "Images/coin", {"png"}), root_ / "images" / "coin.png");
    EXPECT_EQ(FindAssetFile(resources_, "Fonts/Face", {".ttf"}), root_ / "fonts" / "Face.ttf");
    EXPECT_EQ(FindAssetFile(resources_, "Images/coin"), std::nullopt);
    EXPECT_EQ(FindAssetFile(resources_, "Images/gem", {".png"}), std::nullopt);
    EXPECT_EQ(FindAssetFile(resources_, "Images", {".png"}), std::nullopt) << "a folder";
}

// Both paths lead to a file that exists, so the empty result comes from the refusal of ".." and of
// absolute paths, not from a failed search. Nothing is logged either; a caller that wants a text
// asks DescribeMissingAsset() for it.
TEST_F(ScratchAssets, RefusesPathsOutOfTheAssetFolderWithoutLogging) {
    LogCapture capture(log_);
    EXPECT_EQ(FindAssetFile(resources_, "Images/../images/coin.png"), std::nullopt);
    EXPECT_EQ(FindAssetFile(resources_, (root_ / "images" / "coin.png").string()), std::nullopt);
    EXPECT_TRUE(capture.lines().empty());
}

// The message names the path after the folder mapping, adds the missing dot to jpg, and leaves out
// the bracket when no extensions were given. A refused path yields the reason instead of a
// location.
TEST_F(ScratchAssets, SaysWhereItLookedOrWhyItRefused) {
    EXPECT_EQ(DescribeMissingAsset(resources_, "Images/gem", {".png", "jpg"}),
              "no file at " + (root_ / "images" / "gem").string() + " (nor with .png .jpg)");
    EXPECT_EQ(DescribeMissingAsset(resources_, "Sounds/hit.wav"),
              "no file at " + (root_ / "sounds" / "hit.wav").string());
    EXPECT_EQ(DescribeMissingAsset(resources_, "Images/../../x"), "refused: \"..\" is not allowed");
}

TEST(AssetFilePath, TheDefaultFontShipsInTheAssetFolder) {
    Log log;
    Resources resources(log);
    const auto file = FindAssetFile(resources, kDefaultFont);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, resources.assetRoot() / "fonts" / "DotGothic16-Regular.ttf");
    EXPECT_TRUE(std::filesystem::is_regular_file(file->parent_path() / "DotGothic16-OFL.txt"));
}

// Just the first folder is lowered: Effects, Music and Cards keep their capitals, which matters on
// file systems that tell case apart. The music resolves to .ogg, the second entry of its list.
TEST(AssetFilePath, SoundsAndPicturesKeepTheCaseOfTheirFolders) {
    Log log;
    Resources resources(log);
    EXPECT_EQ(FindAssetFile(resources, "Sounds/Effects/btn_click", {".wav", ".ogg"}),
              resources.assetRoot() / "sounds" / "Effects" / "btn_click.wav");
    EXPECT_EQ(FindAssetFile(resources, "Sounds/Music/sea_loop", {".wav", ".ogg"}),
              resources.assetRoot() / "sounds" / "Music" / "sea_loop.ogg");
    EXPECT_EQ(FindAssetFile(resources, "Images/Cards/Tower_1", {".png"}),
              resources.assetRoot() / "images" / "Cards" / "Tower_1.png");
}

// ---- Font atlas ---------------------------------------------------------------------------

class FontAtlasTest : public ::testing::Test {
protected:
    // The font is loaded once for the suite, and the tests share the atlas. Glyphs baked by one
    // test are therefore still there in the next, so a test that counts bakes has to compare with
    // a count taken just before.
    static void SetUpTestSuite() {
        Log log;
        Resources resources(log);
        const auto file = FindAssetFile(resources, kDefaultFont);
        ASSERT_TRUE(file.has_value());
        atlas_ = std::make_unique<FontAtlas>();
        std::string error;
        ASSERT_TRUE(atlas_->LoadFile(*file, error)) << error;
    }
    static void TearDownTestSuite() { atlas_.reset(); }

    static std::unique_ptr<FontAtlas> atlas_;
};

std::unique_ptr<FontAtlas> FontAtlasTest::atlas_;

// Measure() returns the width and height of the text block. Both single-line texts are equally
// high, doubling the size doubles both values, and an empty string measures 0 in both directions
// instead of one line high.
TEST_F(FontAtlasTest, LongerTextMeasuresWiderAndSizeScalesLinearly) {
    const glm::vec2 one = atlas_->Measure("Skerry", 32.0f);
    const glm::vec2 two = atlas_->Measure("Skerry Skerry", 32.0f);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(two.x, one.x);
    EXPECT_FLOAT_EQ(one.y, two.y);
    const glm::vec2 big = atlas_->Measure("Skerry", 64.0f);
    EXPECT_FLOAT_EQ(big.x, 2.0f * one.x);
    EXPECT_FLOAT_EQ(big.y, 2.0f * one.y);
    EXPECT_EQ(atlas_->Measure("", 32.0f), glm::vec2(0.0f));
    EXPECT_GT(atlas_->Measure("塔", 32.0f).x, 0.0f) << "characters outside the first bake";
}

TEST_F(FontAtlasTest, ANewLineAddsALineAndTheWidestLineSetsTheWidth) {
    const float line = atlas_->LineHeight(40.0f);
    EXPECT_GT(line, 0.0f);
    EXPECT_FLOAT_EQ(atlas_->Measure("abc", 40.0f).y, line);
    const glm::vec2 two = atlas_->Measure("a\nabc", 40.0f);
    EXPECT_FLOAT_EQ(two.y, 2.0f * line);
    EXPECT_FLOAT_EQ(two.x, atlas_->Measure("abc", 40.0f).x);
    // The line spacing factor stretches the steps between lines but not the first line: three
    // lines at 1.5 are 1 + 2 x 1.5 = 4 line heights.
    EXPECT_FLOAT_EQ(atlas_->Measure("a\nb\nc", 40.0f, 1.5f).y, line + 2.0f * 1.5f * line);
    EXPECT_FLOAT_EQ(atlas_->Measure("a\n", 40.0f).y, 2.0f * line) << "a trailing empty line";
}

TEST_F(FontAtlasTest, AlignmentPlacesTheBlockAndEachLineInsideTheRect) {
    const Rect box{100.0f, 50.0f, 600.0f, 300.0f};
    const std::string text = "Wave 3\nGold 120 coins";
    const glm::vec2 size = atlas_->Measure(text, 36.0f);
    struct Case {
        TextAlignment alignment;
        float column;  // 0 left, 0.5 centre, 1 right
        float row;     // 0 top, 0.5 middle, 1 bottom
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0.0f, 0.0f},    {TextAlignment::UpperCenter, 0.5f, 0.0f},
        {TextAlignment::UpperRight, 1.0f, 0.0f},   {TextAlignment::MiddleLeft, 0.0f, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1.0f, 0.5f},
        {TextAlignment::LowerLeft, 0.0f, 1.0f},    {TextAlignment::LowerCenter, 0.5f, 1.0f},
        {TextAlignment::LowerRight, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextLayout layout = atlas_->Layout(text, 36.0f, box, c.alignment);
        EXPECT_NEAR(layout.bounds.width, size.x, 1e-3f);
        EXPECT_NEAR(layout.bounds.height, size.y, 1e-3f);
        EXPECT_NEAR(layout.bounds.y, box.y + (box.height - size.y) * c.row, 1e-3f);
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const Rect& line : layout.lines) {
            // Every line on its own: flush left, centred or flush right in the box.
            EXPECT_NEAR(line.x, box.x + (box.width - line.width) * c.column, 1e-3f);
        }
        // The two lines must differ in width, otherwise aligning just the block as a whole would
        // pass the check on each line.
        EXPECT_LT(layout.lines[0].width, layout.lines[1].width);
        EXPECT_NEAR(layout.lines[1].y - layout.lines[0].y, atlas_->LineHeight(36.0f), 1e-3f);
        // The glyphs stay inside their lines.
        ASSERT_FALSE(layout.glyphs.empty());
        for (const PlacedGlyph& glyph : layout.glyphs) {
            EXPECT_GE(glyph.quad.x, layout.bounds.x - 1.0f);
            EXPECT_LE(glyph.quad.x + glyph.quad.width,
                      layout.bounds.x + layout.bounds.width + 1.0f);
            EXPECT_GE(glyph.quad.y, layout.bounds.y - 1.0f);
            EXPECT_LE(glyph.quad.y + glyph.quad.height,
                      layout.bounds.y + layout.bounds.height + 1.0f);
        }
    }
}

TEST_F(FontAtlasTest, TextLargerThanTheRectOverflowsAroundItsAnchor) {
    const Rect box{0.0f, 0.0f, 20.0f, 10.0f};
    const TextLayout layout =
        atlas_->Layout("A long line of text", 32.0f, box, TextAlignment::MiddleCenter);
    EXPECT_NEAR(layout.bounds.center().x, box.center().x, 1e-3f);
    EXPECT_NEAR(layout.bounds.center().y, box.center().y, 1e-3f);
    EXPECT_GT(layout.bounds.width, box.width);
}

TEST_F(FontAtlasTest, WrappedTextBreaksAtSpacesToFitTheWidth) {
    // The extra unit keeps rounding from breaking a line that fits exactly. "tower damage" would
    // fit by itself, but lines are filled from the left: with "all" in front the third word no
    // longer fits, so the first line ends after "tower" and "damage" moves down to join "+20 %".
    const float width = atlas_->Measure("tower damage", 32.0f).x + 1.0f;
    const Rect box{0.0f, 0.0f, width, 200.0f};
    const TextLayout layout = atlas_->Layout("all tower damage +20 %\nfor ever", 32.0f, box,
                                             TextAlignment::UpperLeft, 1.0f, true);
    ASSERT_EQ(layout.lines.size(), 3u) << "\"all tower\" / \"damage +20 %\" / \"for ever\"";
    for (const Rect& line : layout.lines) {
        EXPECT_LE(line.width, width);
    }
    // A single word wider than the box keeps its line and overflows; unwrapped text never breaks.
    EXPECT_EQ(atlas_
                  ->Layout("unbreakable", 32.0f, Rect{0, 0, 10, 200}, TextAlignment::UpperLeft,
                           1.0f, true)
                  .lines.size(),
              1u);
    EXPECT_EQ(atlas_->Layout("all tower damage", 32.0f, box, TextAlignment::UpperLeft).lines.size(),
              1u);
}

TEST_F(FontAtlasTest, GlyphsAreBakedHardEdgedAndNewCharactersOnFirstUse) {
    ASSERT_FALSE(atlas_->pages().empty());
    std::size_t covered = 0;
    for (const FontAtlasPage* page : atlas_->pages()) {
        // Each coverage byte must be fully off or fully on. covered counts the set ones, so that
        // pages without any glyph cannot pass the whole test unnoticed.
        for (const std::uint8_t texel : page->coverage) {
            ASSERT_TRUE(texel == 0 || texel == 255) << "a soft texel: " << int(texel);
            covered += texel == 255;
        }
        // The texture's alpha is the coverage; red, green and blue grow it by 1, 2 and 3 texels.
        const std::vector<std::uint8_t> texture = FontAtlas::FirstTexture(*page);
        // The texture has four bytes per texel in row order, so texel t starts at t * 4 and the
        // texel below it is t + width. Its first kWhiteRows rows are opaque whatever the coverage
        // holds, so they are left out of the neighbour checks.
        for (std::size_t t = 0; t < page->coverage.size(); ++t) {
            const std::uint8_t* rgba = &texture[t * 4];
            const bool opaqueRow = t < std::size_t(page->width) * FontAtlas::kWhiteRows;
            ASSERT_EQ(rgba[3], opaqueRow ? 255 : page->coverage[t]);
            // Each wider outline contains the narrower one, so within a texel the values can rise
            // but not fall from alpha through red and green to blue.
            ASSERT_TRUE(rgba[3] <= rgba[0] && rgba[0] <= rgba[1] && rgba[1] <= rgba[2]) << t;
            if (!opaqueRow && page->coverage[t] == 255) {
                // A covered texel's neighbours three across and two down are within the
                // outline of radius three, its diagonal neighbour within radius one.
                ASSERT_EQ(texture[(t + 3) * 4 + 2], 255);
                ASSERT_EQ(texture[(t + 2 * std::size_t(page->width)) * 4 + 1], 255);
                ASSERT_EQ(texture[(t + std::size_t(page->width) + 1) * 4 + 0], 255);
            }
        }
    }
    EXPECT_GT(covered, 0u);
    // The three characters must not have been baked by anything earlier in this process, as the
    // sum below expects exactly three new glyphs.
    const std::size_t before = atlas_->bakedGlyphCount();
    const TextLayout layout =
        atlas_->Layout("冰霜塔", 32.0f, Rect{0, 0, 200, 40}, TextAlignment::UpperLeft);
    EXPECT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(atlas_->bakedGlyphCount(), before + 3);
    // A pixel font at its bake size: a glyph's quad is its texels, one to a pixel.
    for (const PlacedGlyph& glyph : layout.glyphs) {
        EXPECT_NEAR(glyph.quad.width,
                    (glyph.uvMax.x - glyph.uvMin.x) * static_cast<float>(FontAtlas::kPageSize),
                    1e-3f);
    }
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a×✓塔"), std::u32string(U"a×✓塔"));
    // The literal is split because \xFFb would be read as one hexadecimal escape. 0xFF cannot
    // occur in UTF-8, so it becomes one replacement character and decoding goes on with the b.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              std::u32string(U"a\uFFFDb"));
    // These are the first two bytes of the three-byte 塔. Each leftover byte is replaced on its
    // own, so the result has two replacement characters, not one.
    EXPECT_EQ(DecodeUtf8("\xE5\xA1"), std::u32string(U"\uFFFD\uFFFD")) << "cut short";
}

// ---- Drawing ------------------------------------------------------------------------------

using Color = glm::u8vec4;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Rows run from the top without padding, four bytes to a pixel. x and y must lie inside the
    // picture.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
};

Color Bytes(const glm::vec4& color) {
    // Adding 0.5 turns the truncating conversion into rounding: 0.85 x 255 = 216.75 becomes 217.
    // Clamping first keeps values outside 0 to 1 from overflowing a byte.
    return Color(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

::testing::AssertionResult SameRgb(const Color& actual, const Color& expected, int tolerance = 2) {
    // Alpha is ignored. The tolerance of 2 per channel absorbs rounding differences between
    // Bytes() and the GPU. The result converts to bool, so the same function serves EXPECT_TRUE,
    // where a failure prints both colours, and the loops that count pixels.
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

std::filesystem::path BesideTheTests(const std::string& name) {
    std::error_code error;
    // Linux keeps a link to the running program here. If it cannot be read, the bare name is
    // returned and the picture goes to the current directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(name) : exe.parent_path() / name;
}

// A hidden offscreen window with a GL context, a runtime with a camera clearing to `sky`, and
// the renderer that draws the camera and then the interface.
class UiDrawTest : public ::testing::Test {
protected:
    // Called by each test instead of SetUp(), because the window size sets the scale that a test's
    // numbers rely on. The window comes first, since the device and the renderers need its GL
    // context.
    void Open(int width, int height) {
        // SDL reads this when its video system starts, so it has to be set before the window is
        // created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        settings.vsync = false;
        std::string why;
        window_ = SdlWindow::Create(settings, why);
        ASSERT_NE(window_, nullptr)
            << "no offscreen GL (Mesa's EGL and llvmpipe are needed): " << why;
        runtime_ = std::make_unique<Runtime>();
        runtime_->log().SetEchoToStderr(false);
        scene_ = &runtime_->CreateScene("Ui");
        camera_ = &scene_->CreateObject("Camera").AddComponent<Camera>();
        camera_->clearColor = kSky;
        device_ = std::make_unique<gl::GlDevice>(runtime_->log());
        renderer_ = std::make_unique<Renderer>(*runtime_, *device_);
        backend2D_ = std::make_unique<gl::GlBackend2D>();
        ui_ = std::make_unique<UiRenderer>(*backend2D_);
        ASSERT_TRUE(renderer_->Initialize(why)) << why;
        ASSERT_TRUE(ui_->Initialize(why)) << why;
    }

    // What uses the GL context goes before the window that provides it, and the renderers go
    // before the device, backend and runtime they were given. Resetting an empty pointer does
    // nothing, so a test may call this itself and then open a second window.
    void TearDown() override {
        renderer_.reset();
        ui_.reset();
        backend2D_.reset();
        device_.reset();
        runtime_.reset();
        window_.reset();
    }

    GameObject& MakeCanvas() {
        GameObject& object = scene_->CreateObject("Canvas");
        object.AddComponent<RectTransform>().Stretch();
        object.AddComponent<Canvas>();
        return object;
    }

    // Anchors are fractions of the parent with y running down, and sizes and offsets are in canvas
    // units. An anchor of {0.5, 1.0} with an offset of {0, -48} thus means the bottom centre,
    // raised by 48 units.
    static RectTransform& Add(GameObject& parent, const std::string& name, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
        auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
        rect.Place(anchor, size, offset);
        return rect;
    }

    static Image& AddImage(GameObject& parent, const std::string& name, glm::vec4 color,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
        auto& image = Add(parent, name, anchor, size, offset).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    static TextLabel& AddLabel(GameObject& parent, const std::string& text, float fontSize) {
        auto& rect = parent.CreateChild("Text").AddComponent<RectTransform>();
        rect.Stretch();
        auto& label = rect.gameObject().AddComponent<TextLabel>();
        label.SetText(text);
        label.fontSize = fontSize;
        label.color = glm::vec4(1.0f);
        return label;
    }

    // One frame as the game session runs it: the canvases fitted to the window and projected
    // through the camera, the frame, the drawing. Unfitted, the renderer fits them itself.
    Picture Render(bool fit = true) {
        const glm::vec2 screen(static_cast<float>(window_->width()),
                               static_cast<float>(window_->height()));
        if (fit) {
            UiLayout::UpdateCanvases(*runtime_, screen, Rect{0.0f, 0.0f, screen.x, screen.y},
                                     camera_);
        }
        runtime_->Frame(1.0 / 60.0);
        renderer_->Render(window_->width(), window_->height());
        ui_->Draw(*runtime_, window_->width(), window_->height());
        Picture picture;
        picture.width = window_->width();
        picture.height = window_->height();
        EXPECT_TRUE(window_->ReadPixels(picture.rgba));
        EXPECT_EQ(picture.rgba.size(),
                  static_cast<std::size_t>(picture.width) * picture.height * 4);
        return picture;
    }

    // Screen pixels of a rectangle, rounded to the pixels whose centres it covers.
    static Rect OnScreen(const RectTransform& rect) {
        const Rect r = rect.screenRect();
        const float x0 = std::round(r.x);
        const float y0 = std::round(r.y);
        // The width is the difference of the rounded edges, not the rounded width, so rectangles
        // that touch still share an edge. A rectangle from 26.67 to 293.33 becomes 27 to 293 with
        // a width of 266, where rounding 266.67 would give 267.
        return Rect{x0, y0, std::round(r.x + r.width) - x0, std::round(r.y + r.height) - y0};
    }

    static constexpr glm::vec4 kSky{0.1f, 0.2f, 0.3f, 1.0f};
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Runtime> runtime_;
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
    std::unique_ptr<gl::GlBackend2D> backend2D_;
    std::unique_ptr<gl::GlDevice> device_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
};

TEST_F(UiDrawTest, PanelButtonTextAndMaskDrawCrispOverTheScene) {
    Open(1280, 720);  // the reference canvas at two thirds
    constexpr glm::vec4 kPanel{0.85f, 0.55f, 0.2f, 1.0f};
    constexpr glm::vec4 kButton{0.2f, 0.6f, 0.3f, 1.0f};
    constexpr glm::vec4 kViewport{0.15f, 0.1f, 0.3f, 1.0f};
    constexpr glm::vec4 kInside{0.9f, 0.1f, 0.15f, 1.0f};
    GameObject& canvas = MakeCanvas();
    Image& panel = AddImage(canvas, "Panel", kPanel, {0.5f, 0.5f}, {1200.0f, 720.0f});
    // The title at 96 units: 64 pixels, two pixels to a texel, over a drop shadow.
    RectTransform& titleArea =
        Add(panel.gameObject(), "Title", {0.5f, 0.0f}, {1100.0f, 120.0f}, {0.0f, 24.0f});
    TextLabel& title = AddLabel(titleArea.gameObject(), "Skerry × 3 • ↑ 冰霜塔", 96.0f);
    title.shadowColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);
    // 6 units are 4 pixels at this scale and so 2 whole texels, which keeps the shadow on the same
    // pixel grid as the letters.
    title.shadowOffset = {6.0f, 6.0f};
    // A rounded button with an outlined label at 72 units (48 pixels).
    Image& button = AddImage(panel.gameObject(), "Button", kButton, {0.5f, 1.0f}, {480.0f, 150.0f},
                             {0.0f, -48.0f});
    button.cornerRadius = 60.0f;
    TextLabel& play = AddLabel(button.gameObject(), "PLAY ×2", 72.0f);
    play.outlineWidth = 4.0f;
    play.outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // A masked viewport whose content reaches past its right edge.
    Image& viewport = AddImage(panel.gameObject(), "Viewport", kViewport, {0.0f, 0.5f},
                               {300.0f, 240.0f}, {60.0f, 0.0f});
    viewport.gameObject().AddComponent<RectMask>();
    // The content starts 150 units into the 300 wide viewport and is 420 wide, so 270 units, or
    // 180 pixels, lie beyond the mask.
    Image& content = AddImage(viewport.gameObject(), "Content", kInside, {0.0f, 0.5f},
                              {420.0f, 120.0f}, {150.0f, 0.0f});
    AddLabel(content.gameObject(), "clipped", 48.0f).color = glm::vec4(1.0f, 1.0f, 0.6f, 1.0f);

    const Picture picture = Render();
    std::string saveError;
    const auto path = BesideTheTests("ui-draw-1280x720.png");
    // The picture is saved before the colour checks, so it can be looked at when one of them
    // fails.
    EXPECT_TRUE(SavePng(path.string(), picture.width, picture.height, picture.rgba, saveError))
        << saveError;

    // The scene around the panel, the panel at its centre.
    EXPECT_TRUE(SameRgb(picture.At(20, 20), Bytes(kSky)));
    const Rect panelRect = OnScreen(*panel.rectTransform());
    EXPECT_TRUE(
        SameRgb(picture.At(int(panelRect.center().x), int(panelRect.center().y)), Bytes(kPanel)));
    EXPECT_TRUE(SameRgb(picture.At(int(panelRect.x) + 2, int(panelRect.y) + 2), Bytes(kPanel)));

    // The button's corners are rounded away; its middle and its edges' middles are its own.
    const Rect buttonRect = OnScreen(*button.rectTransform());
    const int bx0 = int(buttonRect.x);
    const int by0 = int(buttonRect.y);
    const int bx1 = int(buttonRect.x + buttonRect.width) - 1;
    const int by1 = int(buttonRect.y + buttonRect.height) - 1;
    // The radius of 60 units is 40 pixels. A point 4 pixels in from both sides is about 36 x 1.41
    // = 51 pixels from the centre of the corner's circle, so it still shows the panel.
    for (const auto& [x, y] : {std::pair{bx0, by0},
                               {bx1, by0},
                               {bx0, by1},
                               {bx1, by1},
                               {bx0 + 4, by0 + 4},
                               {bx1 - 4, by1 - 4}}) {
        EXPECT_TRUE(SameRgb(picture.At(x, y), Bytes(kPanel))) << "corner " << x << ", " << y;
    }
    EXPECT_TRUE(SameRgb(picture.At(bx0 + 1, (by0 + by1) / 2), Bytes(kButton)));
    EXPECT_TRUE(SameRgb(picture.At((bx0 + bx1) / 2, by0 + 1), Bytes(kButton)));

    // The button's label: white letters inside a black outline, and nothing else but the face.
    int white = 0;
    int black = 0;
    int other = 0;
    for (int y = by0; y <= by1; ++y) {
        // 40 columns are skipped on each side because that is the corner radius in pixels; there
        // the panel shows beside the rounding and would be counted as other.
        for (int x = bx0 + 40; x <= bx1 - 40; ++x) {
            const Color c = picture.At(x, y);
            if (SameRgb(c, Color(255, 255, 255, 255))) {
                ++white;
            } else if (SameRgb(c, Color(0, 0, 0, 255))) {
                ++black;
            } else if (!SameRgb(c, Bytes(kButton))) {
                ++other;
            }
        }
    }
    EXPECT_GT(white, 800);
    EXPECT_GT(black, 800);
    EXPECT_EQ(other, 0) << "the label is hard-edged: letter, outline or face";

    // The title at exactly two pixels to a texel: only the panel, the letters and the shadow.
    const Rect titleRect = OnScreen(titleArea);
    std::set<std::uint32_t> colours;
    int letters = 0;
    for (int y = int(titleRect.y); y < int(titleRect.y + titleRect.height); ++y) {
        for (int x = int(titleRect.x); x < int(titleRect.x + titleRect.width); ++x) {
            const Color c = picture.At(x, y);
            // Packs the three bytes into one number so that the set compares colours exactly, with
            // no tolerance. A single blended pixel would add a fourth entry.
            colours.insert(std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16);
            letters += SameRgb(c, Color(255, 255, 255, 255)) ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 2000);
    EXPECT_EQ(colours.size(), 3u) << "panel, letter and shadow, and no blend between them";

    // The mask clips its content at its right edge: red inside, the panel beyond.
    const Rect maskRect = OnScreen(*viewport.rectTransform());
    const Rect contentRect = OnScreen(*content.rectTransform());
    // Without this overhang the probes beyond the mask would show the panel even if nothing were
    // clipped.
    ASSERT_GT(contentRect.x + contentRect.width, maskRect.x + maskRect.width + 20.0f);
    const int cy = int(contentRect.y) + 6;
    const int maskRight = int(maskRect.x + maskRect.width);
    // maskRight is the first column outside the mask and maskRight - 1 the last one inside, so
    // these two probes pin the edge to the exact pixel.
    EXPECT_TRUE(SameRgb(picture.At(maskRight - 1, cy), Bytes(kInside)));
    EXPECT_TRUE(SameRgb(picture.At(maskRight, cy), Bytes(kPanel)));
    EXPECT_TRUE(SameRgb(picture.At(maskRight + 20, cy), Bytes(kPanel)));
    EXPECT_TRUE(SameRgb(picture.At(int(contentRect.x) + 4, cy), Bytes(kInside)));
}

// Characters met after a font page is on the GPU reach it as patches of the page: the label
// draws as it does where its characters were baked before the page's first copy.
TEST_F(UiDrawTest, CharactersBakedAfterThePageIsOnTheGpuDrawAsThoseBakedBefore) {
    const auto labelSaying = [this](const std::string& text) -> TextLabel& {
        Open(480, 270);
        RectTransform& area = Add(MakeCanvas(), "Label", {0.5f, 0.5f}, {1200.0f, 300.0f});
        TextLabel& label = AddLabel(area.gameObject(), text, 160.0f);
        label.outlineWidth = 8.0f;
        label.outlineColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return label;
    };
    TextLabel& label = labelSaying("Go");
    // This frame sends the page to the GPU, so the characters added next have to reach a texture
    // that already exists.
    Render();
    label.SetText("冰霜 Go");
    const Picture late = Render();
    // The old GL objects must go before Open() replaces their window. label refers to an object of
    // the old runtime and is not used after this.
    TearDown();
    labelSaying("冰霜 Go");
    const Picture first = Render();

    ASSERT_EQ(late.rgba.size(), first.rgba.size());
    EXPECT_TRUE(late.rgba == first.rgba);
    // Two blank pictures would be equal as well, so letters and outline are counted too.
    int letters = 0;
    int outline = 0;
    for (int y = 0; y < late.height; ++y) {
        for (int x = 0; x < late.width; ++x) {
            letters += SameRgb(late.At(x, y), Color(255, 255, 255, 255)) ? 1 : 0;
            outline += SameRgb(late.At(x, y), Color(0, 0, 0, 255)) ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 500);
    EXPECT_GT(outline, 500);
}

TEST_F(UiDrawTest, AMissingFontAndAMissingPictureAreNamedOnceAndTheFrameGoesOn) {
    Open(480, 270);
    LogCapture capture(runtime_->log());
    constexpr glm::vec4 kTint{0.3f, 0.7f, 0.9f, 1.0f};
    GameObject& canvas = MakeCanvas();
    Image& missingPicture = AddImage(canvas, "Icon", kTint, {0.25f, 0.5f}, {400.0f, 400.0f});
    missingPicture.SetPicture("Images/no_such_icon");
    RectTransform& lost = Add(canvas, "Lost", {0.75f, 0.25f}, {800.0f, 300.0f});
    AddLabel(lost.gameObject(), "WWWW", 200.0f).font = "Fonts/NoSuchFont.ttf";
    RectTransform& found = Add(canvas, "Found", {0.75f, 0.75f}, {800.0f, 300.0f});
    AddLabel(found.gameObject(), "WWWW", 200.0f);

    Render();
    const Picture picture = Render();  // a second frame names nothing again

    // The quotes are part of the search text, so the message has to name the path exactly as it
    // was given.
    auto errorsNaming = [&](const std::string& path) {
        return std::count_if(capture.lines().begin(), capture.lines().end(), [&](const auto& l) {
            return l.level == LogLevel::Error && l.text.find(path) != std::string::npos;
        });
    };
    EXPECT_EQ(errorsNaming("\"Images/no_such_icon\""), 1);
    EXPECT_EQ(errorsNaming("\"Fonts/NoSuchFont.ttf\""), 1);
    EXPECT_EQ(capture.lines().size(), 2u);

    // The picture is a plain rectangle of its colour; the lost label draws nothing; the label in
    // the shipped font draws.
    const Rect icon = OnScreen(*missingPicture.rectTransform());
    EXPECT_TRUE(SameRgb(picture.At(int(icon.center().x), int(icon.center().y)), Bytes(kTint)));
    auto lettersIn = [&](const Rect& r) {
        int count = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y) {
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                count += SameRgb(picture.At(x, y), Color(255, 255, 255, 255)) ? 1 : 0;
            }
        }
        return count;
    };
    // Both labels have the same text and size, so the second is the control: the count of 0 is due
    // to the missing font, and one lost label does not keep the next from drawing.
    EXPECT_EQ(lettersIn(OnScreen(lost)), 0);
    EXPECT_GT(lettersIn(OnScreen(found)), 100);
}

TEST_F(UiDrawTest, PanelsButtonsAndLabelsShareOneDrawCallUntilAPictureOrMaskComesBetween) {
    Open(320, 180);
    GameObject& canvas = MakeCanvas();
    Image& panel = AddImage(canvas, "Panel", glm::vec4(0.2f, 0.2f, 0.3f, 1.0f), {0.5f, 0.5f},
                            {1600.0f, 900.0f});
    Image& button = AddImage(panel.gameObject(), "Button", glm::vec4(0.2f, 0.6f, 0.3f, 1.0f),
                             {0.5f, 0.5f}, {600.0f, 200.0f});
    button.cornerRadius = 40.0f;
    AddLabel(button.gameObject(), "OK", 96.0f).outlineWidth = 6.0f;
    const Picture picture = Render(false);
    // Not fitted by anyone, the canvas is fitted to the whole window by the renderer: a sixth.
    EXPECT_EQ(OnScreen(*panel.rectTransform()), (Rect{27.0f, 15.0f, 266.0f, 150.0f}));
    EXPECT_TRUE(SameRgb(picture.At(4, 4), Bytes(kSky)));
    EXPECT_TRUE(SameRgb(picture.At(30, 18), Color(51, 51, 77, 255)));
    EXPECT_EQ(ui_->stats().canvases, 1);
    EXPECT_EQ(ui_->stats().quads, 2 + 2 * 2);  // two rectangles, two outlined letters
    EXPECT_EQ(ui_->stats().drawCalls, 1);

    Image& masked = AddImage(panel.gameObject(), "Masked", glm::vec4(1.0f), {0.0f, 0.0f},
                             {200.0f, 200.0f}, {20.0f, 20.0f});
    masked.gameObject().AddComponent<RectMask>();
    AddImage(masked.gameObject(), "Inside", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), {0.5f, 0.5f},
             {100.0f, 100.0f});
    Render(false);
    EXPECT_EQ(ui_->stats().drawCalls, 2) << "the clipped child is its own call";

    // A state tint (a pressed button's) multiplies the colour it draws in.
    panel.SetStateTint(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // 0.2 x 0.5 x 255 = 25.5 and 0.3 x 0.5 x 255 = 38.25 give 26 and 38. The point lies on bare
    // panel, left of the button and below the masked image.
    EXPECT_TRUE(SameRgb(Render(false).At(30, 90), Color(26, 26, 38, 255)));
}

TEST_F(UiDrawTest, CanvasesDrawByOrderWithWorldSpaceUnderTheScreenAtEqualOrder) {
    Open(320, 180);
    // A canvas with one rectangle, filling it unless placed.
    auto fill = [&](const char* name, glm::vec4 color, int order, CanvasRenderMode mode) {
        GameObject& object = scene_->CreateObject(name);
        object.AddComponent<RectTransform>().Stretch();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortingOrder = order;
        canvas.renderMode = mode;
        auto& rect = object.CreateChild("Fill").AddComponent<RectTransform>();
        rect.Stretch();
        rect.gameObject().AddComponent<Image>().color = color;
        return &canvas;
    };
    const Color red(255, 0, 0, 255);
    const Color green(0, 255, 0, 255);
    const Color blue(0, 0, 255, 255);
    // Made out of order: a screen canvas of order 2 (the top left quarter), a world-space
    // canvas in front of the camera and a screen canvas filling the screen, both of order 0.
    Canvas* top = fill("Top", {0.0f, 1.0f, 0.0f, 1.0f}, 2, CanvasRenderMode::ScreenSpaceOverlay);
    // 960 x 540 units are 160 x 90 pixels at a sixth, so (40, 40) lies on this canvas, while (160,
    // 90) is the first pixel past its corner and shows what the other two canvases draw.
    top->gameObject().FindChild("Fill")->GetComponent<RectTransform>()->Place({0.0f, 0.0f},
                                                                              {960.0f, 540.0f});
    Canvas* world = fill("World", {1.0f, 0.0f, 0.0f, 1.0f}, 0, CanvasRenderMode::WorldSpace);
    world->transform().localPosition = glm::vec3(0.0f, 0.0f, 5.0f);
    world->worldUnitsPerUnit = 0.001f;  // 1.92 x 1.08 world units, about 60 x 34 pixels
    Canvas* under =
        fill("Under", {0.0f, 0.0f, 1.0f, 1.0f}, 0, CanvasRenderMode::ScreenSpaceOverlay);
    Picture picture = Render();
    EXPECT_EQ(ui_->stats().canvases, 3);
    EXPECT_TRUE(SameRgb(picture.At(40, 40), green));
    EXPECT_TRUE(SameRgb(picture.At(240, 140), blue));
    EXPECT_TRUE(SameRgb(picture.At(160, 90), blue)) << "world-space under screen at order 0";

    world->sortingOrder = 1;
    picture = Render();
    EXPECT_TRUE(SameRgb(picture.At(160, 90), red)) << "a higher order lies over a lower one";
    EXPECT_TRUE(SameRgb(picture.At(240, 140), blue));
    EXPECT_TRUE(SameRgb(picture.At(40, 40), green));

    // The world-space canvas is centred on its object, at its projected size.
    under->gameObject().SetActive(false);
    top->gameObject().SetActive(false);
    picture = Render();
    EXPECT_TRUE(SameRgb(picture.At(160, 90), red));
    // Half of 60 x 34 pixels is 30 x 17, so offsets of 25 and 12 fall inside the canvas, and 36
    // and 22 outside it.
    EXPECT_TRUE(SameRgb(picture.At(160 + 25, 90 + 12), red));
    EXPECT_TRUE(SameRgb(picture.At(160 + 36, 90), Bytes(kSky)));
    EXPECT_TRUE(SameRgb(picture.At(160, 90 + 22), Bytes(kSky)));
}

}  // namespace
}  // namespace engine
