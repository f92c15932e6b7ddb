#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
}

namespace game {

// The bindings every character's own context starts with, on the character's root object (next to
// its ObjectContext and its PlayerController). The character installers derive from it, run these
// first and then bind their own controller type, their state machine and their states:
//   PlayerController          the one on this object
//   engine::Rigidbody         the main body on this object
//   engine::Animator          the animator of the visual model
//   ColliderController        the capsule child
//   PlayerAnimatorRelay       the relay on the animated model (when the model has one)
//   engine::Transform "Visuals"  the root of the visual model
//   AttributeWeaponController the weapon the PlayerController attached (when it exists)
class PlayerInstaller : public engine::Component, public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
