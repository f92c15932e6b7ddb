/*
 * Previews a world look by passing it to the GameController found in the current runtime's scenes;
 * without one it logs a warning and changes nothing.
 */
#include "game/worlds/WorldStylingModel.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameController.h"

namespace game {

void WorldStylingModel::Try() const {
    auto* game = engine::Runtime::Current()->Scenes().FindObjectOfType<GameController>();
    if (!game) {
        engine::Log::Warning("WorldStylingModel", "no running game to preview world \"" + title + "\" in");
        return;
    }
    game->TryWorldStyle(*this);
}

}  // namespace game
