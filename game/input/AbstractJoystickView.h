#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class InputController;

// The look of the joystick template while a finger is down or up: subscribes to the scene's
// touch tracker on its first frame and reacts to every touch start and end.
class AbstractJoystickView : public engine::Component, public engine::Injectable {
  public:
    void Inject(engine::Injector& injector) override;
    void Start() override;
    void OnDestroy() override;

    // Back to the look without a finger.
    void ResetToDefault() { OnTouch(false); }
    virtual void OnTouch(bool isTouch) = 0;

  protected:
    engine::Ref<InputController> inputController;

  private:
    engine::Event<bool>::Token touchToken = 0;
};

}  // namespace game
