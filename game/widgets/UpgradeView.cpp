/*
 * Keeps the upgrade button in step with the player data and turns presses into purchases. Start
 * subscribes to the currency and punch level changes and then fills everything in once, so Inject
 * must have run before it. A currency change refreshes the availability and a level change the
 * title, while the cost text is rewritten only in Start and after a purchase made here.
 */
#include "game/widgets/UpgradeView.h"

#include <string>

#include "engine/di/Injector.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeController.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/shared/DataModel.h"
#include "game/widgets/ExclamationMarkView.h"

namespace game {

void UpgradeView::Inject(engine::Injector& injector) {
    dataModel = &injector.Resolve<DataModel>();
    upgradeController = &injector.Resolve<UpgradeController>();
}

void UpgradeView::Start() {
    currencyToken = dataModel->CurrencyChange.Subscribe([this](int) { RefreshAvailability(); });
    punchLevelToken = dataModel->PunchLevelChange.Subscribe([this](int) { RefreshTitle(); });
    if (!button) button = GetComponent<engine::Button>();
    if (button) button->Click.Subscribe([this] { OnUpgradeClicked(); });
    RefreshCost();
    RefreshTitle();
    RefreshAvailability();
}

void UpgradeView::OnDestroy() {
    // Without a data model there is nothing to unsubscribe from.
    if (!dataModel) return;
    dataModel->CurrencyChange.Unsubscribe(currencyToken);
    dataModel->PunchLevelChange.Unsubscribe(punchLevelToken);
}

void UpgradeView::OnUpgradeClicked() {
    // Asked again at the moment of the press, so a press that gets through while the button's
    // state is out of date buys nothing.
    if (!upgradeController->CanUpgrade()) return;
    upgradeController->Upgrade();
    RefreshCost();
    // The particles are optional; the cost is refreshed before this return so that it never
    // depends on them.
    if (!upgradeParticles) return;
    if (engine::ParticleEmitter* particles = upgradeParticles->ParticleSystem()) particles->Play();
}

void UpgradeView::RefreshCost() {
    if (costText) costText->SetText(std::to_string(upgradeController->CurrentCost()));
}

void UpgradeView::RefreshTitle() {
    auto* localization = engine::Localization::Current();
    if (!titleText || !localization) return;
    // The token is set before the translation is fetched, so that the text can carry the new
    // level: at punch level 4 the token holds 4.
    localization->SetToken("POWER_LEVEL", dataModel->PunchLevel());
    titleText->SetText(localization->Translate("Upgrade/Power"));
}

void UpgradeView::RefreshAvailability() {
    // A single answer drives the button, the label colours and the attention mark, so the three
    // cannot disagree.
    const bool interactable = upgradeController->CanUpgrade();
    if (button) button->SetInteractable(interactable);
    for (const auto& label : fontSwitchTexts) {
        if (label) label->SetColor(interactable ? enabledFont : disabledFont);
    }
    if (exclamationMarkView) exclamationMarkView->SetShow(interactable);
}

void UpgradeView::Register(engine::TypeRegistry& types) {
    types.Component<UpgradeView>("UpgradeView")
        .Field("fontSwitchTexts", &UpgradeView::fontSwitchTexts)
        .Field("enabledFont", &UpgradeView::enabledFont)
        .Field("disabledFont", &UpgradeView::disabledFont)
        .Field("costText", &UpgradeView::costText)
        .Field("titleText", &UpgradeView::titleText)
        .Field("upgradeParticles", &UpgradeView::upgradeParticles)
        .Field("button", &UpgradeView::button)
        .Field("exclamationMarkView", &UpgradeView::exclamationMarkView);
}

}  // namespace game
