/*
 * Forwards tagged lines to Log, using typeid on the source so that a polymorphic object is tagged
 * with its actual class even through a base reference.
 */
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/TypeNames.h"

namespace engine {

// Tagged development log lines, "[SourceClass] message".
class DebugTools {
  public:
    template <typename Source>
    static void Log(const Source& source, std::string_view message) {
        Log::Info(TypeNames::Short(typeid(source)), message);
    }
    template <typename Source>
    static void LogWarning(const Source& source, std::string_view message) {
        Log::Warning(TypeNames::Short(typeid(source)), message);
    }
};

}  // namespace engine
