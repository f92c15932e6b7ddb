#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "game/weapons/AbstractWeaponController.h"
#include "game/weapons/BulletController.h"

namespace engine {
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class TypeRegistry;
}  // namespace engine

namespace game {

// The gun an enemy carries in its hand. Its aim laser tells the player how dangerous the enemy is
// right now (inactive, searching, locked on) by colour, with a glowing pointer at the aim point
// while locked on; it fires visible bullets; and when its owner dies it is tossed up, greyed out
// and never shows a laser again.
class AttributeWeaponController : public AbstractWeaponController {
  public:
    static void Register(engine::TypeRegistry& types);

    enum class LineTypes { Active = 0, Searching = 1, Inactive = 2 };

    // Seconds a laser colour change takes.
    static constexpr float LineColorDuration = 0.3f;
    static constexpr float kGlowAlpha = 0.4f;

    // Authored (optional): the beam from the gun to the aim point.
    engine::Ref<engine::LineRenderer> laser;
    // A wider, fainter line around the beam that lights up the ground it crosses; takes the beam's
    // colour at kGlowAlpha of its opacity. Optional.
    engine::Ref<engine::LineRenderer> laserGlow;
    // Authored (optional): the glowing dot at the aim point.
    engine::Ref<engine::ParticleSystem> laserPointer;

    // The most recent bullet; nullptr once it is gone.
    BulletController* LastBullet() const;
    engine::LineRenderer* Laser() const;
    engine::LineRenderer* LaserGlow() const;
    engine::ParticleSystem* LaserPointer() const;
    LineTypes LineType() const { return lineType; }
    bool LaserEnabled() const { return laserEnabled; }
    bool LaserPointerEnabled() const { return laserPointerEnabled; }

    // The laser colour of a line type; anything but the three types is an error.
    static engine::Color LineColor(const Settings& settings, LineTypes lineType);

    // Fades the beam to the new type's colour; the pointer shows only while Active.
    void SetLineType(LineTypes newLineType);
    void ToggleLaserEnabled(bool enable);
    // Switches the pointer's emission; what is already emitted fades out by itself.
    void ToggleLaserPointerEnabled(bool enable);
    // The owner died: the gun leaves the hand, flies up spinning and greys out.
    void ThrowUp();

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;

  protected:
    void OnFire(const Hit& hit) override;

  private:
    void TweenLineColor(const engine::Color& from, const engine::Color& to);
    void Recolor();

    engine::Ref<BulletController> lastBullet;
    // Which of that (pooled) bullet's flights is ours.
    uint32_t lastBulletFlight = 0;
    engine::Rigidbody* rigidbody = nullptr;
    BulletController::Factory* bulletControllerFactory = nullptr;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    bool laserPointerEnabled = true;
    bool laserEnabled = true;
    LineTypes lineType = LineTypes::Active;
};

}  // namespace game
