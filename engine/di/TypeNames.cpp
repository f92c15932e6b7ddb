/*
 * Turns the compiler's mangled type names into readable text for messages, with the short form cut
 * from the full one.
 */
#include "engine/di/TypeNames.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string TypeNames::Of(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A failed demangling yields the raw mangled name.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeNames::Short(const std::type_info& type) {
    const std::string full = Of(type);
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // "game::Box<a::B>" sets start to 6 only, giving "Box<a::B>".
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace engine
