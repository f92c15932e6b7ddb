#pragma once

#include <string>
#include <vector>

namespace engine {

// What one rendering quality level spends on a frame.
struct QualityProfile {
    std::string name;
    float renderScale = 1.f;     // resolution of the 3D view against the screen's (the UI stays sharp)
    int antiAliasing = 4;        // multisamples of the 3D view; 0: none
    bool postProcessing = true;  // the post pass: vignette and chromatic aberration
    int shadowBudget = 64;       // blob shadows drawn at most, the nearest to the camera first
    float particleBudget = 1.f;  // share of each particle system's maximum that may be alive at once
};

// The named rendering quality levels, lowest first, and the one the game chose. The renderer and
// the particle systems read the chosen level every frame, so a switch shows on the next one.
class QualitySettings {
  public:
    static const std::vector<QualityProfile>& Levels();
    static const std::vector<std::string>& Names();
    static bool IsValid(int level);
    static int QualityLevel();
    static const QualityProfile& Current();
    // Levels outside the list are refused (false). `applyExpensiveChanges` asks for costly changes
    // (the render targets at a new size) to happen at once rather than at the next natural point;
    // ours are made as the next frame is drawn either way.
    static bool SetQualityLevel(int level, bool applyExpensiveChanges = true);
};

}  // namespace engine
