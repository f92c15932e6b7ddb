/*
 * Validates a JSON object once on construction, reporting a wrong kind or unknown members, and
 * then answers lookups against it.
 */
#include "engine/animation/ObjectFields.h"

#include <algorithm>

namespace engine {

ObjectFields::ObjectFields(const nlohmann::json& object, ContentReader& reader, std::string_view what,
                           std::initializer_list<std::string_view> known)
    : object_(object), reader_(reader), what_(what) {
    if (!object.is_object()) {
        reader.Error("expected an object (" + what_ + "), got " + ContentReader::KindOf(object));
        return;
    }
    // Set before the scan, so unknown members are reported but the known ones can still be read.
    valid_ = true;
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        ContentReader::Scope scope(reader, key);
        reader.Error("unknown field '" + key + "' of " + what_);
    }
}

// Being false for a non-object turns later optional reads into silent no-ops.
bool ObjectFields::Has(std::string_view key) const {
    return valid_ && object_.contains(std::string(key));
}

void ObjectFields::Missing(std::string_view key) const {
    reader_.Error(what_ + " needs \"" + std::string(key) + "\"");
}

}  // namespace engine
