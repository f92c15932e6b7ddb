#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Sits on a ledge's climb animator and turns the end event of its climb clip ("OnFinish") into an
// event the ledge re-raises to the climbing player.
class EdgeHangAnimatorRelay : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    engine::Event<> Finish;

    void OnFinish() { Finish(); }

    bool OnAnimationEvent(std::string_view method, std::string_view argument) override;
};

}  // namespace game
