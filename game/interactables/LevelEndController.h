#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The kill volume under a level: a character falling into it dies, a gem falling into it is
// collected. Sits on a trigger collider.
class LevelEndController : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
