#pragma once

#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class CloneMap;
class ContentReader;

// How one C++ field type is read from content and copied by Instantiate.
// Specialise it for a new authored value type; records (structs registered with
// the type registry) and registered enums are handled generically.
//   static std::string Name();
//   static void Read(T& out, const nlohmann::json& value, ContentReader& reader);
//   static void Copy(T& dst, const T& src, const CloneMap& map);
// A header that only declares its own specialisation includes this one; the codecs
// themselves (and the JSON they read) are in FieldCodec.h.
template <typename T, typename = void>
struct FieldCodec;

// Class types with a codec of their own rather than the record codec; a specialisation that reads
// a class type says so with `template <> struct HasOwnCodec<MyType> : std::true_type {};`.
template <typename T>
struct HasOwnCodec : std::false_type {};

}  // namespace engine
