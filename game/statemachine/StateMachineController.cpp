#include "game/statemachine/StateMachineController.h"

#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void StateMachineController::Inject(engine::Injector& injector) {
    diContainer = &injector.GetContainer();
}

void StateMachineController::StopState() {
    if (!state) return;
    IState* stopping = state;
    state = nullptr;
    stopping->Stop();
}

void StateMachineController::Update() {
    if (state) state->Update();
}

void StateMachineController::FixedUpdate() {
    if (state) state->FixedUpdate();
}

void StateMachineController::LateUpdate() {
    if (state) state->LateUpdate();
}

void StateMachineController::Register(engine::TypeRegistry& types) {
    types.Component<StateMachineController>("StateMachineController");
}

}  // namespace game
