/*
 * Checks how the cohort reported by the publisher SDK becomes feature flags. The cohort is set on
 * the fake SDK, then the container builds the controller, which reads it once at creation; the
 * tests look at the flags through its data record. Setting the cohort therefore has to come first,
 * and one test reverses the order to show that a late change has no effect.
 */
#include <string>

#include <gtest/gtest.h>

#include "PublisherWorld.h"
#include "engine/di/Container.h"
#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"

using game::AbTestController;
using game::KestrixMediator;
using publisher_testing::PublisherWorld;

namespace {

// A cohort name and the flags it should produce; at most one of them is true.
struct CohortCase {
    std::string cohort;
    bool oldControls;
    bool noBonusEndGame;
    bool enemiesTakeLongerToShoot;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const CohortCase& c, std::ostream* os) {
    *os << "cohort \"" << c.cohort << "\"";
}

struct AbTestWorld : PublisherWorld, testing::WithParamInterface<CohortCase> {
    // As a member of the derived fixture it is destroyed before the base's runtime, whose scene it
    // points to.
    engine::Container container{nullptr, &t.scene};

    const AbTestController& CreateController() {
        // Bound first, so the mediator is available when the container builds the controller.
        container.Bind<KestrixMediator>().FromNewComponentOnNewGameObject().AsSingle();
        return container.InstantiateComponentOnNewGameObject<AbTestController>();
    }
};

}  // namespace

TEST_P(AbTestWorld, TheCohortSetsAtMostItsOwnFlagAndAdFrequencyStaysOn) {
    const CohortCase& c = GetParam();
    sdk.SetCohort(c.cohort);
    const AbTestController::Data& flags = CreateController().AbTestData();
    EXPECT_TRUE(flags.AdFrequency60_5_0());
    EXPECT_EQ(flags.OldControls(), c.oldControls);
    EXPECT_EQ(flags.NoBonusEndGame(), c.noBonusEndGame);
    EXPECT_EQ(flags.EnemiesTakeLongerToShoot(), c.enemiesTakeLongerToShoot);
}

// Names match exactly: "noBonusEndGame" differs in one capital and "NoBonusEndGame " has a
// trailing space, so neither sets a flag. An unknown name such as "Control" sets none either, and
// is no error.
INSTANTIATE_TEST_SUITE_P(Cohorts, AbTestWorld,
                         testing::Values(CohortCase{"", false, false, false},
                                         CohortCase{"OldControls", true, false, false},
                                         CohortCase{"NoBonusEndGame", false, true, false},
                                         CohortCase{"EnemiesTakeLongerToShoot", false, false, true},
                                         CohortCase{"noBonusEndGame", false, false, false},
                                         CohortCase{"NoBonusEndGame ", false, false, false},
                                         CohortCase{"Control", false, false, false}));

TEST_F(PublisherWorld, ACohortAssignedAfterCreationIsNotSeen) {
    engine::Container container{nullptr, &t.scene};
    container.Bind<KestrixMediator>().FromNewComponentOnNewGameObject().AsSingle();
    const auto& controller = container.InstantiateComponentOnNewGameObject<AbTestController>();
    sdk.SetCohort("OldControls");
    // Gives the controller a frame in which it could pick up the new cohort; the flag must still
    // be off.
    t.Frame();
    EXPECT_FALSE(controller.AbTestData().OldControls());
}

TEST_F(PublisherWorld, TheDataRecordsDebugButtonOpensTheCohortMenu) {
    engine::Container container{nullptr, &t.scene};
    container.Bind<KestrixMediator>().FromNewComponentOnNewGameObject().AsSingle();
    const auto& controller = container.InstantiateComponentOnNewGameObject<AbTestController>();
    // Called on the data record rather than the controller, so the record itself must be able to
    // reach the SDK.
    controller.AbTestData().ShowDebugWindow();
    EXPECT_TRUE(sdk.IsCohortMenuShown());
}

TEST(AbTestControllerData, AdFrequency60_5_0IsOnFromConstruction) {
    // Built without container, SDK or cohort, so these values are the record's own defaults.
    const AbTestController::Data data;
    EXPECT_TRUE(data.AdFrequency60_5_0());
    EXPECT_FALSE(data.OldControls());
    EXPECT_FALSE(data.NoBonusEndGame());
    EXPECT_FALSE(data.EnemiesTakeLongerToShoot());
}
