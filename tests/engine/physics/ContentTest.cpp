/*
 * Checks how physics settings and component fields are read from JSON, for both well-formed and
 * faulty input. The physics types are registered with a type registry first, then a reader walks
 * the parsed JSON, fills the target object and collects errors instead of stopping the test. Good
 * input is judged by the resulting values, faulty input by the place and wording of the reported
 * error. Layer names are shared through static state, so tests that load settings have to put them
 * back afterwards.
 */
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace physics_test {
namespace {

using engine::ContentErrors;
using engine::Layers;
using engine::PhysicsSettings;
using nlohmann::json;

// Tests that go through PhysicsSettings::Load against a full test runtime.
class AuthoredSettings : public testing::Test {
  protected:
    // Load publishes layer names that static lookups then use. Without the reset, names from one
    // test would still resolve in the next, and the missing-file test could find "Ground" when it
    // expects -1.
    void TearDown() override { Layers::ResetNames(); }
    testing_support::TestRuntime t_;
};

TEST_F(AuthoredSettings, ThePhysicsFileNamesTheGameLayersAndItsMatrix) {
    engine::RegisterPhysicsTypes(t_.runtime.Types());
    ContentErrors errors;
    const PhysicsSettings settings = PhysicsSettings::Load(t_.runtime.Content(), errors);
    ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
    for (const char* name :
         {"Default", "Ground", "Dead Player Fase 1", "Dead Player Fase 2", "Throwable Ignore Player"}) {
        // NameToLayer gives -1 for an unknown name, so any value from 0 up means the name was
        // loaded.
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    }
    const int player = Layers::NameToLayer("Player");
    const int throwable = Layers::NameToLayer("Throwable Ignore Player");
    const int ground = Layers::NameToLayer("Ground");
    // The matrix is queried as (throwable, player) here and as (player, throwable) through the
    // world below, so the rule must hold in both directions.
    EXPECT_FALSE(settings.layers.Collides(throwable, player));
    EXPECT_TRUE(settings.layers.Collides(throwable, ground));
    EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);

    // The static Physics calls answer from a world, so one is built from the loaded settings. Note
    // the opposite sense: Collides is true where GetIgnoreLayerCollision is false.
    engine::PhysicsWorld world(settings);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(player, throwable));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, ground));
}

TEST_F(AuthoredSettings, AMissingFileIsReportedAndTheDefaultsApply) {
    engine::RegisterPhysicsTypes(t_.runtime.Types());
    // Points the content library at a folder that is not there, so the load has to fall back to
    // defaults and still return usable settings.
    t_.runtime.Content().SetRoot(testing::TempDir() + "/no-content-here");
    ContentErrors errors;
    const PhysicsSettings settings = PhysicsSettings::Load(t_.runtime.Content(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("settings/Physics"), std::string::npos);
    // Layer 0 keeps its built-in name, while names that come only from the file stay unknown.
    EXPECT_EQ(settings.layers.Name(0), "Default");
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
}

// One faulty settings text with the error it must cause. Both path and message are needed: the
// path shows where an author has to look, the message what is wrong there.
struct BadSettings {
    const char* name;
    const char* json;
    const char* path;     // JSON pointer of the problem
    const char* message;  // part of the message
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadSettings& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSettings : public testing::TestWithParam<BadSettings> {};

// Feeds the text straight to the registry, so no content folder or runtime is involved; the file
// name in the errors is simply the one given to the reader.
TEST_P(BrokenSettings, AreReportedWithFileAndPlace) {
    engine::TypeRegistry types;
    engine::RegisterPhysicsTypes(types);
    engine::ContentReader reader("settings/Physics", types, nullptr);
    PhysicsSettings settings;
    types.ReadRecordInto(settings, json::parse(GetParam().json), reader);
    ASSERT_FALSE(reader.Errors().empty());
    // Only the first error is examined, so a case may cause further ones without failing.
    const auto& error = reader.Errors().front();
    EXPECT_EQ(error.file, "settings/Physics");
    EXPECT_EQ(error.path, GetParam().path);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

// Paths are JSON pointers with indexes counted from 0. In DuplicateName the second "Ground" is
// entry 2, so the path is /layers/2 while the message names layer 1, which took the name first.
// UnknownIgnoredLayer goes deeper: entry 1, its ignores list, item 0. A layer may be written as a
// plain string or as an object with a name and the layers it ignores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettings,
    testing::Values(BadSettings{"UnknownField", R"({"layrs": []})", "/layrs", "unknown field 'layrs'"},
                    BadSettings{"TooManyLayers",
                                R"({"layers": [)"
                                R"("","","","","","","","","","","","","","","","","","","","","","","","",)"
                                R"("","","","","","","","",""]})",
                                "/layers", "there are 32 layers"},
                    BadSettings{"DuplicateName", R"({"layers": ["Default", "Ground", "Ground"]})",
                                "/layers/2", "'Ground' is already layer 1"},
                    BadSettings{"UnknownIgnoredLayer",
                                R"({"layers": ["Default", {"name": "Ghost", "ignores": ["Grund"]}]})",
                                "/layers/1/ignores/0", "no layer is named 'Grund'"},
                    BadSettings{"UnknownLayerKey", R"({"layers": [{"name": "A", "ignore": []}]})",
                                "/layers/0/ignore", "unknown layer field 'ignore'"},
                    BadSettings{"NotAName", R"({"layers": [7]})", "/layers/0", "expected a layer name"},
                    BadSettings{"BadGravity", R"({"gravity": [0, "down", 0]})", "/gravity/1",
                                "expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets tests apply JSON text to a live component the way content is read.
class ComponentFields : public testing::Test {
  protected:
    // Registration comes first because Read looks up the component's type in this same registry.
    ComponentFields() { engine::RegisterPhysicsTypes(t_.runtime.Types()); }
    template <typename T>
    engine::ContentErrors Read(T& component, const char* text) {
        // A new reader for each call keeps the errors of one read out of the next. They are
        // returned, not asserted on, so that both the good and the faulty cases can use this
        // helper.
        engine::ContentReader reader("prefabs/Crate", t_.runtime.Types(), nullptr);
        t_.runtime.Types().FindFor(component)->ReadFields(&component, json::parse(text), reader);
        return reader.Errors();
    }
    testing_support::TestRuntime t_;
};

// The authored values are read back through the components' getters, and the test then checks that
// a clone carries them too.
TEST_F(ComponentFields, ReadTheDocumentedNames) {
    engine::GameObject& crate = t_.Create("Crate");
    auto& body = crate.AddComponent<engine::Rigidbody>();
    auto& capsule = crate.AddComponent<engine::CapsuleCollider>();
    const char* authored = R"({"mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false,
        "isKinematic": true, "detectCollisions": false, "collisionDetection": "Continuous",
        "constraints": ["FreezeRotationX", "FreezeRotationZ"]})";
    EXPECT_TRUE(Read(body, authored).empty());
    EXPECT_FLOAT_EQ(body.Mass(), 3.f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.DetectCollisions());
    // The list of names is combined into one set of flags, so two entries must equal the two
    // constraints joined with |.
    EXPECT_EQ(body.Constraints(),
              engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(body.CollisionDetection(), engine::CollisionDetectionMode::Continuous);
    EXPECT_TRUE(Read(capsule, R"({"center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": "Z",
                                  "isTrigger": true, "friction": 0.2, "bounciness": 0.5})")
                    .empty());
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_EQ(capsule.Direction(), engine::CapsuleDirection::Z);
    EXPECT_TRUE(capsule.IsTrigger());

    // Instantiate copies what was authored.
    engine::GameObject& copy = engine::Instantiate(crate);
    EXPECT_FLOAT_EQ(copy.GetComponent<engine::Rigidbody>()->Mass(), 3.f);
    // Compared with the original body instead of a literal, since the copy has to match whatever
    // the source holds.
    EXPECT_EQ(copy.GetComponent<engine::Rigidbody>()->Constraints(), body.Constraints());
    EXPECT_FLOAT_EQ(copy.GetComponent<engine::CapsuleCollider>()->Radius(), 0.3f);
}

struct BadField {
    const char* name;
    const char* json;
    const char* message;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadField& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to ComponentFields, so the faulty texts run through the same Read helper as the
// good ones.
class BrokenFields : public ComponentFields, public testing::WithParamInterface<BadField> {};

TEST_P(BrokenFields, AreReported) {
    auto& body = t_.Create("Crate").AddComponent<engine::Rigidbody>();
    const auto errors = Read(body, GetParam().json);
    // Exactly one error is demanded, so a single mistake must not set off follow-up reports.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
}

// Enum names are checked both as a single value and inside a list. WrongType shows that a number
// is not converted: 1 is refused where true is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFields,
    testing::Values(BadField{"Typo", R"({"mas": 3})", "unknown field 'mas'"},
                    BadField{"UnknownConstraint", R"({"constraints": ["FreezeRotationW"]})",
                             "'FreezeRotationW' is not one of"},
                    BadField{"WrongMode", R"({"collisionDetection": "Sometimes"})",
                             "'Sometimes' is not one of"},
                    BadField{"WrongType", R"({"isKinematic": 1})", "expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
