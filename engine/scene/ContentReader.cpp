/*
 * Keeps the state of reading one content file: the current location, the errors so far, the
 * declared ids and the references still to be filled in. Ids and references are collected while
 * objects are built; ResolveReferences must run afterwards, once every id is known.
 */
#include "engine/scene/ContentReader.h"

#include <nlohmann/json.hpp>

namespace engine {

ContentReader::ContentReader(std::string file, TypeRegistry& types, ContentLibrary* library)
    : file_(std::move(file)), types_(types), library_(library) {}

std::string ContentReader::Path() const {
    std::string p;
    for (const auto& key : path_) {
        // Keys objects, 2 and id give "/objects/2/id"; at the top of the document the result is
        // empty.
        p += '/';
        p += key;
    }
    return p;
}

void ContentReader::Error(std::string message) {
    ErrorAt(Path(), std::move(message));
}

void ContentReader::ErrorAt(const std::string& path, std::string message) {
    // Parsed JSON values carry no line, so it stays 0 and the path locates the problem.
    errors_.push_back({file_, path, 0, std::move(message)});
}

void ContentReader::Append(const ContentErrors& errors) {
    errors_.insert(errors_.end(), errors.begin(), errors.end());
}

void ContentReader::DeclareId(const std::string& id, GameObject& object) {
    // emplace does not replace, so the first object keeps a duplicate id.
    if (!ids_.emplace(id, &object).second) Error("duplicate id '" + id + "'");
}

GameObject* ContentReader::FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void ContentReader::DeferReference(std::string id, std::function<std::string(GameObject&)> assign) {
    // The path is stored now because the reader will have moved on when the reference is resolved.
    pending_.push_back({std::move(id), Path(), std::move(assign)});
}

void ContentReader::ResolveReferences() {
    for (auto& p : pending_) {
        GameObject* target = FindId(p.id);
        if (!target) {
            ErrorAt(p.path, "reference to unknown id '" + p.id + "'");
            continue;
        }
        // `assign` returns an empty string on success, otherwise the reason it refused the object.
        if (std::string problem = p.assign(*target); !problem.empty()) ErrorAt(p.path, problem);
    }
    pending_.clear();
}

std::string ContentReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

}  // namespace engine
