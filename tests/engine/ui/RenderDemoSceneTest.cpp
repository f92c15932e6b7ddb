/*
 * Loads the demo scene, draws it on the GPU and checks colours in the picture read back. The
 * fixture registers the types, opens a window, steps the loop until the scene is loaded and a
 * little further, and then copies one frame. The tests find objects by path, turn their rectangles
 * or world positions into pixels and compare these with expected colours, so they all read from
 * the same still picture. The last test writes the frame to a file and compares that with the
 * copy.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/GpuWindow.h"

namespace {

using engine::Color;
using engine::vec2;
using engine::vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Weighs the channels by how bright they appear to the eye. The weights add up to 1, so white
// gives 1 and black 0.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

void ExpectColorNear(Color actual, Color expected, float tolerance, const char* what) {
    // Only red, green and blue are compared; alpha is ignored.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
    }
}

// The demo scene drawn for real: loaded by name as the game loads scenes,
// stepped a few frames, read back from the GPU.
class RenderDemoScene : public testing::Test {
  protected:
    engine::Runtime runtime;
    engine::Renderer renderer;
    engine::UiSystem ui;
    testing_support::GpuWindow gpu;
    engine::Scene* scene = nullptr;
    engine::FrameCapture frame;

    void SetUp() override {
        // The types must be known before the scene is loaded, because its components are created
        // from them. The seed is fixed before loading too, so the engine's random numbers start
        // from the same point in each run.
        engine::RegisterRenderTypes(runtime.Types());
        engine::RegisterUiTypes(runtime.Types());
        engine::Random::Seed(7);
        OPEN_GPU_OR_SKIP(gpu, renderer, kWidth, kHeight);
        auto load = runtime.Scenes().LoadSceneAsync("RenderDemo", engine::LoadSceneMode::Additive);
        // Loading advances with the frames, so the loop runs until it is done, but for five frames
        // at most: a load that hangs fails the assertion below instead of blocking the run.
        for (int i = 0; i < 5 && !load->IsDone(); ++i) runtime.Loop().Frame(1.0 / 60.0);
        ASSERT_TRUE(load->IsDone());
        ASSERT_FALSE(load->Failed()) << engine::FormatErrors(load->Errors());
        scene = load->GetScene();
        for (int i = 0; i < 10; ++i) runtime.Loop().Frame(1.0 / 60.0);
        std::string error;
        auto read = renderer.ReadFrame(error);
        ASSERT_TRUE(read) << error;
        frame = *read;
    }

    // Looks through the root objects in order. A root matches by its own name; otherwise the path
    // is searched for below it, as with "Panel/Button". The first match ends the search.
    engine::Transform& Find(const char* path) {
        engine::Transform* found = nullptr;
        for (engine::GameObject* root : scene->RootObjects()) {
            if (root->Name() == path) found = &root->transform();
            if (!found) found = root->transform().Find(path);
            if (found) break;
        }
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Projects a world position through the main camera and reads the pixel it falls in. It gives
    // whatever is drawn there, so the point must face the camera and not be hidden.
    Color AtWorld(const vec3& world) {
        const vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::RectTransform& Rect(const char* path) {
        return *Find(path).gameObject().GetComponent<engine::RectTransform>();
    }
};

TEST_F(RenderDemoScene, SkyColourFillsTheTopUnderTheVignette) {
    const Color sky = renderer.Lighting().clearColor;
    const auto* volume = runtime.Scenes().FindObjectOfType<engine::PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    // Two columns in the row y = 957, near the top edge, where the vignette is noticeable. The
    // half added to x and y takes the middle of the pixel: (957 + 0.5) / 960 is about 0.997. The
    // expected colour is the sky mixed with the vignette's colour by its amount at that point.
    for (int x : {kWidth / 2, kWidth / 3}) {
        const int y = kHeight - 3;
        const vec2 uv{(x + 0.5f) / kWidth, (y + 0.5f) / kHeight};
        const Color expected =
            glm::mix(sky, volume->profile.vignette.color, volume->profile.vignette.Amount(uv));
        ExpectColorNear(frame.At(x, y), expected, 3.f / 255.f, "sky");
    }
}

TEST_F(RenderDemoScene, ButtonShowsItsColourInsideItsRectangle) {
    // Corner 0 is the lower left and corner 2 the upper right, so these two span the rectangle.
    const auto corners = Rect("Panel/Button").ScreenCorners();
    const vec2 min = corners[0];
    const vec2 max = corners[2];
    // Left of the label, half way up: only the button's own colour.
    const Color pixel =
        frame.At(static_cast<int>(glm::mix(min.x, max.x, 0.1f)), static_cast<int>((min.y + max.y) / 2));
    ExpectColorNear(pixel, {1.f, 0x7a / 255.f, 0x1a / 255.f, 1.f}, 2.f / 255.f, "button");
}

TEST_F(RenderDemoScene, FilledBarIsFilledToItsAmount) {
    const auto corners = Rect("Panel/Bar/Fill").ScreenCorners();
    const int y = static_cast<int>((corners[0].y + corners[2].y) / 2);
    // One point at 30 % of the width must show the fill and one at 90 % the bar's background, so
    // the fill has to end somewhere between the two.
    const Color filled = frame.At(static_cast<int>(glm::mix(corners[0].x, corners[1].x, 0.3f)), y);
    const Color empty = frame.At(static_cast<int>(glm::mix(corners[0].x, corners[1].x, 0.9f)), y);
    ExpectColorNear(filled, {0x46 / 255.f, 0xe0 / 255.f, 0x7a / 255.f, 1.f}, 2.f / 255.f, "fill");
    ExpectColorNear(empty, {0x0d / 255.f, 0x12 / 255.f, 0x1b / 255.f, 1.f}, 2.f / 255.f, "bar background");
}

TEST_F(RenderDemoScene, TitleTextDrawsGlyphPixels) {
    const auto corners = Rect("Panel/Title").ScreenCorners();
    int white = 0;
    int total = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[1].x); ++x) {
            const Color c = frame.At(x, y);
            // The condition counts as 1 or 0, so this adds up the nearly white pixels. Requiring
            // all three channels above 0.9 leaves out the softer edges of the letters.
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            ++total;
        }
    }
    // The lower limit fails when no text is drawn, and the upper one, a third of the rectangle,
    // when the letters come out as solid blocks.
    EXPECT_GT(white, 300) << "glyph pixels in the title's rectangle";
    EXPECT_LT(white, total / 3) << "glyphs, not a filled box";
}

TEST_F(RenderDemoScene, LitBoxIsDarkerOnItsShadedSide) {
    engine::Transform& box = Find("Shaded Box");
    // The probe points take the box as a cube standing along the axes, with half its size from the
    // centre to each face. The small shifts of 0.2 and 0.3 move the points off the middle of their
    // faces.
    const vec3 c = box.Position();
    const float half = box.LocalScale().x * 0.5f;
    // The sun shines along +X (and down and forward), so the +X face gets only ambient light.
    const Color top = AtWorld(c + vec3(0.f, half, -half * 0.3f));
    const Color shaded = AtWorld(c + vec3(half, -half * 0.2f, 0.f));
    const Color front = AtWorld(c + vec3(0.f, 0.f, -half));
    // The lit faces must be brighter by a clear margin, since a plain comparison could pass on
    // tiny differences even without proper lighting.
    EXPECT_GT(Luminance(top), Luminance(shaded) + 0.2f);
    EXPECT_GT(Luminance(front), Luminance(shaded) + 0.1f);
}

TEST_F(RenderDemoScene, ScreenshotIsAPngOfTheFrame) {
    const auto file = std::filesystem::temp_directory_path() / "fistfall-render-demo.png";
    std::string error;
    ASSERT_TRUE(renderer.CaptureFrame(file, error)) << error;
    auto image = engine::Texture::LoadImage(file, error);
    // Removed before the image is checked, so a failing assertion below does not leave the file
    // behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), kWidth);
    ASSERT_EQ(image->Height(), kHeight);
    // Points near two opposite corners and in the middle, so a picture flipped or shifted on the
    // way to the file would show up wherever the colours differ. The tolerance is half of one
    // 8-bit step, which means the stored values must be equal.
    for (const vec2 p : {vec2(10, 10), vec2(kWidth / 2, kHeight / 2), vec2(kWidth - 5, kHeight - 5)}) {
        ExpectColorNear(image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                        frame.At(static_cast<int>(p.x), static_cast<int>(p.y)), 0.5f / 255.f, "png");
    }
}

}  // namespace
