/*
 * Maps C++ types and content names to their field lists, and uses those lists to read JSON into
 * objects and to copy them. Types are added at registration; afterwards the free functions look a
 * type up by its type_index and hand the object on as an untyped pointer to ReadFields or
 * CopyFields, whose per-field closures cast it back. The pointer must therefore really be of the
 * type looked up. ReadRecord takes its registry from the reader, while the other free functions
 * use the current Runtime's and cope with there being none.
 */
#include "engine/scene/TypeRegistry.h"

#include <cstdio>

#include "engine/scene/Runtime.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

void TypeInfo::ReadFields(void* owner, const nlohmann::json& object, ContentReader& reader) const {
    for (const auto& [key, value] : object.items()) {
        const FieldInfo* field = FindField(key);
        // "type" names the component or record type, except in a record with a field of that name.
        if (key == "type" && (isComponent || !field)) continue;
        // Opened before the unknown-field check, so that error is also raised inside the key's
        // scope. An unknown field is reported and the loop goes on, so one pass reports all of
        // them.
        ContentReader::Scope scope(reader, key);
        if (!field) {
            reader.Error("unknown field '" + key + "' of " + name);
            continue;
        }
        field->read(owner, value, reader);
    }
}

void TypeInfo::CopyFields(void* dst, const void* src, const CloneMap& map) const {
    for (const auto& f : fields) f.copy(dst, src, map);
}

TypeRegistry::TypeRegistry() = default;

TypeRegistry* TypeRegistry::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Types() : nullptr;
}

// The returned reference stays good as more types are added, since each TypeInfo is held by its
// own unique_ptr and only the pointers move when the vector grows. For a type already known, the
// first name is kept and the new one ignored.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // Registering again replaces the fields: modules may be registered twice in tests.
    if (auto it = byType_.find(type); it != byType_.end()) {
        TypeInfo& existing = *it->second;
        existing.fields.clear();
        return existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_.emplace(type, &ref);
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// typeid on a reference to a polymorphic object gives its dynamic type, so this finds the most
// derived class. The match is exact: a subclass that was not registered itself yields null, even
// if its base was.
const TypeInfo* TypeRegistry::FindFor(const engine::Component& component) const {
    return Find(typeid(component));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& t : types_) all.push_back(t.get());
    return all;
}

void ReadRecord(std::type_index type, void* record, const nlohmann::json& value, ContentReader& reader) {
    const TypeInfo* info = reader.Types().Find(type);
    if (!info) return reader.Error(std::string("record type ") + type.name() + " is not registered");
    if (!value.is_object()) {
        return reader.Error("expected an object (" + info->name + "), got " + ContentReader::KindOf(value));
    }
    info->ReadFields(record, value, reader);
}

// Without a current registry, or for an unregistered type, dst is left as it was and nothing is
// reported.
void CopyRecord(std::type_index type, void* dst, const void* src, const CloneMap& map) {
    TypeRegistry* registry = TypeRegistry::Current();
    const TypeInfo* info = registry ? registry->Find(type) : nullptr;
    if (info) info->CopyFields(dst, src, map);
}

std::string RecordName(std::type_index type) {
    TypeRegistry* registry = TypeRegistry::Current();
    const TypeInfo* info = registry ? registry->Find(type) : nullptr;
    return info ? info->name : "record";
}

bool ComponentHasTypeName(const Component& component, const std::string& name) {
    TypeRegistry* registry = TypeRegistry::Current();
    const TypeInfo* info = registry ? registry->FindFor(component) : nullptr;
    return info && info->name == name;
}

void FieldCodec<vec4>::ReadHex(vec4& out, const std::string& text, ContentReader& r) {
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    // Alpha starts at 255, so the six-digit form comes out opaque. "#FF8000" has 7 characters,
    // giving count 3 and parts 255, 128, 0, 255, which become about 1, 0.5, 0, 1.
    unsigned parts[4] = {0, 0, 0, 255};
    const int count = shapeOk ? static_cast<int>(text.size() - 1) / 2 : 0;
    for (int i = 0; i < count; ++i) {
        // Each pass reads two digits after the '#': offsets 1, 3, 5 and, with alpha, 7. Returning
        // here leaves out untouched, as it is written only once all parts are read.
        if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &parts[i]) != 1) {
            return r.Error("'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        }
    }
    if (!shapeOk) return r.Error("'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
    out = {parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f};
}

}  // namespace engine
