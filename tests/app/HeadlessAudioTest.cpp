/*
 * Runs the whole application inside the test process for 90 headless frames and expects exit
 * status 0 with no sound device opened.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioDevice.h"

namespace {

TEST(HeadlessAudio, AHeadlessRunPlaysThroughWithoutOpeningASoundDevice) {
    // The process id keeps test processes that run side by side from sharing one data folder.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("fistfall-headless-audio-" + std::to_string(::getpid()));
    std::string error;
    auto commandLine =
        app::CommandLine::Parse({"--headless", "--frames", "90", "--data-dir", dataDir.string()}, error);
    ASSERT_TRUE(commandLine) << error;
    app::Application application(*commandLine);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(engine::AudioDevice::OpenedCount(), 0);
    std::filesystem::remove_all(dataDir);
}

}  // namespace
