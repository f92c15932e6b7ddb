#pragma once

#include "game/statemachine/IState.h"

namespace engine {
class Injector;
}

namespace game {

// Base of every state of the game. A state is a plain object made fresh by the character's DI
// container for each activation: it takes no construction arguments, receives its collaborators
// through Inject (override it and call the base first when a state needs more) and keeps nothing
// from one activation to the next. Every step does nothing unless overridden.
class AbstractState : public IState {
  public:
    virtual void Inject(engine::Injector& /*injector*/) {}

    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Stop() override {}
};

}  // namespace game
