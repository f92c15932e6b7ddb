#pragma once

#include <string_view>

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class ProgressView;
class WorldController;
struct Settings;
struct WorldStylingModel;

// How far the player is through the current world: the bar between the
// current world's icon and the next one's, with their names. The current
// progress is the levels completed since the world began over the world's
// level count; the previous progress the same one level earlier.
class WorldProgressView : public engine::Component, public engine::Injectable {
  public:
    static constexpr float kContinueScale = 3.f;
    static constexpr float kContinueDuration = 2.f;

    // Authored.
    engine::Ref<ProgressView> progressView;
    engine::Ref<engine::Image> worldStart;
    engine::Ref<engine::Image> worldEnd;
    engine::Ref<engine::Text> worldStartText;
    engine::Ref<engine::Text> worldEndText;

    float CurrentProgress() const;
    float PreviousProgress() const;

    // Icons, colours and names of the current and the next world.
    void UpdateIconsAndLabels();
    void SetToCurrent(bool ignoreMinimum);
    void SetToLast(bool ignoreMinimum);
    void SetTo(float progress);
    engine::Promise<> UpdateToCurrent();
    engine::Promise<> UpdateFromTo(float startProgress, float endProgress);
    engine::Promise<> UpdateTo(float endProgress);
    // The next world's icon swells and fades away above everything: the
    // player moves on to it. Resolves after 2 s.
    engine::Promise<> PlayContinueAnimation();

    // The settings (for the next world's look) and the world controller.
    void Inject(engine::Injector& injector) override;

    static void Register(engine::TypeRegistry& types);

  private:
    const WorldStylingModel& NextWorldStyle() const;
    static void ShowWorld(engine::Image* icon, engine::Text* label, const WorldStylingModel& style);
    engine::Promise<> Bar(float progress, bool instantly, bool ignoreMinimum);

    const Settings* settings = nullptr;
    WorldController* worldController = nullptr;
};

}  // namespace game
