/*
 * Turns JSON values into C++ fields and copies fields between objects, with the code for each
 * field chosen at compile time from its type. Values of the wrong kind are reported to the
 * ContentReader instead of thrown, so reading goes on and one pass can gather several errors.
 * Lists recurse into the codec of their element, and nested records go back through the type
 * registry by type_index. References are only queued in the reader, because their target may not
 * have been built yet. Copy passes a CloneMap down through lists and records to the references,
 * which use it to point at the copies.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldCodecFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {

// Class types with a codec of their own rather than the record codec (the primary template, false,
// is in FieldCodecFwd.h).
template <typename T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
// Without this entry a Ref would match both its own partial specialisation and the record one,
// which is ambiguous. Full specialisations such as the one for std::string win over both and need
// no entry.
template <typename T>
struct HasOwnCodec<Ref<T>> : std::true_type {};
template <typename T>
struct HasOwnCodec<Asset<T>> : std::true_type {};
// A shared asset (texture, sprite, material) is read by the codec its own header declares; a field of
// one registered where that header is not included fails to compile instead of reading it as a record.
template <typename T>
struct HasOwnCodec<std::shared_ptr<T>> : std::true_type {};

// Record fields, through the type registry (defined in TypeRegistry.cpp).
void ReadRecord(std::type_index type, void* record, const nlohmann::json& value, ContentReader& reader);
void CopyRecord(std::type_index type, void* dst, const void* src, const CloneMap& map);
std::string RecordName(std::type_index type);
// Prefabs and assets, through the content library (defined in ContentLibrary.cpp).
Prefab ReadPrefabReference(const nlohmann::json& value, ContentReader& reader);
std::shared_ptr<const void> ReadAssetReference(std::type_index type, const nlohmann::json& value,
                                               ContentReader& reader, std::string& path);
// A field holding an asset either by reference ({"asset": "<path>"}) or written in place, read by
// `readInline(value, reader)`; null reads as nothing.
template <typename T, typename ReadInline>
std::shared_ptr<const T> ReadAssetOrInline(const nlohmann::json& value, ContentReader& reader,
                                           ReadInline&& readInline) {
    if (value.is_null()) return nullptr;
    if (value.is_object() && value.contains("asset")) {
        std::string path;
        // The library returns an untyped pointer; the cast back is valid only because the same T
        // was passed as typeid. The path is not needed here and is dropped.
        return std::static_pointer_cast<const T>(ReadAssetReference(typeid(T), value, reader, path));
    }
    return readInline(value, reader);
}

namespace detail {
inline bool ExpectNumber(const nlohmann::json& v, ContentReader& r) {
    // Integers pass as well, so 1 and 1.0 are both accepted for a float.
    if (v.is_number()) return true;
    r.Error("expected a number, got " + ContentReader::KindOf(v));
    return false;
}
// A JSON number as a float; one past the float range is an error rather than an undefined cast.
inline bool ReadFloat(const nlohmann::json& v, ContentReader& r, float& out) {
    if (!ExpectNumber(v, r)) return false;
    const double number = v.get<double>();
    // The test is written as a negated "fits" so that NaN, for which every comparison is false, is
    // refused too. The largest float is about 3.4e38, so 1e39 is an error while -1e38 passes.
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        r.Error("the number " + v.dump() + " does not fit a float");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}
// Accepts `minCount` to N numbers and leaves the rest of `out` as the caller set it. It stops at
// the first bad element with the earlier ones already written, so callers pass a local array and
// assign their field only on success.
template <int N>
bool ReadFloats(const nlohmann::json& v, ContentReader& r, float* out, int minCount = N) {
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > N) {
        r.Error("expected an array of " +
                (minCount == N ? std::to_string(N) : std::to_string(minCount) + " to " + std::to_string(N)) +
                " numbers, got " + ContentReader::KindOf(v));
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        // Puts the index on the reader's path, so an error names the element and not just the
        // array.
        ContentReader::Scope s(r, i);
        if (!ReadFloat(v[i], r, out[i])) return false;
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    static void Read(bool& out, const nlohmann::json& v, ContentReader& r) {
        if (!v.is_boolean()) return r.Error("expected true or false, got " + ContentReader::KindOf(v));
        out = v.get<bool>();
    }
    static void Copy(bool& dst, const bool& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<int> {
    static std::string Name() { return "int"; }
    static void Read(int& out, const nlohmann::json& v, ContentReader& r) {
        // A number written with a fraction, such as 3.0, is stored as floating point and is
        // refused here.
        if (!v.is_number_integer()) return r.Error("expected an integer, got " + ContentReader::KindOf(v));
        // The library keeps non-negative and negative integers in different types, so each is
        // compared in its own. Read as int64_t, 18446744073709551615 would turn into -1 and seem
        // to fit. 3000000000 is refused because it is above 2147483647.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return r.Error("the integer " + v.dump() + " does not fit 32 bits");
        out = v.get<int>();
    }
    static void Copy(int& dst, const int& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<float> {
    static std::string Name() { return "float"; }
    static void Read(float& out, const nlohmann::json& v, ContentReader& r) { detail::ReadFloat(v, r, out); }
    static void Copy(float& dst, const float& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "string"; }
    static void Read(std::string& out, const nlohmann::json& v, ContentReader& r) {
        if (!v.is_string()) return r.Error("expected a string, got " + ContentReader::KindOf(v));
        out = v.get<std::string>();
    }
    static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<vec2> {
    static std::string Name() { return "vec2"; }
    static void Read(vec2& out, const nlohmann::json& v, ContentReader& r) {
        // Read into a local first, so a bad element leaves the field with the value it had.
        float f[2];
        if (detail::ReadFloats<2>(v, r, f)) out = {f[0], f[1]};
    }
    static void Copy(vec2& dst, const vec2& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<vec3> {
    static std::string Name() { return "vec3"; }
    static void Read(vec3& out, const nlohmann::json& v, ContentReader& r) {
        float f[3];
        if (detail::ReadFloats<3>(v, r, f)) out = {f[0], f[1], f[2]};
    }
    static void Copy(vec3& dst, const vec3& src, const CloneMap&) { dst = src; }
};

// vec4 doubles as the colour type: [r, g, b] (opaque), [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<vec4> {
    static std::string Name() { return "colour or vec4"; }
    static void Read(vec4& out, const nlohmann::json& v, ContentReader& r) {
        if (v.is_string()) return ReadHex(out, v.get<std::string>(), r);
        // Alpha is preset to 1 and stays so when only three numbers are given: [1, 0, 0] becomes
        // {1, 0, 0, 1}.
        float f[4] = {0, 0, 0, 1};
        if (detail::ReadFloats<4>(v, r, f, 3)) out = {f[0], f[1], f[2], f[3]};
    }
    static void Copy(vec4& dst, const vec4& src, const CloneMap&) { dst = src; }
    static void ReadHex(vec4& out, const std::string& text, ContentReader& r);
};

// Rotations are authored as Euler degrees [x, y, z].
template <>
struct FieldCodec<quat> {
    static std::string Name() { return "rotation"; }
    static void Read(quat& out, const nlohmann::json& v, ContentReader& r) {
        float f[3];
        // Converted once, on reading; Copy then copies the quaternion without going back through
        // angles.
        if (detail::ReadFloats<3>(v, r, f)) out = EulerToQuat({f[0], f[1], f[2]});
    }
    static void Copy(quat& dst, const quat& src, const CloneMap&) { dst = src; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return "enum " + EnumNames<E>::TypeName(); }
    static void Read(E& out, const nlohmann::json& v, ContentReader& r) {
        if (!v.is_string())
            return r.Error("expected one of " + EnumNames<E>::List() + ", got " + ContentReader::KindOf(v));
        // Only names are accepted, not the underlying numbers. An enum whose names were never
        // registered therefore fails here for every string.
        if (!EnumNames<E>::Parse(v.get<std::string>(), out)) {
            r.Error("'" + v.get<std::string>() + "' is not one of " + EnumNames<E>::List());
        }
    }
    static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    static void Read(std::vector<T>& out, const nlohmann::json& v, ContentReader& r) {
        if (!v.is_array()) return r.Error("expected an array, got " + ContentReader::KindOf(v));
        // Emptied first so that each element starts from its default, not from a value left by an
        // earlier read; an element that fails to read keeps that default.
        out.clear();
        // Sized in full before any element is read: a Ref element hands its own address to the
        // reader for later, and growing the vector afterwards would move it.
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            ContentReader::Scope s(r, i);
            FieldCodec<T>::Read(out[i], v[i], r);
        }
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        dst.resize(src.size());
        // The map goes down to each element, so a list of references is redirected to the copies
        // as well.
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
    }
};

// References to objects of the same file: {"ref": id} or {"ref": id, "component": Type}.
template <typename T>
struct FieldCodec<Ref<T>> {
    static std::string Name() { return "reference"; }
    static void Read(Ref<T>& out, const nlohmann::json& v, ContentReader& r) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        // Checked in this order because looking up a missing key in a const JSON object is
        // undefined.
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
            return r.Error("expected a reference {\"ref\": id}, got " + ContentReader::KindOf(v));
        }
        std::string component;
        if (v.contains("component")) {
            if (!v["component"].is_string()) return r.Error("\"component\" must be a type name");
            component = v["component"].get<std::string>();
        }
        // The lambda outlives this call and writes through this address, so the field must not
        // move or be destroyed before ResolveReferences. The component name is a local and is
        // captured by value for the same reason.
        Ref<T>* target = &out;
        r.DeferReference(v["ref"].get<std::string>(), [target, component](GameObject& object) -> std::string {
            // A reference to the object itself needs no component lookup, so a "component" given
            // for it has no effect.
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(&object);
                return "";
            } else {
                // Tested apart from the lookup below to tell two errors apart: no component of
                // that name at all, or one of that name which is not a T.
                if (!component.empty() && !HasComponentNamed(object, component)) {
                    return "object '" + object.Name() + "' has no " + component;
                }
                // Without a name the first component of type T is taken; an object holding several
                // needs "component" to pick one of another type name.
                T* found = component.empty() ? object.GetComponent<T>() : FindNamed(object, component);
                if (!found) return "object '" + object.Name() + "' has no component of the referenced type";
                *target = Ref<T>(found);
                return "";
            }
        });
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        T* original = src.Get();
        // If the referenced object was cloned too, the copy refers to its clone; otherwise it
        // keeps referring to the same object as the source. A child pointing at its cloned parent
        // thus gets the new parent.
        if (Object* copy = map.Find(original)) {
            dst = Ref<T>(static_cast<T*>(copy));
        } else {
            dst = src;
        }
    }

  private:
    static bool HasComponentNamed(GameObject& object, const std::string& name);
    static T* FindNamed(GameObject& object, const std::string& name);
};

// Declared ahead of the two templates below: their calls to it do not depend on T, so the name
// must be known where they are written.
bool ComponentHasTypeName(const Component& component, const std::string& name);

template <typename T>
bool FieldCodec<Ref<T>>::HasComponentNamed(GameObject& object, const std::string& name) {
    // The transform is a member of the object and not an entry in Components(), so the loop would
    // not find it.
    if (name == "Transform") return true;
    for (const auto& c : object.Components()) {
        if (ComponentHasTypeName(*c, name)) return true;
    }
    return false;
}

template <typename T>
T* FieldCodec<Ref<T>>::FindNamed(GameObject& object, const std::string& name) {
    // Compiled only when T is Transform or one of its bases, where the pointer converts. For any
    // other T the name "Transform" falls through to the loop, and the caller reports a type
    // mismatch.
    if constexpr (std::is_base_of_v<T, Transform>) {
        if (name == "Transform") return &object.transform();
    }
    for (const auto& c : object.Components()) {
        if (!ComponentHasTypeName(*c, name)) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <>
struct FieldCodec<Prefab> {
    static std::string Name() { return "prefab"; }
    static void Read(Prefab& out, const nlohmann::json& v, ContentReader& r) {
        // Assigned whatever the outcome, unlike the number codecs, which leave the field alone on
        // an error.
        out = ReadPrefabReference(v, r);
    }
    static void Copy(Prefab& dst, const Prefab& src, const CloneMap&) { dst = src; }
};

template <typename T>
struct FieldCodec<Asset<T>> {
    static std::string Name() { return "asset"; }
    static void Read(Asset<T>& out, const nlohmann::json& v, ContentReader& r) {
        std::string path;
        // `path` is filled by this call, so it has to come before the Asset that stores it is
        // built.
        auto value = ReadAssetReference(typeid(T), v, r, path);
        out = Asset<T>(path, std::static_pointer_cast<const T>(value));
    }
    static void Copy(Asset<T>& dst, const Asset<T>& src, const CloneMap&) { dst = src; }
};

// Any other class type is a nested record registered with the type registry.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !HasOwnCodec<T>::value>> {
    static std::string Name() { return RecordName(typeid(T)); }
    // The registry sees only a void pointer, so the typeid and the address must describe the same
    // T.
    static void Read(T& out, const nlohmann::json& v, ContentReader& r) { ReadRecord(typeid(T), &out, v, r); }
    static void Copy(T& dst, const T& src, const CloneMap& map) { CopyRecord(typeid(T), &dst, &src, map); }
};

}  // namespace engine
