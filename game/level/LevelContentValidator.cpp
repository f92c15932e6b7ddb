/*
 * Reads level files as JSON and reports content that would keep a level from being played or won.
 * Each level's object tree is first flattened into a list of placed objects with world matrices,
 * component types, boxes and authored fields, with prefab templates merged in. The rules then run
 * over that flat list, so they need no knowledge of nesting or prefabs. Problems are gathered in
 * one error list instead of stopping at the first, and a level that cannot be read does not keep
 * the following ones from being checked.
 */
#include "game/level/LevelContentValidator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentLibrary.h"

namespace game {

namespace {

// Authored trees deeper than this are refused by the loader too; the checks stop there.
constexpr int kMaxDepth = 64;
// How far a guard's feet may be from the surface he stands on.
constexpr float kStandingTolerance = 0.2f;
// How far a floor may reach past the kill volume below it at its edges.
constexpr float kCoverTolerance = 0.01f;

// Turns a content path into the file name shown in errors: "scenes/Level 1" becomes "scenes/Level
// 1.json", while a path that already has the ending is kept.
std::string FileOf(const std::string& path) {
    return path.size() > 5 && path.ends_with(".json") ? path : path + ".json";
}

// A missing key, a value that is no array or an array of the wrong length gives the whole
// fallback. A single element that is no number falls back alone: [1, "a", 3] over (0, 0, 0) reads
// as (1, 0, 3).
engine::vec3 ReadVec3(const nlohmann::json& object, const char* key, const engine::vec3& fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 3) return fallback;
    engine::vec3 v = fallback;
    for (int i = 0; i < 3; ++i) {
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    }
    return v;
}

std::string Vec3Text(const engine::vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// Where a ray from `origin` along `direction` enters the unit-centred box of `half` extents, as a
// fraction of `direction`; negative for a miss.
float RayEntersBox(const engine::vec3& origin, const engine::vec3& direction, const engine::vec3& half) {
    // Starting at 0 confines the test to what lies ahead: an origin inside the box returns 0, and
    // a box wholly behind the origin ends with exit below enter, a miss.
    float enter = 0.f;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, and dividing would blow up. It
        // either runs outside them, a miss, or this axis sets no limit.
        if (std::abs(direction[axis]) < 1e-6f) {
            if (std::abs(origin[axis]) > half[axis]) return -1.f;
            continue;
        }
        // For half 0.5, origin 1 and direction -2 the two crossings are 0.75 and 0.25. The swap
        // puts the nearer first, so the ray is inside this axis from 0.25 to 0.75.
        float t0 = (-half[axis] - origin[axis]) / direction[axis];
        float t1 = (half[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.f;
    }
    return enter;
}

}  // namespace

LevelContentValidator::LevelContentValidator(engine::ContentLibrary& content) : content_(content) {}

bool LevelContentValidator::Placed::Is(const std::string& type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The key has the form that ReadComponents stores, such as "SlideController.point". It tells only
// that a value was authored, not that it leads to anything.
bool LevelContentValidator::Placed::Authors(const std::string& type, const std::string& field) const {
    return std::find(fields.begin(), fields.end(), type + "." + field) != fields.end();
}

engine::Bounds LevelContentValidator::Placed::WorldBounds(const Box& box) const {
    return engine::Bounds::FromCenterSize(box.center, box.size).Transformed(world);
}

bool LevelContentValidator::Placed::HasSurfaceBelow(const engine::vec3& from, float reach) const {
    // The ray is taken into the object's space, so rotated and scaled boxes are tested by their
    // true shape and not by their world bounds. The direction has w = 0 to leave translation out.
    // Fractions along the ray survive the transform, so 0 to 1 still spans the whole reach.
    const engine::mat4 toLocal = glm::inverse(world);
    const engine::vec3 origin = engine::vec3(toLocal * engine::vec4(from, 1.f));
    const engine::vec3 direction = engine::vec3(toLocal * engine::vec4(0.f, -reach, 0.f, 0.f));
    for (const Box& box : boxes) {
        if (box.trigger) continue;
        const float t = RayEntersBox(origin - box.center, direction, box.size * 0.5f);
        if (t >= 0.f && t <= 1.f) return true;
    }
    return false;
}

engine::ContentErrors LevelContentValidator::ValidateLevelList(const std::string& settingsPath) {
    engine::ContentErrors errors;
    const auto settings = content_.ReadJson(settingsPath, errors);
    if (!settings) return errors;
    const auto levels = settings->find("orderedLevels");
    // Settings without a list of levels give no error here, and entries without a scene path are
    // passed over below.
    if (levels == settings->end() || !levels->is_array()) return errors;
    for (const auto& level : *levels) {
        const auto scene = level.find("scenePath");
        if (scene == level.end() || !scene->is_string()) continue;
        const auto found = ValidateLevel(scene->get<std::string>());
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

engine::ContentErrors LevelContentValidator::ValidateLevel(const std::string& scenePath) {
    engine::ContentErrors errors;
    const std::string file = FileOf(scenePath);
    const auto document = content_.ReadJson(scenePath, errors);
    if (!document) return errors;
    const auto objects = document->find("objects");
    if (objects == document->end() || !objects->is_array()) return errors;
    std::vector<Placed> placed;
    for (size_t i = 0; i < objects->size(); ++i) {
        // Root objects start from the identity matrix, and the index in the path makes each error
        // point at the authored object.
        Collect((*objects)[i], "/objects/" + std::to_string(i), engine::mat4(1.f), 0, placed, file, errors);
    }
    CheckLevel(placed, file, errors);
    return errors;
}

void LevelContentValidator::Collect(const nlohmann::json& object, const std::string& path,
                                    const engine::mat4& parent, int depth, std::vector<Placed>& placed,
                                    const std::string& file, engine::ContentErrors& errors) {
    // An object that is refused here takes its whole subtree out of the checks.
    if (!object.is_object() || depth > kMaxDepth) return;
    Placed here;
    here.path = path;
    here.name = object.value("name", std::string{});
    here.layer = object.value("layer", std::string{});
    // A prefab instance starts from its template's root and takes what the instance authors over it.
    if (const auto prefab = object.find("prefab"); prefab != object.end() && prefab->is_string())
        ReadPrefabRoot(prefab->get<std::string>(), here, 0, file, errors);
    // The instance's components must be read after the template's, because later values replace
    // earlier ones.
    if (const auto components = object.find("components"); components != object.end())
        ReadComponents(*components, path, here);
    // Placement comes from the instance alone; ReadPrefabRoot takes only layer and components from
    // a template.
    const engine::vec3 position = ReadVec3(object, "position", engine::vec3(0.f));
    const engine::quat rotation = engine::EulerToQuat(ReadVec3(object, "rotation", engine::vec3(0.f)));
    const engine::vec3 scale = ReadVec3(object, "scale", engine::vec3(1.f));
    // Scale applies first, then rotation, then translation, then the parent's matrix.
    here.world = parent * glm::translate(engine::mat4(1.f), position) * glm::mat4_cast(rotation) *
                 glm::scale(engine::mat4(1.f), scale);
    // The matrix is copied because the object is moved into the list next, and the recursion may
    // grow that list and move its elements.
    const engine::mat4 world = here.world;
    placed.push_back(std::move(here));
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return;
    for (size_t i = 0; i < children->size(); ++i) {
        Collect((*children)[i], path + "/children/" + std::to_string(i), world, depth + 1, placed, file,
                errors);
    }
}

void LevelContentValidator::ReadComponents(const nlohmann::json& components, const std::string& path,
                                           Placed& into) {
    if (!components.is_array()) return;
    for (size_t i = 0; i < components.size(); ++i) {
        const auto& component = components[i];
        if (!component.is_object()) continue;
        const std::string type = component.value("type", std::string{});
        // An instance naming a type its template has sets that component's fields.
        const bool overridesTemplate = into.Is(type);
        if (!overridesTemplate) into.types.push_back(type);
        for (const auto& [key, value] : component.items()) {
            // A field set to null counts as not authored, so an anchor written as null is reported
            // as missing.
            if (key != "type" && !value.is_null()) into.fields.push_back(type + "." + key);
        }
        if (type == "BoxCollider") {
            Box box;
            // The known box is taken out, changed and put back, so what the instance leaves out
            // keeps its value. A template size of (4, 1, 4) stays when the instance authors only a
            // centre.
            if (overridesTemplate && !into.boxes.empty()) {
                box = into.boxes.back();
                into.boxes.pop_back();
            }
            box.center = ReadVec3(component, "center", box.center);
            box.size = ReadVec3(component, "size", box.size);
            const auto trigger = component.find("isTrigger");
            if (trigger != component.end() && trigger->is_boolean()) box.trigger = trigger->get<bool>();
            into.boxes.push_back(box);
        } else if (type == "LevelController") {
            const auto points = component.find("maximumAttainablePoints");
            // A maximum that is absent or not an integer leaves the earlier value, which is -1 if
            // nothing has set it.
            if (points == component.end() || !points->is_number_integer()) continue;
            into.maximumAttainablePoints = points->get<int>();
            into.pointsPath = path + "/components/" + std::to_string(i) + "/maximumAttainablePoints";
        }
    }
}

void LevelContentValidator::ReadPrefabRoot(const std::string& prefab, Placed& into, int depth,
                                           const std::string& file, engine::ContentErrors& errors) {
    // The limit also ends a chain of templates that names itself.
    if (depth > kMaxDepth) return;
    // A missing or broken template is the loader's to report, against the file that names it.
    engine::ContentErrors ignored;
    const auto document = content_.ReadJson(prefab, ignored);
    if (!document || !document->is_object()) return;
    // The nested template is read first so that the components of the one built on it override it,
    // just as an instance overrides its template.
    if (const auto nested = document->find("prefab"); nested != document->end() && nested->is_string())
        ReadPrefabRoot(nested->get<std::string>(), into, depth + 1, file, errors);
    // The instance's own layer was stored before this call and wins over a template's.
    if (into.layer.empty()) into.layer = document->value("layer", std::string{});
    if (const auto components = document->find("components"); components != document->end()) {
        // Boxes and points on a template belong to every instance; they are reported at the instance.
        const std::string at = into.path;
        ReadComponents(*components, at, into);
    }
}

void LevelContentValidator::CheckLevel(const std::vector<Placed>& placed, const std::string& file,
                                       engine::ContentErrors& errors) {
    const auto report = [&](const std::string& path, std::string message) {
        errors.push_back({file, path, 0, std::move(message)});
    };
    // Each object after the first is reported at its own path, so three players give two errors;
    // none at all gives one error on the object list.
    const auto exactlyOne = [&](const std::string& type, const std::string& what) {
        int count = 0;
        for (const Placed& p : placed) {
            if (!p.Is(type)) continue;
            if (++count > 1)
                report(p.path, "'" + p.name + "' is a second " + what + "; a level has exactly one");
        }
        if (count == 0) report("/objects", "the level has no " + what + " (an object with " + type + ")");
    };
    exactlyOne("HumanPlayerController", "player");
    exactlyOne("FinishController", "finish gate");

    // One pass gathers what the later rules need: kill volumes, things to stand on and the number
    // of guards. The pointers in the solids list rely on the placed objects staying where they
    // are, which the const list ensures.
    std::vector<engine::Bounds> killVolumes;
    std::vector<const Placed*> solids;
    int guards = 0;
    for (const Placed& p : placed) {
        if (p.Is("ComputerPlayerController")) ++guards;
        if (p.Is("LevelEndController")) {
            for (const Box& box : p.boxes) {
                if (box.trigger) killVolumes.push_back(p.WorldBounds(box));
            }
        }
        // Characters are left out of the solids, or a guard in mid-air would count as standing on
        // his own collider.
        const bool character = p.Is("ComputerPlayerController") || p.Is("HumanPlayerController");
        if (!character && !p.boxes.empty()) solids.push_back(&p);
    }

    // Without a kill volume every floor would fail the cover rule, so this single error replaces
    // those.
    if (killVolumes.empty()) {
        report("/objects",
               "the level has no kill volume (a LevelEndController with a trigger box) under its floor");
    } else {
        for (const Placed& p : placed) {
            if (p.layer != "Ground") continue;
            for (const Box& box : p.boxes) {
                if (box.trigger) continue;
                const engine::Bounds floor = p.WorldBounds(box);
                // One volume must cover the floor by itself; two that cover half each do not
                // count. Its top must lie strictly below the floor's underside. For a floor
                // starting at x = -5, a volume starting at -4.995 still passes, and one starting
                // at -4.98 does not.
                const bool covered =
                    std::any_of(killVolumes.begin(), killVolumes.end(), [&](const auto& kill) {
                        return kill.max.y < floor.min.y && kill.min.x <= floor.min.x + kCoverTolerance &&
                               kill.max.x >= floor.max.x - kCoverTolerance &&
                               kill.min.z <= floor.min.z + kCoverTolerance &&
                               kill.max.z >= floor.max.z - kCoverTolerance;
                    });
                if (!covered) {
                    report(p.path, "floor '" + p.name + "' from " + Vec3Text(floor.min) + " to " +
                                       Vec3Text(floor.max) +
                                       " is not above a kill volume over its whole extent");
                }
            }
        }
    }

    for (const Placed& p : placed) {
        if (!p.Is("ComputerPlayerController")) continue;
        const engine::vec3 feet = p.Position();
        // The ray starts 0.2 above the feet and reaches 0.4 down, so a surface may be up to 0.2
        // higher or lower. For feet at 1 it runs from 1.2 to 0.8: a floor top at 0.9 is hit at
        // 0.75 of the ray, and one at 0.7 is missed.
        const engine::vec3 from = feet + engine::vec3(0.f, kStandingTolerance, 0.f);
        const bool standing = std::any_of(solids.begin(), solids.end(), [&](const Placed* solid) {
            return solid->HasSurfaceBelow(from, 2.f * kStandingTolerance);
        });
        if (!standing) report(p.path, "guard '" + p.name + "' at " + Vec3Text(feet) + " stands on nothing");
    }

    // An obstacle that cannot carry the runner leaves him running into it.
    const auto missingPassPart = [](const Placed& p) -> std::string {
        // Only the first missing part is named, so an obstacle without animator and anchor shows
        // the anchor error once the animator is there.
        for (const char* type : {"VaultController", "SlideController", "SwingController"}) {
            if (!p.Is(type)) continue;
            if (!p.Is("Animator")) return "Animator on its object";
            if (!p.Authors(type, "point")) return "anchor 'point'";
        }
        if (p.Is("ZiplineController") && !p.Authors("ZiplineController", "splineController"))
            return "'splineController' (the follower on its cable)";
        return {};
    };
    for (const Placed& p : placed) {
        const std::string missing = missingPassPart(p);
        if (!missing.empty())
            report(p.path, "obstacle '" + p.name + "' has no " + missing + ": the runner cannot pass it");
    }

    const auto level =
        std::find_if(placed.begin(), placed.end(), [](const Placed& p) { return p.Is("LevelController"); });
    // The first level controller found is the one checked. Three guards allow at most 1 + 2 + 2 =
    // 5, so a maximum of 6 is reported. Only too high a value is: an unset -1 passes, as does any
    // maximum below the limit.
    if (level == placed.end()) {
        report("/objects", "the level has no LevelController");
    } else if (level->maximumAttainablePoints > MaximumPointsFor(guards)) {
        report(level->pointsPath, "maximumAttainablePoints is " +
                                      std::to_string(level->maximumAttainablePoints) + ", but the level's " +
                                      std::to_string(guards) + " guards can give at most " +
                                      std::to_string(MaximumPointsFor(guards)));
    }
}

}  // namespace game
