#pragma once

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace game {

// Base of the main scene's flow controller: a component whose only operation is the hook it gets
// on its first frame.
class AbstractGameController : public engine::Component, public engine::Injectable {
  public:
    void Start() final { OnFirstFrame(); }

  protected:
    virtual void OnFirstFrame() {}
};

}  // namespace game
