#pragma once

#include "engine/scene/Task.h"
#include "game/statemachine/IState.h"

namespace engine {
class Component;
class Injector;
}  // namespace engine

namespace game {

// Base of every state of the game. A state is a plain object made fresh for each activation from a
// container the state machine owns (see StateMachineController): it takes no construction
// arguments, receives its collaborators through Inject (override it and call the base first when a
// state needs more) and keeps nothing from one activation to the next. Every step does nothing
// unless overridden.
class AbstractState : public IState {
  public:
    virtual void Inject(engine::Injector& /*injector*/) {}

    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Stop() override {}

    // Where this activation's tasks run; the state machine sets it before the state is prepared.
    void SetTaskHost(engine::Component& host) { taskHost = &host; }

  protected:
    // Runs a frame task for this activation: it ends when the state is released, shortly after it
    // stops, so a task may capture the state. Throws std::logic_error for a state that no state
    // machine made.
    void StartTask(engine::Task task);

  private:
    engine::Component* taskHost = nullptr;
};

}  // namespace game
