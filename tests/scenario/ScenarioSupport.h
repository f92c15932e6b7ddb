#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/TestDirectory.h"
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

}  // namespace scenario
