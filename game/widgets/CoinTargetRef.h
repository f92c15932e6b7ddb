#pragma once

#include "engine/scene/Ref.h"

namespace game {

class ICoinTarget;

// A coin target that reads as empty once the object carrying it is gone, so a
// coin in flight never reaches a target that was unloaded with its level.
class CoinTargetRef {
  public:
    CoinTargetRef() = default;
    CoinTargetRef(ICoinTarget* target);

    ICoinTarget* Get() const;
    ICoinTarget* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    ICoinTarget* target = nullptr;
    engine::Ref<engine::Object> life;
    bool tracksLife = false;
};

}  // namespace game
