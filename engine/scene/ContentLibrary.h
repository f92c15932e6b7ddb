#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentError.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Reads everything under content/: scenes, prefabs, assets and settings records.
// Paths are relative to the content root ("prefabs/characters/Gunman"; ".json"
// is implied) and can never leave it. Prefab templates and assets are cached.
class ContentLibrary {
  public:
    // Far more than any of our prefabs use (a character holds its weapon prefab, and so on).
    static constexpr size_t kMaxPrefabNesting = 32;

    using AssetLoader =
        std::function<std::shared_ptr<const void>(const nlohmann::json& document, ContentReader& reader)>;

    ContentLibrary(TypeRegistry& types, std::filesystem::path root);
    ~ContentLibrary();

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root);
    // The default content folder: $FISTFALL_CONTENT, else next to the source tree.
    static std::filesystem::path DefaultRoot();

    // Resolves a content path to a file inside the root, or nullopt (with the reason).
    std::optional<std::filesystem::path> Resolve(const std::string& path, std::string& problem) const;
    // Parses a content file; syntax errors carry their line.
    std::optional<nlohmann::json> ReadJson(const std::string& path, ContentErrors& errors) const;

    // Builds the objects of a scene file into `scene` (which should not be loaded
    // yet). On any error nothing is left in the scene.
    bool BuildScene(const std::string& path, Scene& scene, ContentErrors& errors);
    Prefab LoadPrefab(const std::string& path, ContentErrors& errors);

    // Asset types declare a loader and the folder their files live in, so that
    // validation can load every one of them.
    template <typename T>
    void RegisterAssetLoader(
        std::string folder,
        std::function<std::shared_ptr<const T>(const nlohmann::json&, ContentReader&)> load) {
        loaders_[typeid(T)] = {std::move(folder), [load](const nlohmann::json& doc, ContentReader& reader) {
                                   return std::static_pointer_cast<const void>(load(doc, reader));
                               }};
    }
    std::shared_ptr<const void> LoadAsset(std::type_index type, const std::string& path,
                                          ContentErrors& errors);
    template <typename T>
    std::shared_ptr<const T> LoadAsset(const std::string& path, ContentErrors& errors) {
        return std::static_pointer_cast<const T>(LoadAsset(typeid(T), path, errors));
    }

    // Reads a settings record (a registered record type) from a content file.
    template <typename T>
    bool LoadRecord(const std::string& path, T& record, ContentErrors& errors) {
        auto doc = ReadJson(path, errors);
        if (!doc) return false;
        ContentReader reader(path, types_, this);
        types_.ReadRecordInto(record, *doc, reader);
        errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        return !reader.HasErrors();
    }

    // As LoadRecord into a freshly made record, but a record read once is kept: the next load of
    // the same type and path copies it instead of reading the file again. For settings read each
    // time something starts in play; ClearCache forgets them.
    template <typename T>
    bool LoadRecordOnce(const std::string& path, T& record, ContentErrors& errors) {
        auto& kept = records_[typeid(T)];
        if (const auto it = kept.find(path); it != kept.end()) {
            record = *std::static_pointer_cast<const T>(it->second);
            return true;
        }
        if (!LoadRecord(path, record, errors)) return false;
        kept.emplace(path, std::make_shared<const T>(record));
        return true;
    }

    // Whether the prefab (the asset of `type`) at `path` is loaded already: its file was found then,
    // so a reference to it needs no second look on disk.
    bool HasPrefab(const std::string& path) const;
    bool HasAsset(std::type_index type, const std::string& path) const;

    // Loads every scene, prefab, settings record and registered asset under the
    // root and returns every problem found.
    ContentErrors ValidateAll();
    // Loads one content file ("prefabs/props/Crate") the way its folder says: a scene, a prefab, a
    // settings record or an asset; plain JSON for any other file.
    void ValidateFile(const std::string& relative, ContentErrors& errors);

    // Builds one object (and its children) from its JSON description.
    GameObject* BuildObject(const nlohmann::json& description, Scene& scene, Transform* parent,
                            ContentReader& reader);
    Scene& TemplateScene() { return *templates_; }
    void ClearCache();

  private:
    struct LoaderEntry {
        std::string folder;
        AssetLoader load;
    };
    static std::string AssetKey(std::type_index type, const std::string& path);
    void ReadComponents(const nlohmann::json& list, GameObject& object, ContentReader& reader);
    void ReadObjectHeader(const nlohmann::json& description, GameObject& object, ContentReader& reader);

    TypeRegistry& types_;
    std::filesystem::path root_;
    std::unique_ptr<Scene> templates_;
    std::unordered_map<std::string, Prefab> prefabs_;
    std::unordered_set<std::string> prefabsLoading_;
    std::unordered_map<std::type_index, LoaderEntry> loaders_;
    std::unordered_map<std::string, std::shared_ptr<const void>> assets_;
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<const void>>>
        records_;
};

}  // namespace engine
