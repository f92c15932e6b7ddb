#pragma once

namespace engine {

// An engine subsystem that takes part in the frame: input, physics, tweens,
// rendering. The frame loop calls the hooks in frame order:
//   BeginFrame (input) -> per fixed step: components' FixedUpdate, then FixedStep
//   (physics step, contact callbacks), AfterFixedStep -> Update -> frame tasks ->
//   AfterUpdate (tweens) -> LateUpdate -> end-of-frame destruction -> EndFrame (render).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    virtual void BeforeFixedStep() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void EndFrame() {}
};

}  // namespace engine
