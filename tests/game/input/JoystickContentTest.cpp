/*
 * Checks the joystick content that ships with the game, and how the player's joystick settings
 * load from a good, a broken or a missing file. The fixture registers the game's types with a
 * runtime, whose content is then validated or pointed at a temporary directory. Load is static and
 * takes no runtime, yet it reads from the root set here, so the root has to be changed before the
 * call. A failed load has to leave a message in the log and still return usable defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CapturedLog.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/services/TestDirectory.h"
#include "game/input/JoystickPlayerInstaller.h"
#include "scenario/GameSession.h"

namespace {

// The shipped content with every type the game registers.
class JoystickContent : public testing::Test {
  protected:
    engine::Runtime runtime;

    // The types are registered before a test touches the content, because the files name them.
    JoystickContent() { scenario::detail::RegisterEverything(runtime); }
};

TEST_F(JoystickContent, JoystickTemplatesAndSettingsLoadWithoutErrors) {
    const engine::ContentErrors errors = runtime.Content().ValidateAll();
    for (const engine::ContentError& error : errors) {
        // ValidateAll covers all content, but errors in files without Joystick in their name are
        // passed over here, so they do not fail this test.
        EXPECT_EQ(error.file.find("Joystick"), std::string::npos) << engine::FormatErrors({error});
    }
}

TEST_F(JoystickContent, MoveStatesFindTheJoystickSettingsByTheirResourceName) {
    const game::JoystickPlayerInstaller installer = game::JoystickPlayerInstaller::Load();
    const game::JoystickPlayerSettings& settings = installer.joystickPlayerSettings;
    // The full path and the bare name are separate constants. Building one from the other catches
    // a change made to just one of them.
    std::string expectedPath = "settings/";
    expectedPath += game::JoystickPlayerInstaller::kResourceName;
    EXPECT_EQ(std::string(game::JoystickPlayerInstaller::kResourcePath), expectedPath);
    EXPECT_GT(settings.playerSpeed.Evaluate(1.f), settings.playerSpeed.Evaluate(0.f));
    // Input 0 of the curve is the edge of the dead zone, so the player already moves there, and
    // moves faster towards 1.
    EXPECT_GT(settings.playerSpeed.Evaluate(0.f), 0.f);
    EXPECT_GT(settings.playerRotationSpeed, 0.f);
}

struct BrokenCase {
    const char* name;
    const char* text;
    // Text the log has to contain: the misspelled or badly filled field, or the bad value. A file
    // that is not JSON has no field to name, so that case repeats the file name.
    const char* mentions;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenJoystickSettings : public JoystickContent, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenJoystickSettings, AreReportedWithTheFileAndTheDefaultsAreUsed) {
    engine::testing_support::TestDirectory directory;
    std::filesystem::create_directories(directory.Path() / "settings");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it. The file name has to match the one Load looks for.
    std::ofstream(directory.Path() / "settings" / "Joystick Player Settings Installer.json")
        << GetParam().text;
    runtime.Content().SetRoot(directory.Path());

    // Started after the directory is prepared, so the log holds the messages from Load.
    input_testing::CapturedLog captured;
    const game::JoystickPlayerInstaller installer = game::JoystickPlayerInstaller::Load();
    const std::string log = captured.Text();

    EXPECT_NE(log.find("Joystick Player Settings Installer"), std::string::npos) << log;
    EXPECT_NE(log.find(GetParam().mentions), std::string::npos) << log;
    // Compared with freshly built settings and not with fixed numbers, so the test still holds
    // when a default changes.
    const game::JoystickPlayerSettings defaults;
    EXPECT_EQ(installer.joystickPlayerSettings.playerRotationSpeed, defaults.playerRotationSpeed);
    EXPECT_EQ(installer.joystickPlayerSettings.movementType, defaults.movementType);
}

INSTANTIATE_TEST_SUITE_P(
    JoystickContent, BrokenJoystickSettings,
    testing::Values(BrokenCase{"MisspelledField", R"({"joystickPlayerSettings": {"playerRotationSped": 10}})",
                               "playerRotationSped"},
                    BrokenCase{"UnknownMovementType",
                               R"({"joystickPlayerSettings": {"movementType": "Sideways"}})", "Sideways"},
                    BrokenCase{"WrongValueType",
                               R"({"joystickPlayerSettings": {"playerRotationSpeed": "fast"}})",
                               "playerRotationSpeed"},
                    BrokenCase{"NotJson", "{ joystick", "Joystick Player Settings Installer"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(JoystickContent, MissingJoystickSettingsAreReportedAndTheDefaultsAreUsed) {
    engine::testing_support::TestDirectory directory;
    // No settings file is written to this directory, so Load finds nothing at all.
    runtime.Content().SetRoot(directory.Path());
    input_testing::CapturedLog captured;
    const game::JoystickPlayerInstaller installer = game::JoystickPlayerInstaller::Load();
    const std::string log = captured.Text();
    EXPECT_NE(log.find("Joystick Player Settings Installer"), std::string::npos) << log;
    EXPECT_EQ(installer.joystickPlayerSettings.playerSpeedDeadZonePercentage, 0.1f);
}

}  // namespace
