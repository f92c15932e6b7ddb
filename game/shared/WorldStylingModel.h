#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Sprite;
class Texture;
class TypeRegistry;
}  // namespace engine

namespace game {

// The look of one world: the tints of the level materials, the sky, skyline, water and backdrop,
// and the decorative props that prop anchors pick from.
struct WorldStylingModel {
    static void Register(engine::TypeRegistry& types);

    // How the tuning tools label a world: by its title.
    static constexpr std::string_view T = "$title";

    // Shown on the world screens.
    std::string title;
    std::shared_ptr<const engine::Sprite> icon;
    engine::Color groundColor{0.f};
    engine::Color objectColor{0.f};
    engine::Color accentColor{0.f};
    engine::Color skyColor{0.f};
    std::shared_ptr<const engine::Texture> skylineTexture;
    // None hides the backdrop.
    std::shared_ptr<const engine::Texture> optionalQuadTexture;
    engine::Color waterColor{0.f};
    float waterRimMin = 0.f;
    float waterRimMax = 1.f;
    std::vector<engine::Prefab> propPrefabs;
};

}  // namespace game
