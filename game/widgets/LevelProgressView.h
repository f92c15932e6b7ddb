#pragma once

#include <string_view>

#include "game/widgets/ProgressView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A progress bar with the current level's number at its start and the next
// one's at its end.
class LevelProgressView : public ProgressView {
  public:
    // Authored, optional.
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Text> currentLevelText;

    void SetCurrentLevel(int level) { OnUpdateCurrentLevel(level); }

    static void Register(engine::TypeRegistry& types);

  protected:
    virtual void OnUpdateCurrentLevel(int level);
};

}  // namespace game
