/*
 * Sends bodies through a trigger volume and compares the recorded enter and exit calls with the
 * expected list. Walker and Crate float along x at a steady speed, so the number of frames run
 * decides whether a body is before, inside or past the volume. The volume is either on the
 * trigger's own object or on another one, heard through a relay that is set by hand or injected.
 * Later tests also call the trigger handlers directly to produce repeated reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactables/TriggerPlayerController.h"
#include "game/player/HumanPlayerController.h"
#include "support/TestRuntime.h"

namespace {

using engine::vec3;

// A level object that writes down who it was told about.
class RecordingTrigger : public game::TriggerPlayerController {
  public:
    // Holds both kinds of call in one list, so a comparison checks their order as well as their
    // number.
    std::vector<std::string> calls;

  protected:
    void OnEnter(game::HumanPlayerController& player) override { calls.push_back("enter " + player.name()); }
    void OnExit(game::HumanPlayerController& player) override { calls.push_back("exit " + player.name()); }
};

// A character that is not the human player (an enemy, as the trigger sees it).
class OtherCharacter : public game::PlayerController {};

class TriggerPlayerControllerTest : public testing::Test {
  protected:
    // A trigger box of 2 x 2 x 2 around the origin.
    RecordingTrigger& Volume(engine::GameObject& object) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(vec3(2.f));
        box.SetIsTrigger(true);
        return object.AddComponent<RecordingTrigger>();
    }

    // A character body that floats along +x through the volume, from x = -3. Its controller is
    // there to be found, not to run.
    template <typename Character>
    engine::GameObject& Walker(const std::string& name, bool twoColliders = false) {
        engine::GameObject& walker = t_.Create(name);
        // Kept inactive while it is assembled, so the controller is already disabled when the
        // object wakes and all colliders are in place from the start.
        walker.SetActive(false);
        walker.transform().SetPosition({-3.f, 0.f, 0.f});
        auto& body = walker.AddComponent<engine::Rigidbody>();
        // Without gravity the body stays at y 0, level with the middle of the volume.
        body.SetUseGravity(false);
        walker.AddComponent<Character>().SetEnabled(false);
        engine::GameObject& capsule = t_.Create("Capsule", &walker.transform());
        capsule.AddComponent<engine::CapsuleCollider>();
        if (twoColliders) {
            engine::GameObject& arm = t_.Create("Arm", &walker.transform());
            // The arm is 0.6 ahead of the capsule on the same rigidbody, so one character brings
            // two colliders to the volume, each with its own contacts.
            arm.transform().SetLocalPosition({0.6f, 0.f, 0.f});
            arm.AddComponent<engine::BoxCollider>().SetSize(vec3(0.3f));
        }
        walker.SetActive(true);
        body.SetVelocity({3.f, 0.f, 0.f});
        return walker;
    }

    engine::GameObject& Crate() {
        engine::GameObject& crate = t_.Create("Crate");
        crate.transform().SetPosition({-3.f, 0.f, 0.f});
        auto& body = crate.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        crate.AddComponent<engine::BoxCollider>().SetSize(vec3(0.5f));
        body.SetVelocity({3.f, 0.f, 0.f});
        return crate;
    }

    // Long enough to cross the volume and leave it.
    void Pass() { t_.Frames(150); }

    testing_support::TestRuntime t_;
    // Declared after the runtime, so it is built later and torn down before it.
    engine::PhysicsWorld world_;
};

TEST_F(TriggerPlayerControllerTest, PlayerIsReportedOnceOnTheWayInAndOnceOnTheWayOut) {
    struct Case {
        const char* what;
        bool twoColliders;
    };
    for (const Case& c : {Case{"one collider", false}, Case{"two colliders on one body", true}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject& volumeObject = t_.Create("Volume");
        RecordingTrigger& volume = Volume(volumeObject);
        Walker<game::HumanPlayerController>("Player", c.twoColliders);
        // One second at speed 3 brings the player from x -3 to x 0, the middle of the volume, so
        // only the entry can have been reported.
        t_.Frames(60);
        EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player"}));
        // With two colliders on the body the player still counts as one.
        EXPECT_EQ(volume.CoveredPlayers().size(), 1u);
        Pass();
        EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player", "exit Player"}));
        EXPECT_TRUE(volume.CoveredPlayers().empty());
        // Both cases run in the same scene, so the objects are removed at once; a leftover volume
        // or player would disturb the next case.
        for (auto* object : t_.scene.RootObjects()) t_.runtime.DestroyImmediate(*object);
    }
}

TEST_F(TriggerPlayerControllerTest, EnemiesAndLooseObjectsAreIgnored) {
    engine::GameObject& volumeObject = t_.Create("Volume");
    RecordingTrigger& volume = Volume(volumeObject);
    // The enemy has a character controller of the wrong kind and the crate has none, which covers
    // both ways of not being the player.
    Walker<OtherCharacter>("Enemy");
    Crate();
    Pass();
    EXPECT_TRUE(volume.calls.empty());
}

TEST_F(TriggerPlayerControllerTest, TriggerOnAnotherObjectIsHeardThroughItsRelay) {
    // The controller sits on the wall; its volume is a child object with the relay.
    engine::GameObject& wall = t_.Create("Wall");
    // The relay has to be assigned before the trigger becomes active, so the wall and its child
    // zone are wired up while inactive.
    wall.SetActive(false);
    engine::GameObject& zone = t_.Create("Zone", &wall.transform());
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize(vec3(2.f));
    box.SetIsTrigger(true);
    auto& relay = zone.AddComponent<engine::ColliderRelay>();
    auto& volume = wall.AddComponent<RecordingTrigger>();
    volume.colliderRelay = &relay;
    wall.SetActive(true);
    Walker<game::HumanPlayerController>("Player");
    Pass();
    EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(TriggerPlayerControllerTest, RelayBoundInTheContainerIsUsedWhenNoneIsAuthored) {
    engine::GameObject& zone = t_.Create("Zone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize(vec3(2.f));
    box.SetIsTrigger(true);
    auto& relay = zone.AddComponent<engine::ColliderRelay>();
    // Has no parent container, so the relay bound below is the one that injection can supply.
    engine::Container container{nullptr, &t_.scene};
    container.BindInstance(relay);
    engine::GameObject& wall = t_.Create("Wall");
    wall.SetActive(false);
    auto& volume = wall.AddComponent<RecordingTrigger>();
    // Injected before activation, with colliderRelay left unset. The zone is not a child of the
    // wall, so the container is what links the two.
    container.InjectGameObject(wall);
    wall.SetActive(true);
    Walker<game::HumanPlayerController>("Player");
    Pass();
    EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(TriggerPlayerControllerTest, SecondEntryWithoutLeavingIsNotReportedAgain) {
    engine::GameObject& volumeObject = t_.Create("Volume");
    RecordingTrigger& volume = Volume(volumeObject);
    engine::GameObject& player = Walker<game::HumanPlayerController>("Player");
    auto& capsule = *player.GetComponentInChildren<engine::CapsuleCollider>();
    // Leaves the player at x 0, inside the volume, with its first entry already recorded.
    t_.Frames(60);
    // The same character reported again (a second collider, a relay) while it is still inside.
    volume.OnTriggerEnter(capsule);
    EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player"}));
    // Two exits answer the two entries, and the list is read only after both: exactly one of them
    // may be reported.
    volume.OnTriggerExit(capsule);
    volume.OnTriggerExit(capsule);
    EXPECT_EQ(volume.calls, (std::vector<std::string>{"enter Player", "exit Player"}));
}

}  // namespace
