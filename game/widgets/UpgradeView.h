#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;
class ExclamationMarkView;
class ParticleSystemView;
class UpgradeController;

// The main menu's power-upgrade button: the price of the next upgrade, the
// power level it leads to, and whether the player can pay for it: the button
// takes presses, its labels read in the enabled look and the attention mark
// shows only while the balance covers the price. A press buys the upgrade and
// sparkles.
//
// The game draws every label in one typeface, so a label's look here is its
// colour: enabledFont while the upgrade is affordable, disabledFont otherwise.
class UpgradeView : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    std::vector<engine::Ref<engine::Text>> fontSwitchTexts;
    engine::Color enabledFont{1.f, 1.f, 1.f, 1.f};
    engine::Color disabledFont{1.f, 1.f, 1.f, 0.5f};
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<ParticleSystemView> upgradeParticles;
    // The button on this object when not authored.
    engine::Ref<engine::Button> button;
    engine::Ref<ExclamationMarkView> exclamationMarkView;

    void OnUpgradeClicked();

    // The player data and the upgrade rules.
    void Inject(engine::Injector& injector) override;
    void Start() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void RefreshCost();
    void RefreshTitle();
    void RefreshAvailability();

    engine::Ref<DataModel> dataModel;
    UpgradeController* upgradeController = nullptr;
    uint64_t currencyToken = 0;
    uint64_t punchLevelToken = 0;
};

}  // namespace game
