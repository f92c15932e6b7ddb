/*
 * Installs the game flow's bindings into a bare container and checks that they yield one state
 * machine, on an object named after it, with no current state yet.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameControllerInstaller.h"
#include "game/statemachine/StateMachineController.h"
#include "support/TestRuntime.h"

namespace {

// Installers of the composition root, installed into a bare container.
class CompositionInstallers : public ::testing::Test {
  protected:
    testing_support::TestRuntime world;
    engine::Container container;
};

TEST_F(CompositionInstallers, TheGameFlowsContainerMakesOneStateMachineOnItsOwnObject) {
    game::GameControllerInstaller().InstallBindings(container);

    auto& machine = container.Resolve<game::StateMachineController>();
    // Comparing addresses shows that a second Resolve returns the same instance instead of
    // building another.
    EXPECT_EQ(&container.Resolve<game::StateMachineController>(), &machine);
    EXPECT_EQ(machine.gameObject().Name(), "StateMachineController");
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace
