/*
 * Checks what the abstract level base does on its own, through a subclass that adds nothing.
 * LevelFixture prepares a container with the values a level expects to be given, and CreateUnder
 * adds the component and injects it from there. The tests then look at the formatted name, the
 * runtime root, the missing camera anchor and the start and reset signals.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "game/level/LevelTestSupport.h"

namespace game {
namespace {

using testing::LevelManagementFixture;

class PlainLevel : public AbstractLevel {};

// A level root injected the way the level manager's load injects it.
struct LevelFixture {
    LevelManagementFixture f;
    // A child of the management container, so it must come after f, whose container and scene it
    // points to.
    engine::Container level{&f.container, &f.t.scene, "Level"};

    LevelFixture(int index, std::string name) {
        f.SetLevels(1);
        f.Create();
        // The level gets a bus in its own container; the signal test resolves that same bus from
        // here.
        engine::SignalBusInstaller::Install(level);
        level.Bind<std::string>().WithId("Id").FromValue(name + " 0");
        level.Bind<std::string>().WithId("Name").FromValue(name);
        level.Bind<int>().WithId("LevelIndex").FromValue(index);
        level.Bind<int>().WithId("LevelProgression").FromValue(index + 1);
    }

    PlainLevel& CreateUnder(engine::Transform* parent) {
        engine::GameObject& object = f.t.Create("Level Root", parent);
        // Added first and injected afterwards, so the bindings made in the constructor must exist
        // before this is called. A null parent leaves the object without one.
        auto& root = object.AddComponent<PlainLevel>();
        level.InjectComponent(root);
        return root;
    }
};

struct NameCase {
    int index;
    const char* name;
    const char* formatted;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsNameTest : public ::testing::TestWithParam<NameCase> {};

// The index is padded with zeros to three digits but never cut: 7 becomes 007, while 1234 stays
// whole.
TEST_P(AnalyticsNameTest, IndexHasAtLeastThreeDigits) {
    LevelFixture fixture(GetParam().index, GetParam().name);
    PlainLevel& level = fixture.CreateUnder(nullptr);

    EXPECT_EQ(level.LevelNameAndIndexFormatted(), GetParam().formatted);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsNameTest,
                         ::testing::Values(NameCase{7, "L8", "i_007_L8"},
                                           NameCase{0, "Level 1", "i_000_Level 1"},
                                           NameCase{42, "X", "i_042_X"}, NameCase{1234, "Y", "i_1234_Y"}));

TEST(AbstractLevelTest, RuntimeGeneratedRootIsMadeOnceUnderTheLevelRoot) {
    LevelFixture fixture(0, "L1");
    engine::GameObject& root = fixture.f.t.Create("Root");
    PlainLevel& level = fixture.CreateUnder(&root.transform());

    engine::Transform& first = level.RuntimeGeneratedRootTransform();
    engine::Transform& second = level.RuntimeGeneratedRootTransform();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.gameObject().Name(), "Runtime Generated");
    // The component sits on a child of "Root", yet the generated object hangs from "Root" itself,
    // beside the level's own object.
    EXPECT_EQ(first.Parent(), &root.transform());
    EXPECT_EQ(&level.RootTransform(), &root.transform());
}

TEST(AbstractLevelTest, CameraPositionWithoutAnAnchorIsAnError) {
    LevelFixture fixture(0, "L1");
    PlainLevel& level = fixture.CreateUnder(nullptr);

    EXPECT_THROW(level.CameraPosition(), std::logic_error);
}

TEST(AbstractLevelTest, ResetAndStartSignalsNeedNoListener) {
    LevelFixture fixture(0, "L1");
    auto& bus = fixture.level.Resolve<engine::SignalBus>();
    // Both signals are declared with an optional subscriber before the level fires them, since
    // nothing here subscribes.
    bus.Declare<LevelStartSignal>().OptionalSubscriber();
    bus.Declare<LevelResetSignal>().OptionalSubscriber();
    PlainLevel& level = fixture.CreateUnder(nullptr);

    EXPECT_NO_THROW(level.StartLevel());
    EXPECT_NO_THROW(level.ResetToDefault());
    // Starting and then resetting leaves one progression event in total, not one for each call.
    EXPECT_EQ(fixture.f.progression->events.size(), 1u);
}

}  // namespace
}  // namespace game
