/*
 * Draws small scenes on the GPU, reads the finished frame back and compares single pixels with
 * expected colours. A test adds its objects first and then calls Draw, which steps one frame and
 * captures it, so anything added later is not in the picture. Pixels are picked either directly or
 * through AtWorld, which projects a world point with the camera that drew the frame. The last
 * fixture repeats a scene at each quality level.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "support/GpuWindow.h"
#include "support/TestRuntime.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::vec2;
using engine::vec3;

constexpr int kSize = 256;

// Compares red, green and blue only; alpha is left out.
void ExpectColorNear(Color actual, Color expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

// Real frames drawn on the GPU of a hidden window, looking down +Z from the
// origin at a black background, with no light, fog or post effects unless a
// test adds them.
class RenderPixels : public testing::Test {
  protected:
    testing_support::TestRuntime t;
    engine::Renderer renderer;
    testing_support::GpuWindow gpu;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        OPEN_GPU_OR_SKIP(gpu, renderer, kSize, kSize);
        camera = &t.Create("Camera").AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Colors::Black;
    }

    // Each call makes a material of its own, so the colour of one quad does not affect another.
    // The mesh is one unit wide, which makes the scale its size in world units.
    engine::MeshRenderer& Quad(vec3 position, vec3 scale, Shader shader, Color color) {
        auto& go = t.Create("Quad");
        go.transform().SetPosition(position);
        go.transform().SetLocalScale(scale);
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.SetMesh(engine::PrimitiveType::Quad);
        auto material = std::make_shared<Material>(shader);
        material->SetMainColor(color);
        r.SetSharedMaterial(material);
        return r;
    }

    engine::FrameCapture Draw() {
        t.Frame();
        std::string error;
        auto frame = renderer.ReadFrame(error);
        // A failed read is recorded without leaving the function, because a fatal assert cannot be
        // used where a value is returned. The caller then gets an empty capture.
        EXPECT_TRUE(frame) << error;
        return frame ? *frame : engine::FrameCapture{};
    }

    Color AtWorld(const engine::FrameCapture& frame, vec3 world) {
        // The casts drop the fraction and so give the pixel that contains the point. The point has
        // to project inside the frame.
        const vec3 p = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(RenderPixels, UnlitColourArrivesUnchanged) {
    Quad({0, 0, 5}, {2, 2, 1}, Shader::Unlit, {0.2f, 0.6f, 0.9f, 1.f});
    const auto frame = Draw();
    // One step of an 8-bit channel is 1/255, so this allows for rounding and little more.
    ExpectColorNear(frame.At(kSize / 2, kSize / 2), {0.2f, 0.6f, 0.9f, 1.f}, 1.5f / 255.f);
    ExpectColorNear(frame.At(2, 2), engine::Colors::Black, 1.f / 255.f);
}

TEST_F(RenderPixels, EveryInstanceOfABatchIsDrawn) {
    auto material = std::make_shared<Material>(Shader::Unlit);
    material->SetMainColor(engine::Colors::Green);
    std::vector<vec3> centres;
    for (int i = 0; i < 5; ++i) {
        auto& go = t.Create("Box");
        go.transform().SetPosition({-6.f + 3.f * i, 0.f, 20.f});
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(material);
        centres.push_back(go.transform().Position());
    }
    const auto frame = Draw();
    // The five objects share one material and so can go out as a single batch. Without this check
    // they could pass the pixel tests as separate draws and say nothing about instances.
    EXPECT_EQ(renderer.Stats().meshBatches, 1);
    for (const vec3& c : centres) ExpectColorNear(AtWorld(frame, c), engine::Colors::Green, 1.5f / 255.f);
    // 1.5 units from the first centre is halfway to the next, 3 units away, so the background must
    // show there.
    ExpectColorNear(AtWorld(frame, centres[0] + vec3(1.5f, 0.f, 0.f)), engine::Colors::Black, 1.f / 255.f);
}

TEST_F(RenderPixels, TransparentBlendsOverWhatIsBehind) {
    Quad({0, 0, 10}, {20, 20, 1}, Shader::Unlit, engine::Colors::Blue);
    Quad({0, 0, 5}, {2, 2, 1}, Shader::Transparent, {1.f, 0.f, 0.f, 0.5f});
    const auto frame = Draw();
    // Red at alpha 0.5 over blue gives 0.5 * 1 = 0.5 red and (1 - 0.5) * 1 = 0.5 blue. The larger
    // blue quad lies behind and has to be drawn first for this to hold.
    ExpectColorNear(frame.At(kSize / 2, kSize / 2), {0.5f, 0.f, 0.5f, 1.f}, 2.f / 255.f);
}

TEST_F(RenderPixels, FogFadesFarThingsToTheFogColour) {
    auto& fog = t.Create("Fog").AddComponent<engine::Environment>();
    fog.fogEnabled = true;
    fog.fogColor = engine::Colors::White;
    fog.fogStart = 10.f;
    fog.fogEnd = 50.f;
    // One quad lies before the fog starts at 10, one beyond its end at 50. The sky quad at 30 is
    // between the two, where any fog applied to it would lighten its black.
    Quad({-1.5f, 0, 5}, {1, 1, 1}, Shader::Unlit, engine::Colors::Black);
    Quad({30.f, 0, 60}, {8, 8, 1}, Shader::Unlit, engine::Colors::Black);
    Quad({0, 0, 30}, {0.5f, 0.5f, 1}, Shader::Sky, engine::Colors::Black);
    const auto frame = Draw();
    ExpectColorNear(AtWorld(frame, {-1.5f, 0, 5}), engine::Colors::Black, 1.f / 255.f);
    ExpectColorNear(AtWorld(frame, {30.f, 0, 60}), engine::Colors::White, 2.f / 255.f);
    // The sky is never fogged.
    ExpectColorNear(AtWorld(frame, {0, 0, 30}), engine::Colors::Black, 1.f / 255.f);
}

TEST_F(RenderPixels, VignetteDarkensTheCornersNotTheCentre) {
    Quad({0, 0, 5}, {50, 50, 1}, Shader::Unlit, engine::Colors::White);
    auto& volume = t.Create("Post").AddComponent<engine::PostProcessVolume>();
    volume.profile.vignette.intensity = 0.6f;
    volume.profile.vignette.smoothness = 0.5f;
    const auto frame = Draw();
    ExpectColorNear(frame.At(kSize / 2, kSize / 2), engine::Colors::White, 1.f / 255.f);
    // The centre of pixel (0, 0) is half a pixel in from the corner, so the formula is evaluated
    // at the same spot where the shader shades that pixel.
    const vec2 cornerUv{0.5f / kSize, 0.5f / kSize};
    // Amount is the share of light taken away, so white keeps the rest: an amount of 0.6 leaves
    // 0.4. The check below makes sure the corner is clearly dark, so an undarkened frame cannot
    // pass.
    const float expected = 1.f - volume.profile.vignette.Amount(cornerUv);
    EXPECT_LT(expected, 0.5f);
    ExpectColorNear(frame.At(0, 0), {expected, expected, expected, 1.f}, 3.f / 255.f);
}

TEST_F(RenderPixels, LinesFaceTheCamera) {
    auto& line = t.Create("Laser").AddComponent<engine::LineRenderer>();
    // Two points give a direction but no facing, so the centre pixel turns red only if the strip's
    // width is turned towards the camera. The second sample, 40 pixels away, shows that the strip
    // stays narrow.
    line.positions = {{-3.f, 0.f, 5.f}, {3.f, 0.f, 5.f}};
    line.startWidth = line.endWidth = 0.3f;
    line.SetColors(engine::Colors::Red, engine::Colors::Red);
    const auto frame = Draw();
    ExpectColorNear(frame.At(kSize / 2, kSize / 2), engine::Colors::Red, 2.f / 255.f);
    ExpectColorNear(frame.At(kSize / 2, kSize / 2 + 40), engine::Colors::Black, 1.f / 255.f);
}

TEST_F(RenderPixels, WorldTextDrawsGlyphs) {
    auto& text = t.Create("Label").AddComponent<engine::WorldText>();
    text.transform().SetPosition({0.f, 0.f, 6.f});
    text.text = "HIT";
    text.fontSize = 2.f;
    const auto frame = Draw();
    int lit = 0;
    for (int y = 64; y < 192; ++y) {
        for (int x = 32; x < 224; ++x) lit += frame.At(x, y).r > 0.8f;
    }
    // The scanned area is 192 x 128 = 24576 pixels. The lower bound shows that glyphs were drawn,
    // and the upper one, half the area, rules out solid blocks in place of letters.
    EXPECT_GT(lit, 500);
    EXPECT_LT(lit, 128 * 192 / 2);
}

// Each quality level on screen: the lowest draws without the post pass (no vignette in the
// corners) and its smaller 3D view still fills the whole screen.
class QualityPixels : public RenderPixels, public testing::WithParamInterface<int> {
  protected:
    // The level is static and would otherwise carry over into later tests.
    void TearDown() override { engine::QualitySettings::SetQualityLevel(2); }
};

TEST_P(QualityPixels, EachLevelDrawsItsPostPassAndFillsTheScreen) {
    // SetUp has already opened the window, so the change of level has to take effect on a renderer
    // that is in use.
    ASSERT_TRUE(engine::QualitySettings::SetQualityLevel(GetParam()));
    const engine::QualityProfile& level = engine::QualitySettings::Current();
    Quad({0, 0, 5}, {50, 50, 1}, Shader::Unlit, engine::Colors::White);
    // At z = 4 this quad is nearer than the white one at z = 5 and must cover it.
    Quad({0, 0, 4}, {1, 1, 1}, Shader::Unlit, engine::Colors::Red);
    auto& volume = t.Create("Post").AddComponent<engine::PostProcessVolume>();
    volume.profile.vignette.intensity = 0.6f;
    volume.profile.vignette.smoothness = 0.5f;
    const auto frame = Draw();
    // Fatal because the samples below assume this width.
    ASSERT_EQ(frame.width, kSize);
    ExpectColorNear(frame.At(kSize / 2, kSize / 2), engine::Colors::Red, 2.f / 255.f);
    // The corner farthest from (0, 0) is the one left unpainted if a smaller view is not stretched
    // to the full screen.
    const Color corner = frame.At(kSize - 1, kSize - 1);
    if (level.postProcessing) {
        EXPECT_LT(corner.r, 0.5f) << level.name << ": the vignette darkens the corners";
    } else {
        ExpectColorNear(corner, engine::Colors::White, 2.f / 255.f);
    }
    // The red square keeps its place and size whatever the view's resolution.
    const vec3 edge = camera->WorldToScreenPoint({0.5f, 0.f, 4.f});
    // The square reaches 0.5 units from the centre. The samples stay three pixels away from that
    // edge because stretching a smaller view blurs it, and the wider tolerance outside leaves room
    // for some red mixed into the white.
    ExpectColorNear(frame.At(static_cast<int>(edge.x) - 3, kSize / 2), engine::Colors::Red, 4.f / 255.f);
    ExpectColorNear(frame.At(static_cast<int>(edge.x) + 3, kSize / 2), engine::Colors::White, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityPixels, testing::Values(0, 1, 2),
                         [](const auto& info) { return engine::QualitySettings::Names()[info.param]; });

}  // namespace
