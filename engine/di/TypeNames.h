#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable C++ type names for messages: "game::Settings", or "Settings" short.
class TypeNames {
  public:
    static std::string Of(const std::type_info& type);
    // Without namespaces or enclosing classes.
    static std::string Short(const std::type_info& type);

    template <typename T>
    static std::string Of() {
        return Of(typeid(T));
    }
    template <typename T>
    static std::string Short() {
        return Short(typeid(T));
    }
};

}  // namespace engine
