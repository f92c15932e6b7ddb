#pragma once

#include <string>
#include <string_view>

#include "engine/async/Promise.h"
#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SignalBus;
class Transform;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;

// The root component of a level scene: which load it belongs to, whether it is in play, and the
// start and finish protocol that reports analytics and fires the level signals. The level manager
// hands each load its identity through the level's container ("Id", "Name", "LevelIndex",
// "LevelProgression").
class AbstractLevel : public engine::Component, public engine::Injectable {
  public:
    // Progression statuses reported to the analytics handler.
    static constexpr int kStatusStart = 1;
    static constexpr int kStatusComplete = 2;
    static constexpr int kStatusFail = 3;

    int LevelIndex() const { return levelIndex; }
    int LevelProgression() const { return levelProgression; }
    const std::string& LevelInstanceId() const { return levelInstanceId; }
    const std::string& LevelName() const { return levelName; }

    bool IsActivated() const { return isActivated; }
    void SetIsActivated(bool value) { SetActivated(value); }

    // The root of the level's hierarchy (the level's own scene object may sit below it). The game
    // flow moves levels by this transform.
    engine::Transform& RootTransform() const;
    // World position of the level's camera anchor; asking without one bound is an error.
    virtual engine::vec3 CameraPosition() const;
    // The level's analytics name: "i_" + the index in at least three digits + "_" + the name.
    virtual std::string LevelNameAndIndexFormatted() const;
    // Parent for objects the level creates while it runs, so they go with the level.
    engine::Transform& RuntimeGeneratedRootTransform();

    virtual void SetActivated(bool value);
    virtual void StartLevel();
    // Ends the level: deactivates it, runs OnFinishLevel, then reports the result to analytics and
    // fires LevelFinishedSignal.
    virtual void FinishLevel(bool success);
    virtual engine::Promise<> OnFinishLevel(bool success);
    virtual void ResetToDefault();

    void Inject(engine::Injector& injector) override;

  protected:
    engine::SignalBus& Signals() const { return *signalBus; }
    AbstractLevelManagementController& LevelManagement() const { return *levelManagementController; }

  private:
    int levelIndex = 0;
    int levelProgression = 1;
    engine::Ref<engine::Transform> cameraPosition;
    std::string levelInstanceId;
    std::string levelName;
    engine::Ref<engine::Transform> runtimeGeneratedRootTransform;
    engine::SignalBus* signalBus = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    bool isActivated = false;
};

}  // namespace game
