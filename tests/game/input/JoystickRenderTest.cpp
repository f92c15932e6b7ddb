/*
 * Loads the joystick prefab onto a canvas, renders real frames and judges by pixel colour where
 * the knob is drawn. SetUp builds the scene once the component types are registered; Draw then
 * advances the game loop and reads back the resulting frame, which At samples at a chosen point.
 * The test takes one finger through rest, touch and release, and each stage starts from the state
 * the previous one left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/async/AsyncTypes.h"
#include "engine/async/TweenRunner.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/helpers/HelpersTypes.h"
#include "game/input/InputTypes.h"
#include "support/GpuWindow.h"

namespace {

using engine::Color;
using engine::vec2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The ring rests 420 canvas units above the bottom centre; the canvas is drawn at half size.
constexpr vec2 kRest{270.f, 210.f};
constexpr vec2 kTouch{130.f, 700.f};
// A control point away from both knob positions, sampled before and during the touch so that a
// stray or oversized knob is noticed.
constexpr vec2 kEmpty{500.f, 900.f};

// The knob is drawn in the accent colour: plainly red, unlike the dark empty screen.
bool LooksLikeTheKnob(Color c) {
    // Red has to lead both other channels, so a bright neutral pixel fails: white (1, 1, 1) passes
    // the first test but not 1 > 1.15.
    return c.r > 0.3f && c.r > c.g + 0.15f && c.r > c.b + 0.1f;
}

// The shipped joystick template on a real canvas, drawn for real under a virtual display.
class JoystickRender : public testing::Test {
  protected:
    // Declared before the tween runner, which is built from it; members are destroyed in reverse
    // order, so the runtime also outlives the runner.
    engine::Runtime runtime;
    engine::TweenRunner tweens{runtime};
    engine::Input input;
    engine::Renderer renderer;
    engine::UiSystem ui;
    testing_support::GpuWindow gpu;

    void SetUp() override {
        engine::RegisterAsyncTypes(runtime.Types());
        engine::RegisterRenderTypes(runtime.Types());
        engine::RegisterUiTypes(runtime.Types());
        game::RegisterHelpersTypes(runtime.Types());
        game::RegisterInputTypes(runtime.Types());
        OPEN_GPU_OR_SKIP(gpu, renderer, kWidth, kHeight);
        input.SetScreen({kWidth, kHeight}, 160.f);
        engine::Scene& scene = runtime.Scenes().CreateScene("Joystick Render");
        engine::GameObject& canvas = scene.CreateGameObject("UI");
        canvas.AddComponent<engine::Canvas>();
        engine::ContentErrors errors;
        engine::Prefab prefab = runtime.Content().LoadPrefab("prefabs/ui/Joystick", errors);
        ASSERT_TRUE(prefab) << engine::FormatErrors(errors);
        engine::InstantiateOptions options;
        options.parent = &canvas.transform();
        runtime.Instantiate(*prefab.Root(), options);
    }

    std::optional<engine::FrameCapture> Draw(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Loop().Frame(1.0 / 60.0);
        std::string error;
        auto frame = renderer.ReadFrame(error);
        // Records the failure but still returns the empty optional, so callers must check the
        // result before dereferencing it.
        EXPECT_TRUE(frame) << error;
        return frame;
    }

    static Color At(const engine::FrameCapture& frame, vec2 p) {
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(JoystickRender, KnobRestsAtItsPlaceUntilATouchLandsThenShowsUnderTheFinger) {
    auto before = Draw(3);
    ASSERT_TRUE(before);
    EXPECT_TRUE(LooksLikeTheKnob(At(*before, kRest)));
    EXPECT_FALSE(LooksLikeTheKnob(At(*before, kTouch)));
    EXPECT_FALSE(LooksLikeTheKnob(At(*before, kEmpty)));

    input.FingerDown(1, kTouch);
    // Thirty steps of 1/60 s give the knob half a second to reach the finger before its pixel is
    // judged.
    auto during = Draw(30);
    ASSERT_TRUE(during);
    EXPECT_TRUE(LooksLikeTheKnob(At(*during, kTouch)));
    EXPECT_FALSE(LooksLikeTheKnob(At(*during, kRest)));
    EXPECT_FALSE(LooksLikeTheKnob(At(*during, kEmpty)));

    input.FingerUp(1, kTouch);
    auto after = Draw(30);
    ASSERT_TRUE(after);
    EXPECT_TRUE(LooksLikeTheKnob(At(*after, kRest)));
    EXPECT_FALSE(LooksLikeTheKnob(At(*after, kTouch)));
}

}  // namespace
