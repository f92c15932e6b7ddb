#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

namespace game {

// Reads the settings records the installers bind. A broken file ends the run with every problem it
// has (file, place, line); until the frame ends the record keeps its construction defaults, so
// nothing that reads it meanwhile trips over a half-read record.
class SettingsRecordLoader {
  public:
    template <typename T>
    static void Load(std::string_view owner, const std::string& path, T& record) {
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!runtime) return;
        T loaded;
        engine::ContentErrors errors;
        if (!runtime->Content().LoadRecord(path, loaded, errors)) {
            engine::Log::Error(owner, path + " has problems");
            runtime->FailOnContent(errors);
            record = T{};
            return;
        }
        record = loaded;
    }
};

}  // namespace game
