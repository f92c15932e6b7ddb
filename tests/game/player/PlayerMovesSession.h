#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/input/DynamicJoystick.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace player_moves {

using engine::vec2;
using engine::vec3;

// The move screen's joystick worked by one finger (the mouse contact), as a player would: the
// finger lands on the joystick area and is pulled from there in a direction (x right, y up the
// screen) by a share of the ring's radius.
class TouchJoystick {
  public:
    static constexpr vec2 kLanding{540.f, 1500.f};

    explicit TouchJoystick(scenario::GameSession& session) : session(session) {}

    void Hold(vec2 towards, float deflection = 1.f) {
        engine::Input& input = *engine::Input::Current();
        if (!down) {
            input.MouseButton(true, kLanding);
            session.Frame();
            down = true;
        }
        const vec2 direction = glm::length(towards) > 0.f ? glm::normalize(towards) : vec2(0.f);
        // Screen pixels count from the bottom-left corner, y up, as the joystick does.
        const vec2 pull = direction * (deflection * RadiusPixels());
        input.MouseMove(kLanding + pull);
    }
    void Release() {
        if (!down) return;
        engine::Input::Current()->MouseButton(false, kLanding);
        down = false;
    }

  private:
    float RadiusPixels() const {
        const auto* joystick = session.Find<game::DynamicJoystick>();
        if (!joystick || !joystick->background) throw std::runtime_error("the move screen has no joystick");
        const engine::RectTransform& ring = *joystick->background;
        return ring.RectSize().x * 0.5f * glm::length(vec2(ring.LocalToScreen()[0]));
    }

    scenario::GameSession& session;
    bool down = false;
};

// The whole game, headless, over a copy of the shipped content whose only level is one a test
// lays out: open ground from z = -10 to 90 on the "Ground" layer, the player prefab (at the
// origin unless told otherwise) facing +z, the finish gate far ahead, and whatever objects the test adds
// (scene JSON objects under the level root). Tuning values of the settings record can be overridden per test.
class PlayerMovesSession {
  public:
    static constexpr const char* kLevelName = "Moves Test Level";

    explicit PlayerMovesSession(const nlohmann::json& objects,
                                const nlohmann::json& settingsPatch = nlohmann::json::object(),
                                vec3 playerStart = vec3(0.f))
        : session(MakeSession(directory, objects, settingsPatch, playerStart)), joystick(*session) {}

    scenario::GameSession& Session() { return *session; }
    game::LevelController& Level() { return *session->CurrentLevel(); }
    game::HumanPlayerController& Player() { return Level().GetHumanPlayerController(); }
    engine::GameObject& Object(const std::string& name) {
        engine::Transform* found = Level().transform().Find(name);
        if (!found) throw std::runtime_error("the test level has no object '" + name + "'");
        return found->gameObject();
    }

    // Up to the level in play.
    void Play() {
        auto& menu = Screen<game::MainScreenController>();
        if (!session->RunUntilShown(menu)) throw std::runtime_error("the main menu never showed");
        if (!session->CurrentLevel()) throw std::runtime_error("the test level did not load");
        // The first launch asks for consent over the whole screen; the player answers first.
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        menu.OnPlayClicked();
        if (!session->RunUntilShown(Screen<game::GameplayScreenController>()))
            throw std::runtime_error("the level never started");
    }

    void Seconds(float seconds) { session->Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return session->RunUntil(done, static_cast<int>(maxSeconds * 60.f));
    }

    template <typename T>
    T* CurrentStateAs() {
        return dynamic_cast<T*>(Player().CurrentState());
    }

  private:
    engine::testing_support::TestDirectory directory;
    std::unique_ptr<scenario::GameSession> session;

  public:
    TouchJoystick joystick;

  private:
    template <typename T>
    T& Screen() {
        session->RunUntil([&] { return session->Find<T>() != nullptr; }, 300);
        T* screen = session->Find<T>();
        if (!screen) throw std::runtime_error("the main scene has no such screen");
        return *screen;
    }

    static std::unique_ptr<scenario::GameSession> MakeSession(
        const engine::testing_support::TestDirectory& directory, const nlohmann::json& objects,
        const nlohmann::json& settingsPatch, vec3 playerStart) {
        // The time scale is the engine's and outlives a session that ended in a slow motion.
        engine::Time::SetTimeScale(1.f);
        const std::filesystem::path content = directory.Path() / "content";
        std::filesystem::copy(engine::ContentLibrary::DefaultRoot(), content,
                              std::filesystem::copy_options::recursive);
        WriteLevel(content, objects, playerStart);
        WriteLevelList(content);
        PatchSettings(content, settingsPatch);
        return std::make_unique<scenario::GameSession>(directory / "data", scenario::OverContent(content));
    }

    static void WriteLevel(const std::filesystem::path& content, const nlohmann::json& objects,
                           vec3 playerStart) {
        nlohmann::json children = nlohmann::json::array();
        children.push_back({{"name", "Ground"},
                            {"layer", "Ground"},
                            {"position", {0, -0.5, 40}},
                            {"scale", {40, 1, 100}},
                            {"components", {{{"type", "BoxCollider"}}}}});
        children.push_back({{"name", "Player"},
                            {"prefab", "prefabs/characters/Player"},
                            {"position", {playerStart.x, playerStart.y, playerStart.z}}});
        children.push_back(
            {{"name", "Finish"}, {"prefab", "prefabs/interactables/FinishGate"}, {"position", {0, 0, 85}}});
        for (const auto& object : objects) children.push_back(object);
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "Scene Context"},
               {"components", {{{"type", "SceneContext"}}, {{"type", "LevelInstaller"}}}}},
              {{"name", kLevelName},
               {"components", {{{"type", "LevelController"}, {"maximumAttainablePoints", 4}}}},
               {"children", children}}}}};
        scenario::WriteFile(content / "scenes" / (std::string(kLevelName) + ".json"), scene.dump(2));
    }

    static void WriteLevelList(const std::filesystem::path& content) {
        const std::filesystem::path file = content / "settings" / "LevelManagementSettings.json";
        nlohmann::json list = nlohmann::json::parse(engine::testing_support::TestDirectory::ReadText(file));
        const std::string path = std::string("scenes/") + kLevelName;
        list["sceneLevels"] = {path};
        list["orderedLevels"] = {{{"sceneName", kLevelName}, {"scenePath", path}}};
        scenario::WriteFile(file, list.dump(2));
    }

    static void PatchSettings(const std::filesystem::path& content, const nlohmann::json& patch) {
        const std::filesystem::path file = content / "settings" / "Settings.json";
        nlohmann::json settings =
            nlohmann::json::parse(engine::testing_support::TestDirectory::ReadText(file));
        settings.merge_patch(patch);
        scenario::WriteFile(file, settings.dump(2));
    }
};

}  // namespace player_moves
