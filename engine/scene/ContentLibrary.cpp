/*
 * Turns JSON files under a content root into scene objects, prefab templates, assets and settings
 * records. A content path is resolved to a file, parsed by ReadJson, then read through a
 * ContentReader that gathers errors and references between objects. BuildObject serves scenes and
 * prefabs alike; it calls LoadPrefab for a nested prefab, which calls BuildObject again. Objects
 * are built first and references resolved second, and only then is the result kept or discarded,
 * since resolving can still fail. Prefabs and assets that fail are not cached, so a later request
 * reads them again.
 */
#include "engine/scene/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <utility>

#include "engine/core/JsonParser.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A new object field needs its key here as well as its read in ReadObjectHeader; otherwise every
// file that uses it fails with an unknown field error.
const char* const kObjectKeys[] = {"id",       "name",  "tag",    "layer",      "active",  "position",
                                   "rotation", "scale", "prefab", "components", "children"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

// Destroys the roots from index `keep` on, so it relies on new roots being listed after older
// ones. With 2 roots before a build and 3 added by it, keep = 2 destroys indices 2 to 4. The list
// is copied first because destroying objects changes the scene's own.
void DiscardRoots(Scene& scene, size_t keep) {
    std::vector<GameObject*> roots = scene.RootObjects();
    for (size_t i = keep; i < roots.size(); ++i) {
        if (Runtime* runtime = Runtime::Current()) runtime->DestroyImmediate(*roots[i]);
    }
}

}  // namespace

ContentLibrary::ContentLibrary(TypeRegistry& types, fs::path root)
    : types_(types), root_(std::move(root)), templates_(std::make_unique<Scene>("Templates", "", -1)) {}

ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::SetRoot(fs::path root) {
    root_ = std::move(root);
    // Cache keys are paths relative to the root, so entries from the old root would answer for
    // files of the new one. Registered loaders stay.
    ClearCache();
}

fs::path ContentLibrary::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("FISTFALL_CONTENT"); env && *env) return env;
    return fs::path(FISTFALL_SOURCE_DIR) / "content";
}

void ContentLibrary::ClearCache() {
    // Cached prefabs point at root objects that live in the template scene, so they are dropped
    // before that scene is replaced.
    prefabs_.clear();
    assets_.clear();
    records_.clear();
    templates_ = std::make_unique<Scene>("Templates", "", -1);
}

namespace {

// The real path of an existing file, its folder's looked up in (and added to) `folders`.
fs::path CanonicalFile(const fs::path& file, bool isLink,
                       std::unordered_map<std::string, fs::path>& folders) {
    std::error_code ec;
    // A link may point into another folder, so its own target has to be followed and the folder
    // cache is of no use.
    if (isLink) return fs::canonical(file, ec);
    const std::string folder = file.parent_path().string();
    auto it = folders.find(folder);
    // The file itself is no link here, so the real folder plus the file name is already its real
    // path. Files in the same folder share one lookup on disk.
    if (it == folders.end()) it = folders.emplace(folder, fs::canonical(file.parent_path(), ec)).first;
    return it->second / file.filename();
}

}  // namespace

std::optional<fs::path> ContentLibrary::Resolve(const std::string& path, std::string& problem) const {
    if (path.empty()) {
        problem = "empty content path";
        return std::nullopt;
    }
    const fs::path relative(path);
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so refusing
    // it gives a path one meaning on every platform.
    if (relative.is_absolute() || path.find('\\') != std::string::npos) {
        problem = "content path '" + path + "' must be relative to the content folder";
        return std::nullopt;
    }
    for (const auto& part : relative) {
        // Refused wherever it stands, even if the path would end up inside the root again, as in
        // "prefabs/../scenes/Town".
        if (part == "..") {
            problem = "content path '" + path + "' leaves the content folder";
            return std::nullopt;
        }
    }
    fs::path full = root_ / relative;
    // "prefabs/Crate" becomes "prefabs/Crate.json", while a path that already has an extension is
    // left as it is.
    if (!full.has_extension()) full += ".json";
    // One look at the entry itself; only a link is followed with a second.
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(full, ec);
    const bool isLink = fs::is_symlink(entry);
    // symlink_status describes the link, not its target, so a link needs the second query. A
    // folder or a link to nothing fails here.
    if (!(isLink ? fs::is_regular_file(full, ec) : fs::is_regular_file(entry))) {
        problem = "no content file '" + path + "' (looked for " + full.string() + ")";
        return std::nullopt;
    }
    // Links inside content/ must not lead out of it either. The root and each folder are resolved
    // once (a start reads hundreds of files from a handful of folders); only a file that is itself
    // a link is resolved on its own.
    thread_local std::pair<fs::path, fs::path> resolvedRoot;
    thread_local std::unordered_map<std::string, fs::path> resolvedFolders;
    // Both caches belong to the thread and not to this library, so a library with another root
    // must replace the one and empty the other before using them.
    if (resolvedRoot.first != root_) {
        resolvedRoot = {root_, fs::weakly_canonical(root_, ec)};
        resolvedFolders.clear();
    }
    const fs::path& canonicalRoot = resolvedRoot.second;
    const fs::path canonicalFile = CanonicalFile(full, isLink, resolvedFolders);
    // Compares whole path components, not characters. With the root /data/content, the file
    // /data/content/props/Crate.json matches to the root's end and passes, while
    // /data/content2/Crate.json stops at "content" against "content2" and is refused.
    const auto [rootEnd, fileIt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalFile.begin(), canonicalFile.end());
    if (rootEnd != canonicalRoot.end()) {
        problem = "content path '" + path + "' leaves the content folder";
        return std::nullopt;
    }
    // Returns the path as written under the root, not the real path, which served only for the
    // check.
    return full;
}

std::optional<nlohmann::json> ContentLibrary::ReadJson(const std::string& path, ContentErrors& errors) const {
    std::string problem;
    const auto file = Resolve(path, problem);
    if (!file) {
        errors.push_back({path, "", 0, problem});
        return std::nullopt;
    }
    // The whole file in one read, straight into the text the parser reads.
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file's size; -1 marks a file that
    // did not open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // An empty file passes this test with a read of zero bytes, and the parser then decides what
    // to make of the empty text.
    if (size < 0 || !in.seekg(0) || !in.read(text.data(), size)) {
        errors.push_back({path, "", 0, "cannot read " + file->string()});
        return std::nullopt;
    }
    JsonParser::Failure failure;
    auto document = JsonParser::Parse(text, failure);
    if (!document) errors.push_back({path, failure.path, failure.line, "malformed JSON: " + failure.message});
    return document;
}

// Applies the fields an object has besides its components and children. A key that is left out
// calls no setter, so a prefab instance keeps the prefab's value for it. Mistakes are recorded and
// reading goes on, so one pass can report several.
void ContentLibrary::ReadObjectHeader(const nlohmann::json& d, GameObject& object, ContentReader& r) {
    for (const auto& [key, value] : d.items()) {
        if (!IsObjectKey(key)) {
            ContentReader::Scope s(r, key);
            r.Error("unknown object field '" + key + "'");
        }
    }
    // Returns whether the key is present, not whether its value was good. After a bad value the
    // setter may still run, but the error in `r` makes the whole scene or prefab fail and its
    // objects are discarded.
    auto read = [&](const char* key, auto& target) {
        if (!d.contains(key)) return false;
        ContentReader::Scope s(r, key);
        FieldCodec<std::decay_t<decltype(target)>>::Read(target, d[key], r);
        return true;
    };
    // The local starts with the object's present value and exists only for this statement; the
    // setter runs only if the key was there.
    if (std::string name = object.Name(); read("name", name)) object.SetName(name);
    if (std::string tag = object.Tag(); read("tag", tag)) object.SetTag(tag);
    if (d.contains("layer")) {
        ContentReader::Scope s(r, "layer");
        const auto& v = d["layer"];
        if (v.is_string()) {
            // A negative result means that no layer has this name.
            const int layer = Layers::NameToLayer(v.get<std::string>());
            if (layer < 0) {
                r.Error("unknown layer '" + v.get<std::string>() + "'");
            } else {
                object.SetLayer(layer);
            }
        } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < Layers::kCount) {
            // The value was compared as 64 bits before this narrowing, so a huge number is refused
            // instead of wrapping into the valid range. Valid indices run from 0 to kCount - 1.
            object.SetLayer(v.get<int>());
        } else {
            r.Error("expected a layer name, got " + ContentReader::KindOf(v));
        }
    }
    if (bool active = object.ActiveSelf(); read("active", active)) object.SetActive(active);
    Transform& t = object.transform();
    if (vec3 p = t.LocalPosition(); read("position", p)) t.SetLocalPosition(p);
    if (quat q = t.LocalRotation(); read("rotation", q)) t.SetLocalRotation(q);
    if (vec3 sc = t.LocalScale(); read("scale", sc)) t.SetLocalScale(sc);
    if (d.contains("id")) {
        ContentReader::Scope s(r, "id");
        if (!d["id"].is_string()) {
            r.Error("expected a string id, got " + ContentReader::KindOf(d["id"]));
        } else {
            // Ids are kept per reader, and each prefab file has its own. Two instances of one
            // prefab in a scene therefore do not clash, and the scene cannot refer to ids declared
            // inside the prefab.
            r.DeclareId(d["id"].get<std::string>(), object);
        }
    }
}

void ContentLibrary::ReadComponents(const nlohmann::json& list, GameObject& object, ContentReader& r) {
    ContentReader::Scope s(r, "components");
    if (!list.is_array())
        return r.Error("expected an array of components, got " + ContentReader::KindOf(list));
    // A faulty entry is reported and skipped, and the entries after it are still read.
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader::Scope item(r, i);
        const auto& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            r.Error("a component needs a \"type\" name");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = types_.Find(typeName);
        // The registry also holds types that are not components, such as settings records, and
        // these cannot be added to an object.
        if (!info || !info->isComponent) {
            ContentReader::Scope t(r, "type");
            r.Error("unknown component type '" + typeName + "'");
            continue;
        }
        // On a prefab instance, an entry for a type the prefab already has overrides its fields.
        Component* target = nullptr;
        for (const auto& existing : object.Components()) {
            const Component& candidate = *existing;
            // typeid on the reference gives the exact runtime type, so a component of a derived
            // class does not match. Components added earlier from this same list do match, so a
            // second entry of a type writes to the component the first one added.
            if (std::type_index(typeid(candidate)) == info->type) target = existing.get();
        }
        if (!target) target = &info->addTo(object);
        info->ReadFields(target, c, r);
    }
}

// Builds one object in three steps: create it or instantiate its prefab, apply its own fields and
// components, then recurse into its children. Null means that no object was made and the reason is
// in `r`. The order matters, because the fields written here must land on top of the prefab's
// values.
GameObject* ContentLibrary::BuildObject(const nlohmann::json& d, Scene& scene, Transform* parent,
                                        ContentReader& r) {
    if (!d.is_object()) {
        r.Error("expected an object description, got " + ContentReader::KindOf(d));
        return nullptr;
    }
    GameObject* object = nullptr;
    if (d.contains("prefab")) {
        ContentReader::Scope s(r, "prefab");
        if (!d["prefab"].is_string()) {
            r.Error("expected a prefab path, got " + ContentReader::KindOf(d["prefab"]));
            return nullptr;
        }
        const std::string& path = d["prefab"].get_ref<const std::string&>();
        // Checked apart from LoadPrefab so that a missing file is reported at the place that names
        // it. A prefab already loaded skips the look on disk.
        if (std::string problem; !HasPrefab(path) && !Resolve(path, problem)) {
            r.Error(problem);
            return nullptr;
        }
        // Collected separately because these errors name the prefab's file. They are passed on
        // unchanged, followed by one error at this reference, so the report shows both the cause
        // and where it was used.
        ContentErrors errors;
        const Prefab prefab = LoadPrefab(path, errors);
        if (!prefab) {
            r.Append(errors);
            r.Error("prefab '" + d["prefab"].get<std::string>() + "' could not be loaded");
            return nullptr;
        }
        InstantiateOptions options;
        options.parent = parent;
        options.scene = &scene;
        // Needs a current Runtime. The copy goes into the scene being built, while the template
        // stays untouched in the template scene.
        object = &Runtime::Current()->Instantiate(*prefab.Root(), options);
    } else {
        object = &scene.CreateGameObject("GameObject", parent);
    }
    ReadObjectHeader(d, *object, r);
    if (d.contains("components")) ReadComponents(d["components"], *object, r);
    if (d.contains("children")) {
        ContentReader::Scope s(r, "children");
        const auto& children = d["children"];
        if (!children.is_array()) {
            r.Error("expected an array of objects, got " + ContentReader::KindOf(children));
        } else {
            for (size_t i = 0; i < children.size(); ++i) {
                ContentReader::Scope item(r, i);
                // The result can be ignored because failures are recorded in `r`. Children listed
                // here are created in addition to those a prefab brought along; they do not
                // override them.
                BuildObject(children[i], scene, &object->transform(), r);
            }
        }
    }
    return object;
}

bool ContentLibrary::BuildScene(const std::string& path, Scene& scene, ContentErrors& errors) {
    auto doc = ReadJson(path, errors);
    if (!doc) return false;
    ContentReader r(path, types_, this);
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        r.Error("a scene file is an object with an \"objects\" array");
    } else {
        for (const auto& [key, value] : doc->items()) {
            // No scope is open yet, so the location is given in full.
            if (key != "objects") r.ErrorAt("/" + key, "unknown scene field '" + key + "'");
        }
        // Objects that were in the scene before this call survive a failed build.
        const size_t before = static_cast<size_t>(scene.RootCount());
        ContentReader::Scope s(r, "objects");
        const auto& objects = (*doc)["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            ContentReader::Scope item(r, i);
            BuildObject(objects[i], scene, nullptr, r);
        }
        // Runs after all objects exist, so an object may refer to an id declared further down the
        // file. It can add errors itself and so must come before the check below.
        r.ResolveReferences();
        if (r.HasErrors()) DiscardRoots(scene, before);
    }
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return !r.HasErrors();
}

Prefab ContentLibrary::LoadPrefab(const std::string& path, ContentErrors& errors) {
    // An entry that no longer tests true is passed over; the prefab is loaded again and the entry
    // overwritten.
    if (auto it = prefabs_.find(path); it != prefabs_.end() && it->second) return it->second;
    // The set holds the paths now being loaded further up the call chain. If A names B and B names
    // A, the second request for A finds it here and stops the recursion.
    if (prefabsLoading_.count(path)) {
        errors.push_back({path, "", 0, "prefab contains itself"});
        return {};
    }
    // Each nested prefab loads inside the one that names it; a bound keeps a long chain of files
    // from exhausting the stack.
    if (prefabsLoading_.size() >= kMaxPrefabNesting) {
        errors.push_back(
            {path, "", 0, "prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep"});
        return {};
    }
    auto doc = ReadJson(path, errors);
    if (!doc) return {};
    // Inserted only after the file has parsed, so the early return above leaves nothing behind.
    // Any return added before the erase below would make later loads of this path fail as
    // containing itself.
    prefabsLoading_.insert(path);
    ContentReader r(path, types_, this);
    const size_t before = static_cast<size_t>(templates_->RootCount());
    GameObject* root = BuildObject(*doc, *templates_, nullptr, r);
    r.ResolveReferences();
    prefabsLoading_.erase(path);
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    if (r.HasErrors() || !root) {
        // Roots of nested prefabs first loaded during this build also come after `before` and go
        // too. Their cache entries remain, so they must test false from then on for the lookup
        // above to reload them.
        DiscardRoots(*templates_, before);
        return {};
    }
    Prefab prefab(path, root);
    prefabs_[path] = prefab;
    return prefab;
}

bool ContentLibrary::HasPrefab(const std::string& path) const {
    const auto it = prefabs_.find(path);
    return it != prefabs_.end() && it->second;
}

// The type is part of the key, so one file read as two asset types has two cache entries.
std::string ContentLibrary::AssetKey(std::type_index type, const std::string& path) {
    return std::to_string(type.hash_code()) + ":" + path;
}

bool ContentLibrary::HasAsset(std::type_index type, const std::string& path) const {
    return assets_.count(AssetKey(type, path)) != 0;
}

std::shared_ptr<const void> ContentLibrary::LoadAsset(std::type_index type, const std::string& path,
                                                      ContentErrors& errors) {
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        errors.push_back({path, "", 0, std::string("no loader for assets of type ") + type.name()});
        return nullptr;
    }
    const std::string key = AssetKey(type, path);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    auto doc = ReadJson(path, errors);
    if (!doc) return nullptr;
    ContentReader r(path, types_, this);
    auto asset = loader->second.load(*doc, r);
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    // An asset the loader returned despite reporting errors is dropped and not cached.
    if (r.HasErrors() || !asset) return nullptr;
    assets_[key] = asset;
    return asset;
}

void ContentLibrary::ValidateFile(const std::string& relative, ContentErrors& errors) {
    // "prefabs/props/Crate" gives "prefabs"; a path without a slash is taken whole.
    const std::string folder = relative.substr(0, relative.find('/'));
    if (folder == "scenes") {
        Scene scratch("validate", relative, -1);
        BuildScene(relative, scratch, errors);
        // BuildScene cleans up only after errors, so the objects of a good scene are destroyed
        // here.
        DiscardRoots(scratch, 0);
    } else if (folder == "prefabs") {
        LoadPrefab(relative, errors);
    } else if (folder == "settings") {
        auto doc = ReadJson(relative, errors);
        if (!doc) return;
        // The file name is the default type name, and a "type" string in the document replaces it.
        std::string typeName = fs::path(relative).filename().string();
        if (doc->is_object() && doc->contains("type") && (*doc)["type"].is_string()) {
            typeName = (*doc)["type"].get<std::string>();
        }
        const TypeInfo* info = types_.Find(typeName);
        if (!info || !info->make) {
            errors.push_back({relative, "", 0, "no settings record type named '" + typeName + "'"});
            return;
        }
        ContentReader r(relative, types_, this);
        // The record is filled only to find errors and is then thrown away.
        auto record = info->make();
        if (!doc->is_object()) {
            r.Error("expected an object (" + info->name + "), got " + ContentReader::KindOf(*doc));
        } else {
            info->ReadFields(record.get(), *doc, r);
        }
        errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    } else {
        // A file belongs to the loaders of the deepest folder it lies in, so
        // "animations/clips" can hold another asset type than "animations".
        auto inFolder = [&](const std::string& f) { return relative.starts_with(f + "/"); };
        // With loaders for "animations" (10 characters) and "animations/clips" (16), the file
        // "animations/clips/Run" gives 16 and goes to the second only. Comparing lengths is
        // enough, because two folders of equal length that both contain the file are the same
        // folder.
        size_t deepest = 0;
        for (const auto& [type, entry] : loaders_) {
            if (inFolder(entry.folder)) deepest = std::max(deepest, entry.folder.size());
        }
        bool loaded = false;
        for (const auto& [type, entry] : loaders_) {
            if (!inFolder(entry.folder) || entry.folder.size() != deepest) continue;
            // Several asset types may share a folder; the file is then loaded as each of them.
            LoadAsset(type, relative, errors);
            loaded = true;
        }
        if (!loaded) ReadJson(relative, errors);
    }
}

ContentErrors ContentLibrary::ValidateAll() {
    ContentErrors errors;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        errors.push_back({root_.string(), "", 0, "content folder not found"});
        return errors;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Makes the form ValidateFile expects: relative to the root, without ".json" and with
        // forward slashes on every platform. Errors of a broken prefab appear again for each file
        // that names it, as failures are not cached.
        ValidateFile(fs::relative(file, root_).replace_extension().generic_string(), errors);
    }
    return errors;
}

// Reads a field that holds a prefab. Null is a valid empty reference and reports nothing; every
// other empty result comes with an error. The prefab is loaded at once, so a prefab whose own
// field names it is refused as containing itself.
Prefab ReadPrefabReference(const nlohmann::json& v, ContentReader& r) {
    if (v.is_null()) return {};
    if (!v.is_object() || !v.contains("prefab") || !v["prefab"].is_string()) {
        r.Error("expected a prefab reference {\"prefab\": path}, got " + ContentReader::KindOf(v));
        return {};
    }
    if (!r.Library()) {
        r.Error("prefab references cannot be read here");
        return {};
    }
    const std::string& path = v["prefab"].get_ref<const std::string&>();
    if (std::string problem; !r.Library()->HasPrefab(path) && !r.Library()->Resolve(path, problem)) {
        r.Error(problem);
        return {};
    }
    ContentErrors errors;
    Prefab prefab = r.Library()->LoadPrefab(path, errors);
    r.Append(errors);
    if (!prefab) r.Error("prefab '" + path + "' could not be loaded");
    return prefab;
}

std::shared_ptr<const void> ReadAssetReference(std::type_index type, const nlohmann::json& v,
                                               ContentReader& r, std::string& path) {
    if (v.is_null()) return nullptr;
    if (!v.is_object() || !v.contains("asset") || !v["asset"].is_string()) {
        r.Error("expected an asset reference {\"asset\": path}, got " + ContentReader::KindOf(v));
        return nullptr;
    }
    // Set before anything is loaded, so the caller has the path even if the asset then fails. For
    // null or a value of the wrong shape it is left alone.
    path = v["asset"].get<std::string>();
    if (!r.Library()) {
        r.Error("asset references cannot be read here");
        return nullptr;
    }
    if (std::string problem; !r.Library()->HasAsset(type, path) && !r.Library()->Resolve(path, problem)) {
        r.Error(problem);
        return nullptr;
    }
    ContentErrors errors;
    auto asset = r.Library()->LoadAsset(type, path, errors);
    // The asset file's own errors come first, then one at this reference.
    r.Append(errors);
    if (!asset) r.Error("asset '" + path + "' could not be loaded");
    return asset;
}

}  // namespace engine
