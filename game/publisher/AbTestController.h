#pragma once

#include <string>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace engine {
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

class KestrixMediator;

// The player's A/B cohort as feature flags, read once when this controller is
// created (before the game flow's first frame) and fixed for the run: a
// cohort the SDK assigns later in the run is not seen.
class AbTestController : public engine::Component, public engine::Injectable {
  public:
    static constexpr const char* CategoryTitle = "AbTestController";

    // The flags. A cohort flag is on when the cohort's name equals the flag's
    // name exactly, so at most one of them is on.
    class Data {
      public:
        // Interstitial pacing (60, 5, 0) instead of (60, 30, 3); on for every player.
        bool AdFrequency60_5_0() const { return adFrequency60_5_0; }
        void SetAdFrequency60_5_0(bool value) { adFrequency60_5_0 = value; }
        // The move screen's older joystick.
        bool OldControls() const { return oldControls; }
        void SetOldControls(bool value) { oldControls = value; }
        // The bonus sequence never runs.
        bool NoBonusEndGame() const { return noBonusEndGame; }
        void SetNoBonusEndGame(bool value) { noBonusEndGame = value; }
        // Enemies aim for the slow delay before their first shot.
        bool EnemiesTakeLongerToShoot() const { return enemiesTakeLongerToShoot; }
        void SetEnemiesTakeLongerToShoot(bool value) { enemiesTakeLongerToShoot = value; }

        // Debug button: opens the SDK's cohort menu through the scene's controller.
        void ShowDebugWindow() const;

      private:
        bool adFrequency60_5_0 = true;
        bool oldControls = false;
        bool noBonusEndGame = false;
        bool enemiesTakeLongerToShoot = false;
    };

    void Inject(engine::Injector& injector) override;

    const Data& AbTestData() const { return abTestData; }
    void ShowDebugWindow();

    static void Register(engine::TypeRegistry& types);

  private:
    std::string Cohort() const;

    Data abTestData;
    KestrixMediator* kestrixMediator = nullptr;
};

}  // namespace game
