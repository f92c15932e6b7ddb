/*
 * Copies the object under its parent first, then moves it, so the position holds in the world.
 */
#include "engine/di/ObjectTools.h"

namespace engine {

GameObject& ObjectTools::Instantiate(const GameObject& original, const vec3& position, Transform* parent) {
    GameObject& copy = engine::Instantiate(original, Under(parent));
    copy.transform().SetPosition(position);
    return copy;
}

}  // namespace engine
