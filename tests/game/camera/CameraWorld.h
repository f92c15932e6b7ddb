#pragma once

#include <gtest/gtest.h>

#include "engine/async/TweenRunner.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraSettings.h"
#include "game/shared/Settings.h"
#include "support/TestRuntime.h"

namespace camera_testing {

// The main scene's camera set-up: a rig made by the container with the
// camera below it, the game's tuning and the shake presets bound.
struct CameraWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    engine::Container container{nullptr, &t.scene};
    game::Settings settings;
    game::CameraSettings cameraSettings;
    engine::Camera* camera = nullptr;

    CameraWorld() {
        settings.cameraOffset = {0.f, 6.f, -8.f};
        settings.cameraAngle = {35.f, 0.f, 0.f};
        settings.cameraSmoothTime = 0.2f;
        settings.cameraSmoothTimeForward = 0.1f;
        camera = &t.Create("Main Camera").AddComponent<engine::Camera>();
        container.BindInstance(settings);
        container.BindInstance(cameraSettings);
        container.BindInstance(*camera);
    }
    ~CameraWorld() override { engine::Time::SetTimeScale(1.f); }

    // The rig, made as the composition root makes it, with the camera parented
    // below.
    game::CameraController& MakeRig() {
        auto& rig = container.InstantiateComponentOnNewGameObject<game::CameraController>("Camera Rig");
        camera->transform().SetParent(&rig.transform(), false);
        camera->transform().SetLocalPosition({0.f, 0.f, 0.f});
        return rig;
    }
    engine::vec3 CameraLocal() const { return camera->transform().LocalPosition(); }
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace camera_testing
