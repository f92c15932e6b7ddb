#pragma once

namespace engine {
class Transform;
}

namespace game {

class ICurrencyReceivable;

// Where flying coins go: a place on the UI and the counter that takes them.
class ICoinTarget {
  public:
    virtual ~ICoinTarget() = default;

    virtual engine::Transform& TargetTransform() const = 0;
    virtual ICurrencyReceivable& CurrencyReceiver() const = 0;

  protected:
    ICoinTarget() = default;
    ICoinTarget(const ICoinTarget&) = default;
    ICoinTarget& operator=(const ICoinTarget&) = default;
};

}  // namespace game
