/*
 * Tests four small helpers that share no state: random enum values, image alpha, tagged log lines
 * and physics layer names. The enum and log helpers lean on process-wide state, a seeded random
 * generator and a log sink, which their tests set up before calling them. The types in the unnamed
 * namespace are minimal arguments for these templates.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/DebugTools.h"
#include "game/helpers/EnumTools.h"
#include "game/helpers/Images.h"
#include "game/helpers/PhysicsLayers.h"
#include "support/TestRuntime.h"

namespace {

// The values run from 0 to 2 without a gap, because the test uses them as indexes into a
// three-element vector.
enum class Shake { ShortLight, Light, Medium };
// Left out of the registry on purpose, to reach the error path.
enum class Unregistered { A, B };

// An image standing in for the UI's.
class Picture {
  public:
    engine::Color Color() const { return color; }
    void SetColor(const engine::Color& c) { color = c; }
    engine::Color color{0.2f, 0.4f, 0.6f, 1.f};
};

// Lives in an unnamed namespace, so the expected "[GameController]" also shows that qualifiers are
// stripped from the logged name.
class GameController {};

}  // namespace

TEST(EnumTools, RandomEnumValuePicksEveryDeclaredValueAndRefusesUnregisteredEnums) {
    engine::TypeRegistry types;
    types.Enum<Shake>(
        "CameraShakes",
        {{"ShortLight", Shake::ShortLight}, {"Light", Shake::Light}, {"Medium", Shake::Medium}});
    // A fixed seed makes the 100 draws repeatable. With three values, that many draws leave
    // practically no chance of missing one.
    engine::Random::Seed(9);
    std::vector<bool> seen(3, false);
    for (int i = 0; i < 100; ++i) seen[static_cast<size_t>(game::EnumTools::RandomEnumValue<Shake>())] = true;
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
    EXPECT_THROW(game::EnumTools::RandomEnumValue<Unregistered>(), std::logic_error);
}

TEST(Images, SetAlphaKeepsTheColour) {
    Picture picture;
    game::Images::SetAlpha(picture, 0.25f);
    EXPECT_EQ(picture.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST(DebugTools, LinesCarryTheShortClassNameOfTheSource) {
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::SetSink(
        [&](engine::Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    GameController source;
    game::DebugTools::Log(source, "level loaded");
    game::DebugTools::LogWarning(source, "slow frame");
    // The sink holds a reference to the local lines, so it is removed before an assertion can end
    // the test and leave it dangling.
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::Log::Level::Info);
    EXPECT_NE(lines[0].second.find("[GameController] level loaded"), std::string::npos) << lines[0].second;
    EXPECT_EQ(lines[1].first, engine::Log::Level::Warning);
    EXPECT_NE(lines[1].second.find("[GameController] slow frame"), std::string::npos) << lines[1].second;
}

// Layers are matched by these exact strings, spaces included, which the constants' own names do
// not show.
TEST(PhysicsLayers, NamesMatchTheAuthoredLayers) {
    EXPECT_EQ(game::PhysicsLayers::DeadPlayerFase1, "Dead Player Fase 1");
    EXPECT_EQ(game::PhysicsLayers::DeadPlayerFase2, "Dead Player Fase 2");
    EXPECT_EQ(game::PhysicsLayers::ThrowableIgnorePlayer, "Throwable Ignore Player");
    EXPECT_EQ(game::PhysicsLayers::Ground, "Ground");
}
