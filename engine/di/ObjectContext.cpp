/*
 * Gives an object tree its own container, a child of the injecting one, filled by the object's
 * installers in component order.
 */
#include "engine/di/ObjectContext.h"

#include "engine/di/Container.h"
#include "engine/di/Installer.h"

namespace engine {

ObjectContext::ObjectContext() = default;

ObjectContext::~ObjectContext() = default;

Container& ObjectContext::Install(Container& parent) {
    container_ = std::make_unique<Container>(&parent, nullptr, gameObject().Name() + " context");
    for (Installer* installer : gameObject().GetComponents<Installer>()) {
        // Injected from the outer container, so an installer cannot receive what an earlier
        // installer here has just bound.
        parent.InjectComponent(*dynamic_cast<Component*>(installer));
        installer->InstallBindings(*container_);
    }
    return *container_;
}

}  // namespace engine
