#pragma once

#include <memory>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Sprite;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;

// The vibration switch of the settings panel: starts at the player's saved
// choice and shows the on or the off picture to match its value.
class HapticToggleView : public engine::Component, public engine::Injectable {
  public:
    // Authored pictures.
    std::shared_ptr<const engine::Sprite> _onSprite;
    std::shared_ptr<const engine::Sprite> _offSprite;

    // The player data.
    void Inject(engine::Injector& injector) override;
    void OnCreate() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void ShowValue(bool isOn) const;
    // The switch's own image.
    engine::Image* Picture() const;

    engine::Ref<engine::Toggle> _toggle;
    DataModel* _dataModel = nullptr;
};

}  // namespace game
