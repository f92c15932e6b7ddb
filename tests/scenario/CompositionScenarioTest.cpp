/*
 * Starts a whole game session, waits until the main menu is shown, and then looks into the
 * dependency container of the scene named "Main Scene" to check that the joystick controller and
 * its settings are bound there.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/input/FloatingJoystickController.h"
#include "game/input/FloatingJoystickSettings.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

TEST(CompositionScenario, TheMainSceneBindsTheFloatingJoystickAndItsSettings) {
    TestDirectory directory;
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    engine::Scene* main = session.Runtime().Scenes().GetSceneByName("Main Scene");
    ASSERT_NE(main, nullptr);
    engine::SceneContext* context = engine::SceneContext::Of(*main);
    ASSERT_NE(context, nullptr);
    engine::Container& container = context->GetContainer();

    EXPECT_NE(container.TryResolve<game::FloatingJoystickSettings>(), nullptr);
    // The pointer is kept so that a second resolve can be compared with it by address. A binding
    // that built a new object per resolve would fail the comparison.
    auto* joystick = container.TryResolve<game::FloatingJoystickController>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(container.TryResolve<game::FloatingJoystickController>(), joystick) << "a single instance";
}

}  // namespace
}  // namespace scenario
