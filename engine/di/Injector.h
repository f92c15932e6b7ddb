#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Container;

// What an Inject member receives: resolves collaborators from the container
// that injects, on behalf of a named class (errors say who asked).
//   Resolve<T>()      the one binding of T in reach; ResolveError otherwise
//   Resolve<T>(id)    the one binding of T with that id
//   TryResolve<T>()   nullptr when nothing is bound (optional collaborators)
//   ResolveAll<T>()   every binding of T in reach, nearest context first
class Injector {
  public:
    Injector(Container& container, std::string requester);

    template <typename T>
    T& Resolve(std::string_view id = {}) const {
        return *static_cast<T*>(ResolveOne(typeid(T), id, false));
    }
    template <typename T>
    T* TryResolve(std::string_view id = {}) const {
        return static_cast<T*>(ResolveOne(typeid(T), id, true));
    }
    template <typename T>
    std::vector<T*> ResolveAll(std::string_view id = {}) const {
        std::vector<T*> all;
        for (void* p : ResolveMany(typeid(T), id)) all.push_back(static_cast<T*>(p));
        return all;
    }

    Container& GetContainer() const { return container_; }
    const std::string& Requester() const { return requester_; }

  private:
    void* ResolveOne(const std::type_info& type, std::string_view id, bool optional) const;
    std::vector<void*> ResolveMany(const std::type_info& type, std::string_view id) const;

    Container& container_;
    std::string requester_;
};

}  // namespace engine
