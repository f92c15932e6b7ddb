#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Layers.h"
#include "engine/services/Haptics.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/FeedbackController.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputFilterController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/Settings.h"
#include "game/weapons/BulletController.h"
#include "support/GameContentTypes.h"
#include "support/TestRuntime.h"

namespace player_testing {

using engine::vec2;
using engine::vec3;

// The level as the player sees it, keeping every result it is told instead of running the game's
// end of level (which belongs to the game flow and is played by the scenario tests).
class RecordingLevel : public game::LevelController {
  public:
    void FinishLevel(bool success) override { finishes.push_back(success); }
    std::vector<bool> finishes;
};

// The stick the tests hold, in the move screen joystick's place.
class ScriptedJoystick : public game::IJoystickController {
  public:
    vec2 Direction() const override { return direction; }
    float Magnitude() const override { return magnitude; }
    void Hold(vec2 towards, float deflection = 1.f) {
        direction = glm::length(towards) > 0.f ? glm::normalize(towards) : vec2(0.f);
        magnitude = deflection;
    }

  private:
    vec2 direction{0.f};
    float magnitude = 0.f;
};

// A level with the shipped physics layers, settings and player prefab: ground on the "Ground" layer
// from z = -5 to z = `groundEnd`, the player at the origin facing +z, the scripted joystick, a
// touch panel filter and haptics on record.
struct PlayerWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    engine::ContentErrors errors;
    engine::PhysicsWorld physics{LoadPhysics()};
    engine::Input input;
    engine::Haptics haptics;
    game::Settings settings = LoadSettings();
    engine::Container container{nullptr, &t.scene, "Level"};
    ScriptedJoystick joystick;
    engine::GameObject& levelRoot = t.Create("Level");
    RecordingLevel* level = nullptr;
    game::InputFilterController* touchPanel = nullptr;
    game::HumanPlayerController* player = nullptr;
    std::vector<std::pair<vec3, float>> guards;
    std::vector<game::ComputerPlayerController*> guardControllers;

    PlayerWorld() {
        engine::Log::SetEnabled(false);
        container.BindInstance(settings);
        container.Bind<game::IJoystickController>().FromInstance(joystick);
        container.Bind<game::FeedbackController>().FromNewComponentOnNewGameObject().AsSingle();
        touchPanel = &t.Create("Touch Panel").AddComponent<game::InputFilterController>();
        container.BindInstance(*touchPanel);
        levelRoot.SetActive(false);
        t.Frame();  // the runtime's first frame has no time to step physics with
    }
    ~PlayerWorld() override {
        engine::Time::SetTimeScale(1.f);
        engine::Log::SetEnabled(true);
    }

    engine::PhysicsSettings LoadPhysics() {
        return testing_support::RegisterGameTypesAndLoadPhysics(t.runtime, errors);
    }

    game::Settings LoadSettings() {
        game::Settings loaded;
        t.runtime.Content().LoadRecord("settings/Settings", loaded, errors);
        EXPECT_TRUE(errors.empty()) << engine::FormatErrors(errors);
        return loaded;
    }

    // A ground box on the "Ground" layer whose top is at `top`, from z = `from` to `to`.
    engine::GameObject& Ground(float from, float to, float top = 0.f) {
        engine::GameObject& ground = t.Create("Ground", &levelRoot.transform());
        ground.SetLayer(engine::Layers::NameToLayer("Ground"));
        ground.transform().SetPosition(vec3(0.f, top - 0.5f, (from + to) * 0.5f));
        ground.AddComponent<engine::BoxCollider>().SetSize(vec3(20.f, 1.f, to - from));
        return ground;
    }

    // An enemy in the level's list, by position only: its object stays inactive, so it neither
    // perceives nor acts.
    game::ComputerPlayerController& Enemy(vec3 position) {
        engine::GameObject& enemy = t.Create("Enemy", &levelRoot.transform());
        enemy.SetActive(false);
        enemy.transform().SetPosition(position);
        return enemy.AddComponent<game::ComputerPlayerController>();
    }

    // A cover volume 4 wide at `position`, facing back down the level.
    game::CoverController& Cover(const std::string& name, vec3 position) {
        engine::GameObject& cover = t.Create(name, &levelRoot.transform());
        cover.SetActive(false);
        cover.SetLayer(engine::Layers::NameToLayer("Trigger"));
        cover.transform().SetPosition(position);
        cover.transform().SetRotation(engine::EulerToQuat(vec3(0.f, 180.f, 0.f)));
        auto& box = cover.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetCenter(vec3(0.f, 0.9f, 0.f));
        box.SetSize(vec3(4.f, 1.8f, 0.8f));
        auto& controller = cover.AddComponent<game::CoverController>();
        container.InjectComponent(controller);
        cover.SetActive(true);
        return controller;
    }

    // A shipped gunman, standing without control at `position` and looking along `yaw`; made
    // with the level in Spawn, so it is in the level's list of enemies.
    void Guard(vec3 position, float yaw) { guards.push_back({position, yaw}); }
    game::ComputerPlayerController& GuardAt(size_t index) { return *guardControllers.at(index); }

    // Creates the level, the player prefab and the guards in it; the player's first frame has run.
    game::HumanPlayerController& Spawn(vec3 position = vec3(0.f)) {
        level = &levelRoot.AddComponent<RecordingLevel>();
        container.Bind<game::LevelController>().FromInstance(*level);
        engine::InstantiateOptions options;
        options.parent = &levelRoot.transform();
        options.position = position;
        engine::GameObject& copy =
            container.InstantiatePrefab(Template("prefabs/characters/Player"), options);
        player = copy.GetComponent<game::HumanPlayerController>();
        if (!guards.empty()) MakeGuards();
        levelRoot.SetActive(true);
        t.Frame();
        return *player;
    }

    void MakeGuards() {
        engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
        bus.Declare<game::ComputerDieSignal>().OptionalSubscriber();
        container.Bind<game::HumanPlayerController>().FromInstance(*player);
        container.Bind<game::GemController::Factory>().AsSingle();
        container.Bind<game::BulletController::Factory>().AsSingle();
        const engine::Prefab gunman = Template("prefabs/characters/Gunman");
        for (const auto& [position, yaw] : guards) {
            engine::InstantiateOptions options;
            options.parent = &levelRoot.transform();
            options.position = position;
            options.rotation = engine::EulerToQuat(vec3(0.f, yaw, 0.f));
            guardControllers.push_back(
                container.InstantiatePrefab(gunman, options).GetComponent<game::ComputerPlayerController>());
        }
    }

    engine::Prefab Template(const std::string& path) {
        engine::Prefab prefab = t.runtime.Content().LoadPrefab(path, errors);
        EXPECT_TRUE(prefab) << engine::FormatErrors(errors);
        return prefab;
    }

    game::HumanPlayerController& SpawnWithControl(vec3 position = vec3(0.f)) {
        Spawn(position);
        player->SetControl(true);
        return *player;
    }

    void Touch(bool down) {
        engine::PointerEvent event;
        if (down) {
            touchPanel->OnPointerDown(event);
            input.MouseButton(true, vec2(500.f, 500.f));
        } else {
            touchPanel->OnPointerUp(event);
            input.MouseButton(false, vec2(500.f, 500.f));
        }
    }

    engine::Animator& PlayerAnimator() {
        return *player->visuals->gameObject().GetComponent<engine::Animator>();
    }
    engine::Rigidbody& PlayerBody() { return *player->GetComponent<engine::Rigidbody>(); }

    template <typename T>
    T* CurrentStateAs() {
        return dynamic_cast<T*>(player->CurrentState());
    }

    int LightPulses() const {
        int count = 0;
        for (const auto& pulse : haptics.Played()) count += pulse.type == engine::HapticType::LightImpact;
        return count;
    }

    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace player_testing
