/*
 * Copies an object under a parent, then positions the copy, so the given position replaces the one
 * it was created with.
 */
#include "game/helpers/ObjectTools.h"

namespace game {

engine::GameObject& ObjectTools::Instantiate(const engine::GameObject& original, const engine::vec3& position,
                                             engine::Transform* parent) {
    engine::GameObject& copy = engine::Instantiate(original, Under(parent));
    copy.transform().SetPosition(position);
    return copy;
}

}  // namespace game
