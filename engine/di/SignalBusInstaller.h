#pragma once

namespace engine {

class Container;
class SignalBus;

// Installs a signal bus into a container: bound as SignalBus (single) and a
// child of the bus that the parent containers reach, so undeclared signals
// travel up.
class SignalBusInstaller {
  public:
    static SignalBus& Install(Container& container);
};

}  // namespace engine
