#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/services/TestDirectory.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManagementSettings.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/GameSession.h"

namespace scenario {

using engine::testing_support::TestDirectory;

// The int a preferences file holds under `key`, or `missing`.
inline int StoredInt(const std::string& prefsFile, const std::string& key, int missing = -999) {
    if (prefsFile.empty()) return missing;
    const auto doc = nlohmann::json::parse(prefsFile, nullptr, false);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].contains("int")) return missing;
    return doc[key]["int"].get<int>();
}

// A session that keeps the game's log on, optionally over another content folder.
inline GameSession::Options Logged(std::filesystem::path contentRoot = {}) {
    GameSession::Options options;
    options.keepLog = true;
    options.contentRoot = std::move(contentRoot);
    return options;
}

inline GameSession::Options OverContent(std::filesystem::path contentRoot) {
    GameSession::Options options;
    options.contentRoot = std::move(contentRoot);
    return options;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// How many levels the shipped level list plays.
inline int ShippedLevelCount() {
    const auto file = engine::ContentLibrary::DefaultRoot() / "settings" / "LevelManagementSettings.json";
    return static_cast<int>(nlohmann::json::parse(TestDirectory::ReadText(file))["orderedLevels"].size());
}

// How many levels the shipped settings give the first world.
inline int ShippedLevelsInFirstWorld() {
    const auto file = engine::ContentLibrary::DefaultRoot() / "settings" / "Settings.json";
    return nlohmann::json::parse(TestDirectory::ReadText(file))["levelsPerWorld"].at(0).get<int>();
}

// A copy of the shipped content under `directory` whose level list holds `level` alone.
inline std::filesystem::path ContentWithOnlyLevel(const std::filesystem::path& directory,
                                                  const std::string& level) {
    const auto root = directory / "content";
    std::filesystem::copy(engine::ContentLibrary::DefaultRoot(), root,
                          std::filesystem::copy_options::recursive);
    const auto file = root / "settings" / "LevelManagementSettings.json";
    nlohmann::json list = nlohmann::json::parse(TestDirectory::ReadText(file));
    list["sceneLevels"] = {"scenes/" + level};
    list["orderedLevels"] = {{{"sceneName", level}, {"scenePath", "scenes/" + level}}};
    WriteFile(file, list.dump(2));
    return root;
}

// A copy of the shipped content whose level list holds one of the test streets of
// tests/scenario/levels alone: a fixed layout of guards and obstacles that stays put while the
// shipped levels are reworked.
inline std::filesystem::path ContentWithTestLevel(const std::filesystem::path& directory,
                                                  const std::string& level) {
    const auto root = ContentWithOnlyLevel(directory, level);
    const auto street =
        std::filesystem::path(FISTFALL_SOURCE_DIR) / "tests" / "scenario" / "levels" / (level + ".json");
    std::filesystem::copy_file(street, root / "scenes" / (level + ".json"));
    return root;
}

// How many levels the session's level list holds (the shipped list grows as levels are added).
inline int LevelCount(GameSession& session) {
    game::LevelManagementSettings list;
    engine::ContentErrors errors;
    if (!session.Runtime().Content().LoadRecord("settings/LevelManagementSettings", list, errors))
        throw std::runtime_error(engine::FormatErrors(errors));
    return static_cast<int>(list.GetOrderedLevels().size());
}

// The main scene's screen of type T, once the start-up hand-over has brought the main scene in.
template <typename T>
T& Screen(GameSession& session) {
    session.RunUntil([&] { return session.Find<T>() != nullptr; }, 300);
    T* screen = session.Find<T>();
    if (!screen) throw std::runtime_error("the main scene has no such screen");
    return *screen;
}

// From a fresh start to the first level in play, through the main menu's play button.
inline void StartPlaying(GameSession& session) {
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    Screen<game::MainScreenController>(session).OnPlayClicked();
    ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
}

// The level's one finish gate; a level with none or several is a broken fixture.
inline game::FinishController& GateOf(game::LevelController& level) {
    auto gates = level.RootTransform().gameObject().GetComponentsInChildren<game::FinishController>();
    if (gates.size() != 1) throw std::runtime_error("a level has exactly one finish gate");
    return *gates.front();
}

// Puts the player down at a spot at once, body and all, as if he had run there.
inline void PutPlayerAt(game::HumanPlayerController& player, const engine::vec3& spot) {
    if (auto* body = player.GetComponent<engine::Rigidbody>()) body->SetPosition(spot);
    player.transform().SetPosition(spot);
}

}  // namespace scenario
