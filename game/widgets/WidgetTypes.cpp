/*
 * Registers the widget components with the engine's type registry by passing it to the static
 * Register of one class after another. Each class keeps its own content name and field bindings,
 * so this code holds nothing but the list; UpgradeView::Register, for example, adds the name
 * "UpgradeView" and binds fields such as costText to members.
 */
#include "game/widgets/WidgetTypes.h"

#include "game/widgets/BillboardView.h"
#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyCounterView.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyRvButton.h"
#include "game/widgets/CurrencyView.h"
#include "game/widgets/DefaultCoinTarget.h"
#include "game/widgets/ExclamationMarkView.h"
#include "game/widgets/FadeView.h"
#include "game/widgets/HapticToggleView.h"
#include "game/widgets/LevelIncreaseView.h"
#include "game/widgets/LevelProgressView.h"
#include "game/widgets/LocalizedText.h"
#include "game/widgets/PersistentPosition.h"
#include "game/widgets/PersistentRotation.h"
#include "game/widgets/ProgressView.h"
#include "game/widgets/ResponsiveButton.h"
#include "game/widgets/RotationView.h"
#include "game/widgets/SettingsToggleView.h"
#include "game/widgets/UpgradeView.h"
#include "game/widgets/WorldProgressView.h"

namespace game {

// A widget class that is to be registered here needs both its include above and a call below;
// writing its Register method alone adds nothing to the registry. Renaming a content name or a
// field is done in the widget's class and leaves this list as it is.
void RegisterWidgetTypes(engine::TypeRegistry& types) {
    CurrencyView::Register(types);
    BonusCurrencyView::Register(types);
    CurrencyCounterView::Register(types);
    DefaultCoinTarget::Register(types);
    BonusCoinTarget::Register(types);
    CurrencyEarnView::Register(types);
    CurrencyCounterScreenElementController::Register(types);
    CurrencyRvButton::Register(types);
    ProgressView::Register(types);
    LevelProgressView::Register(types);
    WorldProgressView::Register(types);
    LevelIncreaseView::Register(types);
    ExclamationMarkView::Register(types);
    UpgradeView::Register(types);
    SettingsToggleView::Register(types);
    HapticToggleView::Register(types);
    ResponsiveButton::Register(types);
    FadeView::Register(types);
    RotationView::Register(types);
    BillboardView::Register(types);
    PersistentPosition::Register(types);
    PersistentRotation::Register(types);
    LocalizedText::Register(types);
}

}  // namespace game
