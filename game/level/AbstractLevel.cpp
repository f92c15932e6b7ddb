/*
 * Carries one level through play, turning start and finish into analytics events and bus signals.
 * Inject must run first, because the start, finish and reset methods use signalBus and
 * levelManagementController without a null check. StartLevel activates, reports and signals at
 * once, while FinishLevel deactivates at once but reports and signals only when the promise from
 * OnFinishLevel resolves, so a subclass can hold back the result.
 */
#include "game/level/AbstractLevel.h"

#include <stdexcept>

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/publisher/LevelAnalyticsName.h"
#include "game/shared/LevelFinishedSignal.h"
#include "game/shared/LevelResetSignal.h"
#include "game/shared/LevelStartSignal.h"

namespace game {

void AbstractLevel::Inject(engine::Injector& in) {
    levelIndex = in.Resolve<int>("LevelIndex");
    levelProgression = in.Resolve<int>("LevelProgression");
    // The anchor is optional: a level without one still injects, and only a call to CameraPosition
    // throws.
    if (auto* anchor = in.TryResolve<engine::Transform>("Camera Position")) cameraPosition = anchor;
    levelInstanceId = in.Resolve<std::string>("Id");
    levelName = in.Resolve<std::string>("Name");
    signalBus = &in.Resolve<engine::SignalBus>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
}

engine::Transform& AbstractLevel::RootTransform() const {
    return transform().Root();
}

engine::vec3 AbstractLevel::CameraPosition() const {
    if (!cameraPosition) throw std::logic_error("level " + levelInstanceId + " has no camera anchor bound");
    return cameraPosition->Position();
}

std::string AbstractLevel::LevelNameAndIndexFormatted() const {
    return LevelAnalyticsName::Format(levelIndex, levelName);
}

engine::Transform& AbstractLevel::RuntimeGeneratedRootTransform() {
    // The holder is created on first request and kept, so later calls return the same parent.
    if (runtimeGeneratedRootTransform) return *runtimeGeneratedRootTransform;
    engine::Transform& root = RootTransform();
    engine::GameObject& holder = root.gameObject().GetScene()->CreateGameObject("Runtime Generated");
    holder.transform().SetParent(&root, false);
    runtimeGeneratedRootTransform = &holder.transform();
    return holder.transform();
}

void AbstractLevel::SetActivated(bool value) {
    isActivated = value;
}

void AbstractLevel::StartLevel() {
    SetActivated(true);
    levelManagementController->TriggerProgressionEvent(*this, kStatusStart);
    signalBus->TryFire(LevelStartSignal{});
}

void AbstractLevel::FinishLevel(bool success) {
    SetActivated(false);
    // The promise may resolve after the level is gone. The callback therefore holds a Ref and
    // tests it, and a destroyed level reports no result and fires no signal.
    engine::Ref<AbstractLevel> self(this);
    OnFinishLevel(success)
        .Then([self, success] {
            if (!self) return;
            self->levelManagementController->TriggerProgressionEvent(*self,
                                                                     success ? kStatusComplete : kStatusFail);
            self->signalBus->TryFire(LevelFinishedSignal{*self, success});
        })
        .WithName("FinishLevel " + levelInstanceId)
        .Done();
}

// Already resolved, so a level that doesn't override this has nothing to wait for when it
// finishes.
engine::Promise<> AbstractLevel::OnFinishLevel(bool /*success*/) {
    return engine::Promise<>::Resolved();
}

void AbstractLevel::ResetToDefault() {
    signalBus->TryFire(LevelResetSignal{});
}

}  // namespace game
