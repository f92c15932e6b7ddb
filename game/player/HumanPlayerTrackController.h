#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class HumanPlayerController;
class LevelController;
struct Settings;

// Records where the player stood on the ground, alive, every `playerTrackInterval` seconds, so that
// a revive can put the player back where no enemy sees it or stands close by. Positions are
// consumed newest first; the unsafe ones are dropped for good.
class HumanPlayerTrackController : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    // The newest recorded position that no living enemy finds unsafe; the oldest one when all are
    // unsafe; nothing when none was recorded.
    std::optional<engine::vec3> GetRespawnPosition();
    // Recorded positions, oldest first.
    const std::vector<engine::vec3>& Positions() const { return positions; }

    void Inject(engine::Injector& injector) override;
    void Update() override;

  private:
    bool IsUnsafe(const engine::vec3& position) const;

    HumanPlayerController* humanPlayerController = nullptr;
    const Settings* settings = nullptr;
    LevelController* levelController = nullptr;
    float time = 0.f;
    std::vector<engine::vec3> positions;
};

}  // namespace game
