/*
 * Checks the shake presets from three sides: the values built into CameraSettings, the rules for
 * reading them from JSON, and the installer that binds them in a container. Reading works on top
 * of an already constructed object, so a file need only name what it changes. Mistakes come back
 * as errors carrying file, path and message, and the installer logs them and falls back to the
 * defaults. The fixture registers the settings type first, since the reader looks types up in that
 * registry.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/CameraInstaller.h"
#include "game/camera/CameraSettings.h"
#include "support/TestRuntime.h"

using game::CameraSettings;
using game::CameraShakes;
using game::ShakeModel;

namespace {

struct CameraSettingsContent : testing::Test {
    testing_support::TestRuntime t;

    CameraSettingsContent() { CameraSettings::Register(t.runtime.Types()); }

    engine::ContentErrors Read(const std::string& text, CameraSettings& settings) {
        engine::ContentReader reader("settings/CameraSettings", t.runtime.Types(), &t.runtime.Content());
        // Fills the object passed in rather than a new one, so whatever the text leaves out keeps
        // its present value.
        t.runtime.Types().ReadRecordInto(settings, nlohmann::json::parse(text), reader);
        return reader.Errors();
    }
};

}  // namespace

TEST(CameraSettings, ConstructionHoldsTheThreePresets) {
    const CameraSettings settings;
    ASSERT_EQ(settings.shakes.size(), 3u);
    // The fields run duration, strength, vibrato, randomness, fade-out.
    EXPECT_EQ(settings.shakes.at(CameraShakes::Light), (ShakeModel{0.5f, 0.2f, 20, 90, true}));
    EXPECT_EQ(settings.shakes.at(CameraShakes::ShortLight), (ShakeModel{0.2f, 0.2f, 20, 90, true}));
    EXPECT_EQ(settings.shakes.at(CameraShakes::Medium), (ShakeModel{0.5f, 0.4f, 25, 90, true}));
    EXPECT_EQ(ShakeModel{}, (ShakeModel{1.f, 1.f, 20, 90, true}));
}

TEST_F(CameraSettingsContent, APartialPresetRetunesOnlyWhatItNames) {
    CameraSettings settings;
    const auto errors = Read(R"({"shakes": {"Medium": {"Strength": 0.8, "FadeOut": false}}})", settings);
    ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
    // Duration 0.5 and vibrato 25 survive from the Medium preset. Had the entry been built from a
    // blank ShakeModel, they would be 1 and 20.
    EXPECT_EQ(settings.shakes.at(CameraShakes::Medium), (ShakeModel{0.5f, 0.8f, 25, 90, false}));
    EXPECT_EQ(settings.shakes.at(CameraShakes::Light), (ShakeModel{0.5f, 0.2f, 20, 90, true}));
    EXPECT_EQ(settings.shakes.size(), 3u);
}

TEST_F(CameraSettingsContent, MistakesAreReportedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // The path depends on the kind of mistake: a value out of range is reported at its preset,
    // while a wrong type or an unknown key is reported at the field itself.
    const std::vector<Case> cases{
        {R"({"shakes": {"Heavy": {"Duration": 1}}})", "/shakes/Heavy", "'Heavy' is not a shake preset"},
        {R"({"shakes": {"Light": {"Randomness": 200}}})", "/shakes/Light",
         "Randomness must be between 0 and 180"},
        {R"({"shakes": {"Light": {"Duration": -1}}})", "/shakes/Light", "Duration must not be negative"},
        {R"({"shakes": {"Light": {"Vibrato": 2.5}}})", "/shakes/Light/Vibrato", "expected an integer"},
        {R"({"shakes": {"Light": {"Strenght": 1}}})", "/shakes/Light/Strenght", "Strenght"},
        {R"({"shakes": [1, 2]})", "/shakes", "expected an object of shake presets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CameraSettings settings;
        const auto errors = Read(c.json, settings);
        // Exactly one error is required, so a single mistake must not set off follow-up reports.
        ASSERT_EQ(errors.size(), 1u) << engine::FormatErrors(errors);
        EXPECT_EQ(errors[0].path, c.path);
        // Only part of the message has to match, whereas the path and file are compared whole.
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        EXPECT_EQ(errors[0].file, "settings/CameraSettings");
    }
}

TEST_F(CameraSettingsContent, TheShippedFileLoadsCleanlyWithThePresetsTheGameExpects) {
    CameraSettings settings;
    engine::ContentErrors errors;
    ASSERT_TRUE(t.runtime.Content().LoadRecord("settings/CameraSettings", settings, errors))
        << engine::FormatErrors(errors);
    // The shipped file repeats the built-in presets, so retuning one without the other fails here.
    EXPECT_EQ(settings.shakes, CameraSettings::DefaultShakes());
}

TEST_F(CameraSettingsContent, TheInstallerBindsTheShippedPresets) {
    engine::Container container{nullptr, &t.scene};
    auto& installer = t.Create("Scene Context").AddComponent<game::CameraInstaller>();
    installer.InstallBindings(container);
    // Comparing addresses shows that the container hands out the installer's own object and not a
    // copy, so the installer must outlive its users.
    EXPECT_EQ(&container.Resolve<CameraSettings>(), &installer.BoundSettings());
    EXPECT_EQ(installer.BoundSettings().shakes, CameraSettings::DefaultShakes());
}

TEST_F(CameraSettingsContent, ABrokenFileIsReportedAndTheDefaultPresetsAreBound) {
    // The process id keeps test runs in parallel processes from sharing a folder.
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("camera-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings");
    std::ofstream(root / "settings" / "CameraSettings.json")
        << R"({"shakes": {"Light": {"Strength": "big"}}})";
    // The root has to change before the installer runs, because that is when the settings file is
    // read.
    t.runtime.Content().SetRoot(root);
    std::vector<std::string> errors;
    // Logging is global, so its state is remembered here and put back below; it must be on for the
    // error to reach the sink.
    const bool logWasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&errors](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    engine::Container container{nullptr, &t.scene};
    auto& installer = t.Create("Scene Context").AddComponent<game::CameraInstaller>();
    installer.InstallBindings(container);
    // The sink holds a reference to the local errors vector and must be gone before that goes out
    // of scope. Restoring the log and removing the folder come before the checks, so a failed
    // ASSERT cannot skip them.
    engine::Log::SetSink({});
    engine::Log::SetEnabled(logWasEnabled);
    std::filesystem::remove_all(root);
    // One bad field in Light is enough for the complete default set to be bound.
    EXPECT_EQ(container.Resolve<CameraSettings>().shakes, CameraSettings::DefaultShakes());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings/CameraSettings"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/shakes/Light/Strength"), std::string::npos) << errors[0];
}
