#pragma once

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class WorldStylingController;
struct WorldStylingModel;

// A decoration anchor in a level: it shows one of the current world's props, picked at random and
// turned about the vertical by a random whole angle, and swaps it whenever the level is restyled.
class PropView : public engine::Component, public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    void Apply(const WorldStylingModel& model);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void OnDestroy() override;

  private:
    WorldStylingController* worldStylingController = nullptr;
    engine::Container* container = nullptr;
    engine::SignalBus* signalBus = nullptr;
    engine::SignalBus::Token subscription = 0;
};

}  // namespace game
