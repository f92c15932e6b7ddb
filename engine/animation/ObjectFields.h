#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// Reads the members of one JSON object in an animation file: typed values whose
// messages carry their JSON path, an error for a missing required member, and an
// error for every member the object may not have (so a typo never goes unnoticed).
class ObjectFields {
  public:
    ObjectFields(const nlohmann::json& object, ContentReader& reader, std::string_view what,
                 std::initializer_list<std::string_view> known);

    // False when the value is not a JSON object (already reported).
    bool Valid() const { return valid_; }
    bool Has(std::string_view key) const;
    const nlohmann::json& Get(std::string_view key) const { return object_.at(std::string(key)); }

    // Reads an optional member into `out`; true when present and well-formed.
    template <typename T>
    bool Read(std::string_view key, T& out) const {
        if (!Has(key)) return false;
        ContentReader::Scope scope(reader_, std::string(key));
        const size_t before = reader_.Errors().size();
        FieldCodec<T>::Read(out, Get(key), reader_);
        return reader_.Errors().size() == before;
    }

    // Reads a member that must be present.
    template <typename T>
    bool Require(std::string_view key, T& out) const {
        if (!Has(key)) {
            Missing(key);
            return false;
        }
        return Read(key, out);
    }

    void Missing(std::string_view key) const;

  private:
    const nlohmann::json& object_;
    ContentReader& reader_;
    std::string what_;
    bool valid_ = false;
};

}  // namespace engine
