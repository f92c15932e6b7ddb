/*
 * Holds the chosen quality level as one process-wide index into a fixed table built on first use.
 * SetQualityLevel refuses indices outside the table, which is why Current can look its entry up
 * unchecked.
 */
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {

// Index into Levels(): 2 is "High", the level in force until the game picks another.
int current = 2;

}  // namespace

const std::vector<QualityProfile>& QualitySettings::Levels() {
    static const std::vector<QualityProfile> levels = {
        {"Low", 0.7f, 0, false, 8, 0.35f},
        {"Medium", 0.85f, 2, true, 24, 0.6f},
        {"High", 1.f, 4, true, 64, 1.f},
    };
    return levels;
}

const std::vector<std::string>& QualitySettings::Names() {
    // Copied from Levels(), so an index means the same level in both lists.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& level : Levels()) list.push_back(level.name);
        return list;
    }();
    return names;
}

bool QualitySettings::IsValid(int level) {
    return level >= 0 && level < static_cast<int>(Levels().size());
}

int QualitySettings::QualityLevel() {
    return current;
}

const QualityProfile& QualitySettings::Current() {
    return Levels()[static_cast<size_t>(current)];
}

bool QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    if (!IsValid(level)) return false;
    current = level;
    return true;
}

}  // namespace engine
