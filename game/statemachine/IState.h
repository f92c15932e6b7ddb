#pragma once

namespace game {

// One behaviour of a character over time (running, fighting, dying, patrolling...). The character's
// state machine runs at most one at a time: Start once, then the per-frame calls, then Stop once.
class IState {
  public:
    virtual ~IState() = default;

    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void LateUpdate() = 0;
    virtual void Stop() = 0;
};

}  // namespace game
