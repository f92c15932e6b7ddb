#pragma once

namespace game {

class ICurrency;

// A counter that coins fly to. Its stamp grows with every reset of the
// counter; coins carry the stamp they were made with, so a coin made before a
// reset (already counted in the reset amount) is not counted twice.
class ICurrencyReceivable {
  public:
    virtual ~ICurrencyReceivable() = default;

    virtual int CurrencyCreationStamp() const = 0;
    virtual void Receive(const ICurrency& currency) = 0;

  protected:
    ICurrencyReceivable() = default;
    ICurrencyReceivable(const ICurrencyReceivable&) = default;
    ICurrencyReceivable& operator=(const ICurrencyReceivable&) = default;
};

}  // namespace game
