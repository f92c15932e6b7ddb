/*
 * Keeps a material's named properties in three typed lists and builds materials from JSON. Read
 * walks a description's fields and hands the entries under "properties" to ReadProperty, which
 * picks the float, colour or texture setter by the kind of JSON value. Setters go through Put and
 * getters through Find, with a fallback when the name is absent. The lists are independent, so one
 * name may hold a colour and a float at once.
 */
#include "engine/render/Material.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

namespace {

// The counter is atomic so that materials made on different threads still get different ids; the
// first is 1.
uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The value's kind chooses the list, and the name is not checked against it: "_RimMin": "#ffffff"
// is stored as a colour, and GetFloat("_RimMin") still returns 0. Null and booleans end in the
// error branch.
void ReadProperty(Material& material, const std::string& name, const nlohmann::json& value,
                  ContentReader& reader) {
    ContentReader::Scope scope(reader, name);
    if (value.is_number()) {
        float number = 0.f;
        // A failed read stores nothing, so GetFloat keeps returning the default.
        if (detail::ReadFloat(value, reader, number)) material.SetFloat(name, number);
    } else if (value.is_array() || value.is_string()) {
        Color color = Colors::White;
        FieldCodec<vec4>::Read(color, value, reader);
        material.SetColor(name, color);
    } else if (value.is_object()) {
        std::shared_ptr<const Texture> texture;
        FieldCodec<std::shared_ptr<const Texture>>::Read(texture, value, reader);
        material.SetTexture(name, std::move(texture));
    } else {
        reader.Error("expected a number, a colour or a texture, got " + ContentReader::KindOf(value));
    }
}

}  // namespace

Material::Material(Shader shader, std::string name)
    : shader_(shader), name_(std::move(name)), id_(NextMaterialId()) {}

Material::Material(const Material& other)
    : shader_(other.shader_),
      name_(other.name_),
      id_(NextMaterialId()),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_) {}

// Null means unset, which a stored 0 could not tell. The pointer leads into the vector, so a Put
// that appends may leave it dangling.
template <typename T>
const T* Material::Find(const std::vector<Property<T>>& list, std::string_view name) {
    for (const auto& p : list) {
        if (p.name == name) return &p.value;
    }
    return nullptr;
}

// Overwriting in place keeps a name at most once per list, so Find can stop at the first match.
template <typename T>
void Material::Put(std::vector<Property<T>>& list, std::string_view name, T value) {
    for (auto& p : list) {
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    }
    list.push_back({std::string(name), std::move(value)});
}

Color Material::GetColor(std::string_view name) const {
    if (const Color* c = Find(colors_, name)) return *c;
    return name == kColor ? Colors::White : Colors::Clear;
}

void Material::SetColor(std::string_view name, Color value) {
    Put(colors_, name, value);
}

float Material::GetFloat(std::string_view name) const {
    if (const float* f = Find(floats_, name)) return *f;
    return name == kRimMax ? 1.f : 0.f;
}

void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    if (const auto* t = Find(textures_, name)) return *t;
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    Put(textures_, name, std::move(texture));
}

// Looks for an entry, not a usable value: a texture set to null counts here, though GetTexture
// returns null for it.
bool Material::HasProperty(std::string_view name) const {
    return Find(colors_, name) || Find(floats_, name) || Find(textures_, name);
}

// Only a description that is not an object yields null. An unknown field is reported and the loop
// goes on, so the remaining fields still apply.
std::shared_ptr<Material> Material::Read(const nlohmann::json& d, ContentReader& reader) {
    if (!d.is_object()) {
        reader.Error("expected a material description, got " + ContentReader::KindOf(d));
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : d.items()) {
        ContentReader::Scope scope(reader, key);
        if (key == "shader") {
            Shader shader = Shader::Lit;
            FieldCodec<Shader>::Read(shader, value, reader);
            material->SetShader(shader);
        } else if (key == "name") {
            std::string name;
            FieldCodec<std::string>::Read(name, value, reader);
            material->SetName(name);
        } else if (key == "properties") {
            if (!value.is_object()) {
                reader.Error("expected an object of named properties, got " + ContentReader::KindOf(value));
                continue;
            }
            for (const auto& [name, v] : value.items()) ReadProperty(*material, name, v, reader);
        } else {
            reader.Error("unknown material field '" + key + "' (expected shader, name, properties)");
        }
    }
    return material;
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const nlohmann::json& value,
                                                 ContentReader& reader) {
    // The content library caches one instance per file: that instance is the shared material, and
    // editing it is meant to reach every user.
    out = std::const_pointer_cast<Material>(ReadAssetOrInline<Material>(value, reader, &Material::Read));
}

}  // namespace engine
