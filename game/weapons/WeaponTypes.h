#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the guns and their bullets.
void RegisterWeaponTypes(engine::TypeRegistry& types);

}  // namespace game
