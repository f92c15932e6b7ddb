#include "engine/render/QualitySettings.h"

namespace engine {

namespace {

int current = 2;

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = {"Low", "Medium", "High"};
    return names;
}

bool QualitySettings::IsValid(int level) {
    return level >= 0 && level < static_cast<int>(Names().size());
}

int QualitySettings::QualityLevel() {
    return current;
}

bool QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    if (!IsValid(level)) return false;
    current = level;
    return true;
}

}  // namespace engine
