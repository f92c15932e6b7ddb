#pragma once

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

// A runtime with one loaded, empty scene, stepped with the headless frame delta.
struct TestRuntime {
    engine::Runtime runtime;
    engine::Scene& scene;

    TestRuntime() : scene(runtime.Scenes().CreateScene("Test")) {}

    engine::GameObject& Create(const std::string& name = "GameObject", engine::Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent);
    }
    void Frame(double delta = 1.0 / 60.0) { runtime.Loop().Frame(delta); }
    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(delta);
    }
};

}  // namespace testing_support
