#pragma once

#include <string_view>

#include "game/widgets/AbstractLevelIncreaseView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;

// The level label that counts up from the level just won ("level 4" to "level 5").
class LevelIncreaseView : public AbstractLevelIncreaseView {
  public:
    virtual int LevelProgression() const;

    // Also the level manager.
    void Inject(engine::Injector& injector) override;

    static void Register(engine::TypeRegistry& types);

  protected:
    std::string GetCurrentText() const override;
    std::string GetUpdatedText() const override;

  private:
    AbstractLevelManagementController* levelManagementController = nullptr;
};

}  // namespace game
