#pragma once

#include <memory>
#include <vector>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/shared/WorldMaterialModel.h"
#include "game/shared/WorldMaterialTypes.h"

namespace engine {
class Material;
class SignalBus;
}  // namespace engine

namespace game {

class WorldController;
struct Settings;
struct WorldStylingModel;

// A level's world colours. Each level works on its own copies of the shared world materials, so
// two levels loaded at once (during a continue) can show different worlds; its geometry draws with
// those copies, so restyling recolours the whole level at once.
class WorldStylingController : public engine::Component, public engine::Injectable {
  public:
    // The look last applied (the world current when the level loaded, until restyled).
    const WorldStylingModel& GetWorldStylingModel() const;
    // Tints the copies: ground, object and accent colours; then tells the level's props.
    void Apply(const WorldStylingModel& model);
    // For each type, the first material of this level's copies with that type.
    std::vector<std::shared_ptr<engine::Material>> GetSharedMaterialArray(
        const std::vector<WorldMaterialTypes>& materialTypes) const;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnDestroy() override;

  private:
    const WorldStylingModel* worldStylingModel = nullptr;
    WorldMaterialModel worldMaterialModel;
    const Settings* settings = nullptr;
    WorldController* worldController = nullptr;
    engine::SignalBus* signalBus = nullptr;
};

}  // namespace game
