#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/interactables/AbstractAnimatedPassController.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace game {

// A bar overhead that the runner swings around and is flung forward from.
// The obstacle's animator (on this object, so that its clip's "OnFinish" reaches it) plays the
// move on the trigger "swing".
class SwingController : public AbstractAnimatedPassController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the obstacle's animator (this object's when empty).
    engine::Ref<engine::Animator> animator;

    std::string_view MoveName() const override { return "swing"; }

    void Play() override;
    std::string MissingPart() const override;
    void OnCreate() override;

  protected:
    void OnEnter(HumanPlayerController& player) override;
};

}  // namespace game
