#pragma once

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// One ragdoll limb of a character: the limb's collider and the body it belongs to.
struct BodyPartModel {
    engine::Rigidbody* Rigidbody = nullptr;
    engine::Collider* collider = nullptr;
};

}  // namespace game
