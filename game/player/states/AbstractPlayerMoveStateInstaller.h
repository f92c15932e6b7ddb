#pragma once

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "game/input/InputController.h"
#include "game/input/JoystickPlayerInstaller.h"

namespace game {

// The sub-container of one activation of a move state: its own joystick mover with the joystick
// settings, its own touch tracker, and the state itself, all made when the sub-container starts.
// Installers of particular move states derive from it and add what their state alone needs:
//
//   class PlayerCoverMoveStateInstaller : public AbstractPlayerMoveStateInstaller<CoverMoveState> {};
template <typename TState>
class AbstractPlayerMoveStateInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        JoystickPlayerInstaller::Load().InstallBindings(container);
        container.Bind<InputController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
        InstallStateBindings(container);
        container.Bind<TState>().AsSingle().NonLazy();
    }

  protected:
    // What the particular state needs besides the common bindings.
    virtual void InstallStateBindings(engine::Container& /*container*/) {}
};

}  // namespace game
