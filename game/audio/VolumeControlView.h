#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;

// One volume control of the settings panel (music or effects): a lower and a raise button and a
// row of steps that light up to the volume. The lowest level is off. Each press changes the
// player's saved volume at once and writes it to the preferences, so it holds after a crash too.
class VolumeControlView : public engine::Component, public engine::Injectable {
  public:
    static constexpr int kDefaultLevels = 5;

    // Authored.
    engine::AudioBus bus = engine::AudioBus::Music;
    engine::Ref<engine::Button> lowerButton;
    engine::Ref<engine::Button> raiseButton;
    // One picture a level, lowest first; their count is the number of levels above off.
    std::vector<engine::Ref<engine::Image>> steps;
    engine::Ref<engine::Text> valueText;
    engine::Color onColor{1.f, 0.82f, 0.25f, 1.f};
    engine::Color offColor{1.f, 1.f, 1.f, 0.2f};

    // The player data.
    void Inject(engine::Injector& injector) override;
    void Start() override;
    void OnDestroy() override;

    // 0 (off) .. Levels().
    int Level() const;
    int Levels() const;
    void SetLevel(int level);
    void Lower() { SetLevel(Level() - 1); }
    void Raise() { SetLevel(Level() + 1); }

    static void Register(engine::TypeRegistry& types);

  private:
    float Volume() const;
    void Show() const;

    engine::Ref<DataModel> dataModel;
    engine::Event<float>::Token changeSubscription = 0;
};

}  // namespace game
