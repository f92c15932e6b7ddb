/*
 * Creates a bus named after the container, links it to the one its parent container can resolve,
 * and binds it.
 */
#include "engine/di/SignalBusInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace engine {

SignalBus& SignalBusInstaller::Install(Container& container) {
    std::shared_ptr<SignalBus> parent;
    if (Container* outer = container.Parent()) {
        // shared_from_this needs a bus already owned by a shared_ptr, as the one made below is.
        if (auto* bus = outer->TryResolve<SignalBus>()) parent = bus->shared_from_this();
    }
    auto bus = std::make_shared<SignalBus>(container.Name(), std::move(parent));
    container.Bind<SignalBus>().FromInstance(bus);
    return *bus;
}

}  // namespace engine
