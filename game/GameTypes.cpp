#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/camera/CameraSettings.h"
#include "game/economy/EconomyTypes.h"
#include "game/flow/DataModel.h"
#include "game/helpers/HelpersTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/widgets/WidgetTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterHelpersTypes(types);
    types.Component<DataModel>("DataModel");
    RegisterScreenTypes(types);
    RegisterWidgetTypes(types);
    RegisterEconomyTypes(types);
    CameraSettings::Register(types);
}

}  // namespace game
