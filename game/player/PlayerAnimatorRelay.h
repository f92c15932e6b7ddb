#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Sits on a character's animated model and turns the animation events of its clips into events the
// game subscribes to. The clips call these methods by name:
//   "OnMelee" (argument: the striking limb), "OnSlomo", "OnStep", "OnThrow".
// An event with no subscriber does nothing.
class PlayerAnimatorRelay : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    engine::Event<const std::string&> Melee;
    engine::Event<> Slomo;
    engine::Event<> Step;
    engine::Event<> Throw;

    void OnMelee(const std::string& limb) { Melee(limb); }
    void OnSlomo() { Slomo(); }
    void OnStep() { Step(); }
    void OnThrow() { Throw(); }

    bool OnAnimationEvent(std::string_view method, std::string_view argument) override;
};

}  // namespace game
