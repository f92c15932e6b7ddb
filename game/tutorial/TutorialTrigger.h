#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace game {

class TutorialView;

// A trigger volume just past an obstacle a hint teaches: once the runner has come through, the
// hint is done and hands over to the next one (the card for the obstacle after it).
class TutorialTrigger : public engine::Component {
  public:
    // Authored: the hint the runner has now learnt.
    engine::Ref<TutorialView> tutorialView;

    bool IsUsed() const { return used; }

    // A volume that names no hint, or has no trigger to be run through, can never finish one: said once.
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& types);

  private:
    bool used = false;
};

}  // namespace game
