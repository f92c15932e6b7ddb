/*
 * Checks two small helpers: drawing a random value from a registered enum, and log lines that
 * carry the class name of their source. The first is tested by repeated draws with a fixed seed,
 * the second by diverting the log into a vector.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DebugTools.h"
#include "engine/di/EnumTools.h"
#include "engine/scene/TypeRegistry.h"

namespace {

enum class Shake { ShortLight, Light, Medium };
// Deliberately never registered, to provoke the logic_error.
enum class Unregistered { A, B };

class GameController {};

}  // namespace

TEST(EnumTools, RandomEnumValuePicksEveryDeclaredValueAndRefusesUnregisteredEnums) {
    engine::TypeRegistry types;
    types.Enum<Shake>(
        "CameraShakes",
        {{"ShortLight", Shake::ShortLight}, {"Light", Shake::Light}, {"Medium", Shake::Medium}});
    engine::Random::Seed(9);
    std::vector<bool> seen(3, false);
    // The values run from 0 to 2 and serve as indices into seen; the fixed seed makes the 100
    // draws repeatable.
    for (int i = 0; i < 100; ++i)
        seen[static_cast<size_t>(engine::EnumTools::RandomEnumValue<Shake>())] = true;
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
    EXPECT_THROW(engine::EnumTools::RandomEnumValue<Unregistered>(), std::logic_error);
}

TEST(DebugTools, LinesCarryTheShortClassNameOfTheSource) {
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::SetSink(
        [&](engine::Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    GameController source;
    engine::DebugTools::Log(source, "level loaded");
    engine::DebugTools::LogWarning(source, "slow frame");
    // The sink refers to the local vector, so it is removed before an assertion can end the test
    // early.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::Log::Level::Info);
    EXPECT_NE(lines[0].second.find("[GameController] level loaded"), std::string::npos) << lines[0].second;
    EXPECT_EQ(lines[1].first, engine::Log::Level::Warning);
    EXPECT_NE(lines[1].second.find("[GameController] slow frame"), std::string::npos) << lines[1].second;
}
