#pragma once

namespace game {

// An amount of coins on its way to a counter, with the stamp of the counter it
// was made for: a counter ignores coins stamped before its last reset.
class ICurrency {
  public:
    virtual ~ICurrency() = default;

    virtual int Value() const = 0;
    virtual int CurrencyCreationStamp() const = 0;

  protected:
    ICurrency() = default;
    ICurrency(const ICurrency&) = default;
    ICurrency& operator=(const ICurrency&) = default;
};

}  // namespace game
