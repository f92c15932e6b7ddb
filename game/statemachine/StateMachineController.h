#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/statemachine/AbstractState.h"
#include "game/statemachine/IState.h"
#include "game/statemachine/StateTaskHost.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The one state machine of a character (the player or an enemy), on a scene object of its own that
// the character's container creates. It makes each state from a child of that container that it
// owns (a fresh instance with fresh collaborators every time), stops the old one before the new one
// even exists, and forwards the frame, physics-step and late-frame calls to the current state.
//
// The machine owns its states: a stopped state, its sub-container, whatever else was made for it
// (scene objects included) and its tasks are released at the machine's next frame, physics-step or late-frame
// call (or when the machine goes), never inside a call that may still be running the state's own code.
// However many attacks, covers and climbs a level has, a character keeps one state alive.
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
        Retire();
        T& next = MakeState<T>();
        if (prepare) prepare(next);
        state = &next;
        next.Start();
        return next;
    }
    // Stops the current state; afterwards there is none.
    void StopState();

    // How many state activations are alive: the current one and any stopped since the last frame call.
    size_t LiveActivations() const { return retired.size() + (activation.scope ? 1 : 0); }

    void Inject(engine::Injector& injector) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // What one activation owns: the container its state was made from (and with it the state, its
    // sub-container and every transient made for it) and the component its tasks run on.
    struct Activation {
        std::unique_ptr<engine::Container> scope;
        engine::Ref<StateTaskHost> taskHost;
    };

    // A state that cannot be made leaves no state running: the stopped one must get no more calls.
    template <typename T>
    T& MakeState() {
        try {
            auto scope = std::make_unique<engine::Container>(diContainer, nullptr, "state");
            // A move state's own touch tracker and joystick mover are scene objects: they go with it.
            scope->TrackMadeObjects();
            T& made = scope->Resolve<T>();
            activation = {std::move(scope), &gameObject().AddComponent<StateTaskHost>()};
            if constexpr (std::is_base_of_v<AbstractState, T>) made.SetTaskHost(*activation.taskHost);
            return made;
        } catch (...) {
            state = nullptr;
            throw;
        }
    }
    // Moves the current activation to the ones released at the next frame call.
    void Retire();
    void ReleaseRetired();
    static void Release(Activation& activation);

    IState* state = nullptr;
    engine::Container* diContainer = nullptr;
    Activation activation;
    std::vector<Activation> retired;
};

}  // namespace game
