/*
 * Converts authored constraint names into combined flags. Read() accepts one name or an array,
 * looks up each through Parse() and merges the results; List() supplies the accepted names for its
 * error messages. Both work from the same table, so a name added there is parsed and listed
 * together.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"

namespace engine {

namespace {
using C = RigidbodyConstraints;
const std::pair<const char*, C> kNames[] = {
    {"None", C::None},
    {"FreezePositionX", C::FreezePositionX},
    {"FreezePositionY", C::FreezePositionY},
    {"FreezePositionZ", C::FreezePositionZ},
    {"FreezeRotationX", C::FreezeRotationX},
    {"FreezeRotationY", C::FreezeRotationY},
    {"FreezeRotationZ", C::FreezeRotationZ},
    {"FreezePosition", C::FreezePosition},
    {"FreezeRotation", C::FreezeRotation},
    {"FreezeAll", C::FreezeAll},
};
}  // namespace

// Matching is exact and case-sensitive; `out` is left untouched when nothing matches.
bool FieldCodec<RigidbodyConstraints>::Parse(const std::string& name, RigidbodyConstraints& out) {
    for (const auto& [n, value] : kNames) {
        if (name == n) {
            out = value;
            return true;
        }
    }
    return false;
}

std::string FieldCodec<RigidbodyConstraints>::List() {
    std::string list;
    for (const auto& [n, value] : kNames) {
        if (!list.empty()) list += ", ";
        list += "\"" + std::string(n) + "\"";
    }
    return list;
}

void FieldCodec<RigidbodyConstraints>::Read(RigidbodyConstraints& out, const nlohmann::json& v,
                                            ContentReader& r) {
    auto readOne = [&r](const nlohmann::json& item, RigidbodyConstraints& into) {
        if (!item.is_string()) {
            r.Error("expected a constraint name (one of " + List() + "), got " + ContentReader::KindOf(item));
            return;
        }
        RigidbodyConstraints flag = RigidbodyConstraints::None;
        if (!Parse(item.get<std::string>(), flag)) {
            r.Error("'" + item.get<std::string>() + "' is not one of " + List());
            return;
        }
        // Merging with OR makes order and duplicates irrelevant: FreezeRotationX (16) and
        // FreezeRotationZ (64) give 80, and "None" adds nothing.
        into = into | flag;
    };
    RigidbodyConstraints result = RigidbodyConstraints::None;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            ContentReader::Scope s(r, i);
            readOne(v[i], result);
        }
    } else {
        readOne(v, result);
    }
    // Replaces the previous value instead of adding to it, so an empty array yields None, and a
    // rejected item contributes no flag.
    out = result;
}

}  // namespace engine
