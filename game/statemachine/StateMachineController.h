#pragma once

#include <functional>
#include <string_view>

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/statemachine/IState.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The one state machine of a character (the player or an enemy), on a scene object of its own that
// the character's container creates. It makes each state from that container (a fresh instance with
// fresh collaborators every time), stops the old one before the new one even exists, and forwards
// the frame, physics-step and late-frame calls to the current state.
//
//   machine.StartState<ClimbLadderState>([&](ClimbLadderState& state) { state.SetLadderView(&ladder); });
//
// While the old state stops and the new one is made and prepared, CurrentState() still names the old
// one; from the new state's Start on, it names the new one. Starting the type that is already
// current replaces the running instance with a new one.
class StateMachineController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // The running state, or nullptr.
    IState* CurrentState() const { return state; }
    // Whether the running state is a T (or derives from it).
    template <typename T>
    bool IsCurrent() const {
        return dynamic_cast<const T*>(state) != nullptr;
    }

    // Stops the current state, makes a T, hands it to `prepare` (the data of the trigger that started
    // it), makes it current and starts it. Returns the new state.
    template <typename T>
    T& StartState(const std::function<void(T&)>& prepare = nullptr) {
        if (state) state->Stop();
        T& next = MakeState<T>();
        if (prepare) prepare(next);
        state = &next;
        next.Start();
        return next;
    }
    // Stops the current state; afterwards there is none.
    void StopState();

    void Inject(engine::Injector& injector) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    // A state that cannot be made leaves no state running: the stopped one must get no more calls.
    template <typename T>
    T& MakeState() {
        try {
            return diContainer->Resolve<T>();
        } catch (...) {
            state = nullptr;
            throw;
        }
    }

    IState* state = nullptr;
    engine::Container* diContainer = nullptr;
};

}  // namespace game
