/*
 * Forwards requests to the container under the stored requester name, passing that container as
 * the asker too, so that transient objects are made for it.
 */
#include "engine/di/Injector.h"

#include "engine/di/Container.h"

namespace engine {

Injector::Injector(Container& container, std::string requester)
    : container_(container), requester_(std::move(requester)) {}

void* Injector::ResolveOne(const std::type_info& type, std::string_view id, bool optional) const {
    return container_.ResolveRaw(type, id, requester_, optional, container_);
}

std::vector<void*> Injector::ResolveMany(const std::type_info& type, std::string_view id) const {
    return container_.ResolveAllRaw(type, id, requester_, container_);
}

}  // namespace engine
