#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Puts the current language's words on a label of the level or the menu: the screen label or the
// floating world text on the same object shows the translation of `key` once the object starts.
// The authored text stays as the fallback for a game without a table.
class LocalizedText : public engine::Component {
  public:
    // Authored: the table key, e.g. "Tutorial/Steer".
    std::string key;

    void Start() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
