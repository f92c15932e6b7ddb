/*
 * Flattens nested JSON objects into one map from slash-separated keys to texts. Read checks the
 * root and ReadObject recurses, extending the prefix at each level. Only a root that isn't an
 * object yields null; a bad entry is reported and skipped, and the rest still load.
 */
#include "engine/ui/LocalizationTable.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"

namespace engine {

std::shared_ptr<const LocalizationTable> LocalizationTable::Read(const nlohmann::json& document,
                                                                 ContentReader& reader) {
    if (!document.is_object()) {
        reader.Error("a localization file is an object of texts by key, got " +
                     ContentReader::KindOf(document));
        return nullptr;
    }
    auto table = std::make_shared<LocalizationTable>();
    table->ReadObject(document, "", reader);
    return table;
}

void LocalizationTable::ReadObject(const nlohmann::json& object, const std::string& prefix,
                                   ContentReader& reader) {
    for (const auto& [key, value] : object.items()) {
        // Entered for each key and left at the end of the iteration, so scopes nest along with the
        // recursion.
        ContentReader::Scope scope(reader, key);
        const std::string full = prefix.empty() ? key : prefix + "/" + key;
        if (value.is_object()) {
            ReadObject(value, full, reader);
        } else if (!value.is_string()) {
            reader.Error("the text of '" + full + "' must be a string, got " + ContentReader::KindOf(value));
        } else if (entries_.count(full)) {
            // Reached when a nested path and a literal key with slashes meet; the text read first
            // is kept.
            reader.Error("'" + full + "' is defined twice");
        } else {
            entries_[full] = value.get<std::string>();
        }
    }
}

// The result points into the table and must not outlive it.
const std::string* LocalizationTable::Find(std::string_view key) const {
    auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
