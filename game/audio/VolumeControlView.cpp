/*
 * Shows one audio bus's volume as a row of lit steps and changes it a whole step at a time.
 * Presses go through SetLevel, which writes the new fraction to the player data, saves it and
 * redraws; the volume change event redraws as well. No level is stored here: it is worked out from
 * the player data whenever it is needed.
 */
#include "game/audio/VolumeControlView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/DataModel.h"

namespace game {

namespace {

engine::Event<float>& ChangeOf(DataModel& data, engine::AudioBus bus) {
    return bus == engine::AudioBus::Music ? data.MusicVolumeChange : data.EffectsVolumeChange;
}

}  // namespace

void VolumeControlView::Inject(engine::Injector& injector) {
    dataModel = &injector.Resolve<DataModel>();
}

void VolumeControlView::Start() {
    if (lowerButton) lowerButton->Click.Subscribe([this] { Lower(); });
    if (raiseButton) raiseButton->Click.Subscribe([this] { Raise(); });
    // The token is kept so that OnDestroy can take back this handler, which holds a bare this.
    if (dataModel) changeSubscription = ChangeOf(*dataModel, bus).Subscribe([this](float) { Show(); });
    Show();
}

void VolumeControlView::OnDestroy() {
    if (dataModel && changeSubscription) ChangeOf(*dataModel, bus).Unsubscribe(changeSubscription);
    changeSubscription = 0;
}

int VolumeControlView::Levels() const {
    // The count is never zero, which SetLevel and Show rely on when they divide by it.
    return steps.empty() ? kDefaultLevels : static_cast<int>(steps.size());
}

float VolumeControlView::Volume() const {
    if (!dataModel) return 1.f;
    const float volume =
        bus == engine::AudioBus::Music ? dataModel->MusicVolume() : dataModel->EffectsVolume();
    // A hand-edited or damaged save may hold anything; the control shows what the mixer will use.
    return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

int VolumeControlView::Level() const {
    // Rounds to the nearest level: with 5 levels, a volume of 0.5 gives 2.5 and so level 3.
    return static_cast<int>(std::lround(Volume() * static_cast<float>(Levels())));
}

void VolumeControlView::SetLevel(int level) {
    if (!dataModel) return;
    // Lower at level 0 asks for -1 and Raise at the top asks for one too many; both are held at
    // the ends.
    const int clamped = std::clamp(level, 0, Levels());
    const float volume = static_cast<float>(clamped) / static_cast<float>(Levels());
    if (bus == engine::AudioBus::Music) {
        dataModel->SetMusicVolume(volume);
    } else {
        dataModel->SetEffectsVolume(volume);
    }
    dataModel->Save();
    Show();
}

void VolumeControlView::Show() const {
    const int level = Level();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]) steps[i]->SetColor(static_cast<int>(i) < level ? onColor : offColor);
    }
    if (valueText) {
        // Whole-number division cuts the percentage down: level 2 of 3 shows 66%.
        valueText->SetText(level == 0 ? "OFF" : std::to_string(level * 100 / Levels()) + "%");
    }
    if (lowerButton) lowerButton->SetInteractable(level > 0);
    if (raiseButton) raiseButton->SetInteractable(level < Levels());
}

void VolumeControlView::Register(engine::TypeRegistry& types) {
    types.Component<VolumeControlView>("VolumeControlView")
        .Field("bus", &VolumeControlView::bus)
        .Field("lowerButton", &VolumeControlView::lowerButton)
        .Field("raiseButton", &VolumeControlView::raiseButton)
        .Field("steps", &VolumeControlView::steps)
        .Field("valueText", &VolumeControlView::valueText)
        .Field("onColor", &VolumeControlView::onColor)
        .Field("offColor", &VolumeControlView::offColor);
}

}  // namespace game
