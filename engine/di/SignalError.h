#pragma once

#include <stdexcept>

namespace engine {

// A signal used where nobody declared it: fired or subscribed to with no
// declaration in reach of the bus.
class SignalError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace engine
