#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodecFwd.h"

namespace engine {

// How a material is drawn.
//   Lit          diffuse from the directional light plus ambient, emission and rim; fogged
//   Unlit        colour times texture; fogged
//   Transparent  as Unlit, alpha blended, drawn after the opaque world
//   Additive     as Unlit, added onto what is behind (glows, lasers)
//   Water        colour that turns to "_RimColor" towards grazing angles between "_RimMin" and "_RimMax"
//   Sky          colour times texture, alpha blended, never fogged (sky, skyline, backdrop); being
//                the farthest, it draws first among the blended
enum class Shader { Lit, Unlit, Transparent, Additive, Water, Sky };

// A shader and its named properties: colours ("_Color", "_EmissionColor",
// "_RimColor"), floats ("_RimMin", "_RimMax") and textures ("_MainTex"). Mesh
// renderers share a material unless they ask for their own copy, so changing a
// shared material recolours everything that uses it.
class Material {
  public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kRimColor = "_RimColor";
    static constexpr std::string_view kRimMin = "_RimMin";
    static constexpr std::string_view kRimMax = "_RimMax";
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(Shader shader = Shader::Lit, std::string name = "Material");
    // A copy is a new material (its own id) with the same shader and properties.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader GetShader() const { return shader_; }
    void SetShader(Shader shader) { shader_ = shader; }
    uint64_t Id() const { return id_; }

    // Unset properties read as the shader defaults: "_Color" white, other colours
    // clear, "_RimMin" 0, "_RimMax" 1, other floats 0, textures none.
    Color GetColor(std::string_view name = kColor) const;
    void SetColor(std::string_view name, Color value);
    Color MainColor() const { return GetColor(kColor); }
    void SetMainColor(Color value) { SetColor(kColor, value); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<const Texture> GetTexture(std::string_view name = kMainTex) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    std::shared_ptr<const Texture> MainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
    bool HasProperty(std::string_view name) const;

    // {"shader": "Lit", "name": "Ground", "properties": {"_Color": "#88cc55", "_RimMin": 0.2,
    //  "_MainTex": {"asset": "textures/skyline"}}}: numbers are floats, colours are
    // arrays or "#RRGGBB", textures are objects.
    static std::shared_ptr<Material> Read(const nlohmann::json& description, ContentReader& reader);

  private:
    template <typename T>
    struct Property {
        std::string name;
        T value;
    };
    template <typename T>
    static const T* Find(const std::vector<Property<T>>& list, std::string_view name);
    template <typename T>
    static void Put(std::vector<Property<T>>& list, std::string_view name, T value);

    Shader shader_;
    std::string name_;
    uint64_t id_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<std::shared_ptr<const Texture>>> textures_;
};

// Material fields: {"asset": "materials/name"} is the one shared instance of that
// file (every renderer naming it shares it); an inline description makes a
// material of the field's own; null for none.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Name() { return "material"; }
    static void Read(std::shared_ptr<Material>& out, const nlohmann::json& value, ContentReader& reader);
    static void Copy(std::shared_ptr<Material>& dst, const std::shared_ptr<Material>& src, const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
