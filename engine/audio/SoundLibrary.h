#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundPatch.h"

namespace engine {

class ContentReader;

// A content file of named sound effects and music loops (content/audio/*.json):
//
//   { "sounds": [ { "name": "Tap", "layers": [ { "wave": "Sine", "frequency": 880,
//                                                "release": 0.06 } ] } ],
//     "music":  [ { "name": "City", "tempo": 112, "tracks": [ { "pattern": "C3 . G2 .",
//                                                               "layers": [ ... ] } ] } ] }
struct SoundLibrary {
    std::vector<SoundPatch> sounds;
    std::vector<MusicLoop> music;

    const SoundPatch* FindSound(std::string_view name) const;
    const MusicLoop* FindMusic(std::string_view name) const;

    // Reads and checks a library: unknown fields, wrong types, duplicate or empty names,
    // values out of range and unreadable patterns are errors at their JSON path.
    static std::shared_ptr<const SoundLibrary> Read(const nlohmann::json& document, ContentReader& reader);

  private:
    void Check(ContentReader& reader) const;
};

}  // namespace engine
