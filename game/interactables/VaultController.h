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

// A low wall the runner vaults over.
// The obstacle's animator (on this object, so that its clip's "OnFinish" reaches it) plays the
// move on the trigger "vault".
class VaultController : public AbstractAnimatedPassController {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the obstacle's animator (this object's when empty).
    engine::Ref<engine::Animator> animator;

    std::string_view MoveName() const override { return "vault"; }

    void Play() override;
    std::string MissingPart() const override;
    void OnCreate() override;

  protected:
    void OnEnter(HumanPlayerController& player) override;
};

}  // namespace game
