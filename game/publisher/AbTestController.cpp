#include "game/publisher/AbTestController.h"

#include "engine/di/Injector.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/publisher/KestrixMediator.h"

namespace game {

void AbTestController::Data::ShowDebugWindow() const {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    if (auto* controller = runtime->Scenes().FindObjectOfType<AbTestController>())
        controller->ShowDebugWindow();
}

// The flags are read at creation, which is the first injection: the move screen's installer picks
// its joystick from them while the main scene is still being injected, before any OnCreate runs.
void AbTestController::Inject(engine::Injector& injector) {
    kestrixMediator = &injector.Resolve<KestrixMediator>();
    Data data;
    data.SetAdFrequency60_5_0(true);
    data.SetOldControls(Cohort() == "OldControls");
    data.SetNoBonusEndGame(Cohort() == "NoBonusEndGame");
    data.SetEnemiesTakeLongerToShoot(Cohort() == "EnemiesTakeLongerToShoot");
    abTestData = data;
}

std::string AbTestController::Cohort() const {
    return kestrixMediator ? kestrixMediator->GetPlayerCohort() : std::string{};
}

void AbTestController::ShowDebugWindow() {
    if (kestrixMediator) kestrixMediator->ShowAbTestDebugWindow();
}

void AbTestController::Register(engine::TypeRegistry& types) {
    types.Component<AbTestController>("AbTestController");
}

}  // namespace game
