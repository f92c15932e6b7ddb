#include "game/statemachine/StateMachineController.h"

#include "engine/di/Injector.h"
#include "engine/scene/Runtime.h"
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
    Retire();
}

void StateMachineController::Retire() {
    if (activation.scope) retired.push_back(std::move(activation));
    activation = {};
}

void StateMachineController::ReleaseRetired() {
    if (retired.empty()) return;
    // Releasing may stop tasks and free objects that retire nothing, but take the list first anyway.
    std::vector<Activation> releasing = std::move(retired);
    retired.clear();
    for (Activation& old : releasing) Release(old);
}

void StateMachineController::Release(Activation& old) {
    // The tasks go first: they may still refer to the state.
    if (old.taskHost) engine::Runtime::Current()->DestroyImmediate(*old.taskHost);
    if (old.scope) old.scope->DestroyMadeObjects();
    old.scope.reset();
}

void StateMachineController::Update() {
    ReleaseRetired();
    if (state) state->Update();
}

void StateMachineController::FixedUpdate() {
    ReleaseRetired();
    if (state) state->FixedUpdate();
}

void StateMachineController::LateUpdate() {
    ReleaseRetired();
    if (state) state->LateUpdate();
}

void StateMachineController::OnDestroy() {
    // The task hosts go with this object and the states' scene objects with their scene, in the same
    // tear-down; the states go now.
    state = nullptr;
    retired.clear();
    activation = {};
}

void StateMachineController::Register(engine::TypeRegistry& types) {
    types.Component<StateMachineController>("StateMachineController");
}

}  // namespace game
