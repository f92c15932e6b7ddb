/*
 * Registers the component types of the level's interactables with one type registry, by calling
 * the static Register of each class in turn.
 */
#include "game/interactables/InteractableTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/interactables/BalanceController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/EdgeHangAnimatorRelay.h"
#include "game/interactables/EdgeHangController.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/interactables/LadderView.h"
#include "game/interactables/LevelEndController.h"
#include "game/interactables/ShardView.h"
#include "game/interactables/SlideController.h"
#include "game/interactables/SwingController.h"
#include "game/interactables/ThrowableController.h"
#include "game/interactables/VaultController.h"
#include "game/interactables/ZiplineController.h"

namespace game {

// A new interactable component needs its header included above and its Register call added here to
// be covered by this function. The ledge and its animator relay are registered separately because
// they are two components: the relay sits on the climb animator's object, where the ledge looks it
// up. The registry is passed through to the calls and not kept.
void RegisterInteractableTypes(engine::TypeRegistry& types) {
    FinishController::Register(types);
    GemController::Register(types);
    LevelEndController::Register(types);
    CoverController::Register(types);
    VaultController::Register(types);
    SlideController::Register(types);
    SwingController::Register(types);
    ZiplineController::Register(types);
    EdgeHangController::Register(types);
    EdgeHangAnimatorRelay::Register(types);
    LadderView::Register(types);
    BalanceController::Register(types);
    ThrowableController::Register(types);
    ShardView::Register(types);
}

}  // namespace game
