/*
 * Builds the two texts of the level label from the level manager's progression, read at each call.
 * The manager comes from Inject, which must run before either text is asked for.
 */
#include "game/widgets/LevelIncreaseView.h"

#include <string>

#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/level/AbstractLevelManagementController.h"

namespace game {

void LevelIncreaseView::Inject(engine::Injector& injector) {
    AbstractLevelIncreaseView::Inject(injector);
    levelManagementController = &injector.Resolve<AbstractLevelManagementController>();
}

int LevelIncreaseView::LevelProgression() const {
    return levelManagementController->LevelProgression();
}

std::string LevelIncreaseView::GetCurrentText() const {
    // The progression has already moved past the won level: 5 gives "level 4" here and "level 5"
    // as the updated text.
    return "level " + std::to_string(LevelProgression() - 1);
}

std::string LevelIncreaseView::GetUpdatedText() const {
    return "level " + std::to_string(LevelProgression());
}

void LevelIncreaseView::Register(engine::TypeRegistry& types) {
    auto type = types.Component<LevelIncreaseView>("LevelIncreaseView");
    RegisterFields(type);
}

}  // namespace game
