/*
 * Registers the game's types by passing one registry to each module's own register function, in
 * the order written. It describes no type or field itself, so a change to a component's fields
 * belongs in that component's module, while a new module needs its call added to this list. The
 * engine's UI types are not among them: RegisterUiTypes adds those. No call returns a result that
 * is checked here.
 */
#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/audio/SoundTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/LevelPlayStatisticsTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/feedback/FeedbackContentTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/helpers/HelpersTypes.h"
#include "game/input/InputTypes.h"
#include "game/interactables/InteractableTypes.h"
#include "game/level/LevelTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/publisher/PublisherTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/shared/DataModel.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/weapons/WeaponTypes.h"
#include "game/widgets/WidgetTypes.h"
#include "game/worlds/WorldTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterHelpersTypes(types);
    DataModel::Register(types);
    RegisterScreenTypes(types);
    RegisterWidgetTypes(types);
    RegisterTutorialTypes(types);
    RegisterEconomyTypes(types);
    RegisterCameraTypes(types);
    RegisterFeedbackContentTypes(types);
    RegisterPublisherTypes(types);
    RegisterLevelPlayStatisticsTypes(types);
    RegisterInputTypes(types);
    RegisterFlowTypes(types);
    RegisterLevelTypes(types);
    RegisterWorldTypes(types);
    RegisterPlayerTypes(types);
    RegisterEnemyTypes(types);
    RegisterInteractableTypes(types);
    RegisterWeaponTypes(types);
    RegisterSoundTypes(types);
}

}  // namespace game
