#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/scene/ContentError.h"

namespace engine {
class ContentLibrary;
}

namespace game {

// The checks `--validate` makes of every level in the play order, beyond what loading the file checks:
// that the level can be played and won. A level has exactly one player and one finish gate, a kill
// volume under its whole floor, guards standing on something, pass obstacles that can carry the runner
// (an animator and an anchor on a vault, slide or swing, a follower on a zipline), and a maximum of
// attainable points that its guards can really give (a first knock-out is worth 1, each chained one 2, so N
// guards give at most 2N - 1). Each problem names the level file and the JSON path of the object at fault.
//
// The checks read the authored files as they are, following prefab instances to their templates, so
// they cost no scene build.
class LevelContentValidator {
  public:
    explicit LevelContentValidator(engine::ContentLibrary& content);

    // Every level of the ordered list in the level-management settings file.
    engine::ContentErrors ValidateLevelList(const std::string& settingsPath);
    // One level scene ("scenes/Level 1").
    engine::ContentErrors ValidateLevel(const std::string& scenePath);

    // The most points `guards` knock-outs can give.
    static int MaximumPointsFor(int guards) { return guards > 0 ? 2 * guards - 1 : 0; }

  private:
    struct Box {
        engine::vec3 center{0.f};
        engine::vec3 size{1.f};
        bool trigger = false;
    };
    // An authored object flattened to what the checks need.
    struct Placed {
        std::string path;  // JSON pointer in the level file
        std::string name;
        engine::mat4 world{1.f};
        std::vector<std::string> types;  // its own component types and those of its prefab's root
        std::vector<Box> boxes;          // its box colliders, its own and the prefab root's
        std::string layer;
        std::string pointsPath;  // where a level controller's maximum is authored
        int maximumAttainablePoints = -1;
        // "Type.field" for every field authored on those components.
        std::vector<std::string> fields;

        bool Is(const std::string& type) const;
        bool Authors(const std::string& type, const std::string& field) const;
        engine::vec3 Position() const { return engine::vec3(world[3]); }
        engine::Bounds WorldBounds(const Box& box) const;
        // Whether a solid box's surface lies within `reach` below `from`.
        bool HasSurfaceBelow(const engine::vec3& from, float reach) const;
    };

    void Collect(const nlohmann::json& object, const std::string& path, const engine::mat4& parent, int depth,
                 std::vector<Placed>& placed, const std::string& file, engine::ContentErrors& errors);
    void ReadComponents(const nlohmann::json& components, const std::string& path, Placed& into);
    void ReadPrefabRoot(const std::string& prefab, Placed& into, int depth, const std::string& file,
                        engine::ContentErrors& errors);
    void CheckLevel(const std::vector<Placed>& placed, const std::string& file,
                    engine::ContentErrors& errors);

    engine::ContentLibrary& content_;
};

}  // namespace game
