#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/ContentError.h"

namespace engine {

class ContentLibrary;
class GameObject;
class TypeRegistry;

// State of reading one content file: where in the JSON we are (for messages),
// the errors found so far, and the object references still to resolve once
// every object of the file exists.
class ContentReader {
  public:
    ContentReader(std::string file, TypeRegistry& types, ContentLibrary* library);

    const std::string& File() const { return file_; }
    TypeRegistry& Types() { return types_; }
    ContentLibrary* Library() { return library_; }

    void Error(std::string message);
    void ErrorAt(const std::string& path, std::string message);
    const ContentErrors& Errors() const { return errors_; }
    bool HasErrors() const { return !errors_.empty(); }
    void Append(const ContentErrors& errors);

    // JSON pointer of the value being read.
    std::string Path() const;
    class Scope {
      public:
        Scope(ContentReader& reader, std::string key) : reader_(reader) {
            reader_.path_.push_back(std::move(key));
        }
        Scope(ContentReader& reader, size_t index) : Scope(reader, std::to_string(index)) {}
        ~Scope() { reader_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ContentReader& reader_;
    };

    // Objects of this file by their "id".
    void DeclareId(const std::string& id, GameObject& object);
    GameObject* FindId(const std::string& id) const;
    // A reference to resolve after the file's objects exist. `assign` gets the
    // object with that id and returns an error text, or "" on success.
    void DeferReference(std::string id, std::function<std::string(GameObject&)> assign);
    void ResolveReferences();

    // Reads `value` as a JSON type name for messages ("number", "string", ...).
    static std::string KindOf(const nlohmann::json& value);

  private:
    struct Pending {
        std::string id;
        std::string path;
        std::function<std::string(GameObject&)> assign;
    };

    std::string file_;
    TypeRegistry& types_;
    ContentLibrary* library_;
    std::vector<std::string> path_;
    ContentErrors errors_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<Pending> pending_;
};

}  // namespace engine
