#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;
class GameObject;

// One authored field of a component or record type.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(void* owner, const nlohmann::json& value, ContentReader& reader)> read;
    std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
};

// A component or settings-record type as content sees it: its name and fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    // Components only: adds a default-constructed instance to an object.
    std::function<Component&(GameObject&)> addTo;
    // Records only: a default-constructed instance (for validating content).
    std::function<std::shared_ptr<void>()> make;

    const FieldInfo* FindField(std::string_view field) const;
    // Reads the members of a JSON object into `owner`; "type" is skipped (it names the type) unless
    // this is a record with a field named "type".
    void ReadFields(void* owner, const nlohmann::json& object, ContentReader& reader) const;
    void CopyFields(void* dst, const void* src, const CloneMap& map) const;
};

// Declares the authored fields of one type: t.Field("speed", &Mover::speed).
template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // `member` may belong to a base of T: a subclass authors the fields it inherits.
    template <typename F, typename Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or one of its bases");
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = FieldCodec<F>::Name();
        field.read = [member](void* owner, const nlohmann::json& value, ContentReader& reader) {
            FieldCodec<F>::Read(static_cast<T*>(owner)->*member, value, reader);
        };
        field.copy = [member](void* dst, const void* src, const CloneMap& map) {
            FieldCodec<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, map);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A field read and copied through accessors (for a property with a setter).
    template <typename F>
    TypeBuilder& Property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = FieldCodec<F>::Name();
        field.read = [getter, setter](void* owner, const nlohmann::json& value, ContentReader& reader) {
            T* self = static_cast<T*>(owner);
            F v = (self->*getter)();
            FieldCodec<F>::Read(v, value, reader);
            (self->*setter)(v);
        };
        field.copy = [getter, setter](void* dst, const void* src, const CloneMap&) {
            (static_cast<T*>(dst)->*setter)((static_cast<const T*>(src)->*getter)());
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

  private:
    TypeInfo& info_;
};

// Every type that content may name. Registration is explicit (each module has a
// Register...Types function) so nothing depends on static initialisation order.
class TypeRegistry {
  public:
    TypeRegistry();

    template <typename T>
    TypeBuilder<T> Component(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.isComponent = true;
        info.addTo = [](GameObject& object) -> engine::Component& { return object.AddComponent<T>(); };
        return TypeBuilder<T>(info);
    }

    template <typename T>
    TypeBuilder<T> Record(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return TypeBuilder<T>(info);
    }

    template <typename E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
        EnumNames<E>::Set(std::move(name), std::move(values));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const engine::Component& component) const;
    std::vector<const TypeInfo*> All() const;

    // Reads a settings record from a JSON object; errors go to the reader.
    template <typename T>
    void ReadRecordInto(T& record, const nlohmann::json& object, ContentReader& reader) const {
        ReadRecord(typeid(T), &record, object, reader);
    }

    static TypeRegistry* Current();

  private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
