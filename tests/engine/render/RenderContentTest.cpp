/*
 * Reads materials, textures, sprites and particle systems from JSON and checks both the objects
 * that result and the errors reported for bad input. The fixture gives each test its own content
 * folder and registers the render types, so that scene files can name components by type. Small
 * cases pass JSON text straight through Read; the others put files in the folder with Write, then
 * load a scene or validate everything. Scene loads are asynchronous, so those tests step some
 * frames before they look for objects.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// A scratch content folder with the render types registered.
class DrawingContent : public testing::Test {
  protected:
    testing_support::TestRuntime t;
    fs::path root;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder. The name of a parameterised test contains a slash, which makes a nested
        // folder, so create_directories is needed below rather than create_directory.
        root = fs::path(testing::TempDir()) / ("render-content-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so files left by a run that ended early could otherwise be read
        // as part of this test's content.
        fs::remove_all(root);
        fs::create_directories(root);
        t.runtime.Content().SetRoot(root);
        engine::RegisterRenderTypes(t.runtime.Types());
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create folders; without this step the write would fail without
        // an error and the test would find no file.
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the test loads it.
        std::ofstream(root / path) << text;
    }

    // Reads one value through a field codec, as a component field would be read.
    template <typename T>
    engine::ContentErrors Read(const std::string& json, T& out) {
        // A new reader for each call keeps the errors of separate reads apart. The file name is
        // only a label here, and it comes back in the reported errors.
        engine::ContentReader reader("test.json", t.runtime.Types(), &t.runtime.Content());
        // parse throws on malformed text, so the argument has to be valid JSON; the mistakes under
        // test lie in its content.
        engine::FieldCodec<T>::Read(out, nlohmann::json::parse(json), reader);
        return reader.Errors();
    }
};

TEST_F(DrawingContent, InlineMaterialReadsItsShaderAndProperties) {
    std::shared_ptr<engine::Material> m;
    const auto errors = Read(R"({"shader": "Water", "name": "Sea", "properties": {
        "_Color": "#ff8000", "_RimMin": 0.25, "_RimColor": [0, 1, 0, 0.5],
        "_MainTex": {"shape": "Circle", "size": [32, 32]}}})",
                             m);
    ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetShader(), engine::Shader::Water);
    EXPECT_EQ(m->Name(), "Sea");
    // The green part of #ff8000 is hexadecimal 80, which is 128 of 255 or about 0.502.
    EXPECT_NEAR(m->MainColor().g, 128.f / 255.f, 1e-3f);
    // 0.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(m->GetFloat(engine::Material::kRimMin), 0.25f);
    EXPECT_EQ(m->GetFloat(engine::Material::kRimMax), 1.f) << "unset floats read as the shader default";
    EXPECT_EQ(m->GetColor(engine::Material::kRimColor), engine::Color(0, 1, 0, 0.5f));
    ASSERT_TRUE(m->MainTexture());
    EXPECT_EQ(m->MainTexture()->Width(), 32);
}

// One input that must be refused, with the place and the text of its first error. The path lists
// the steps from the root to the value at fault, as in /properties/_MainTex/shape, and the message
// is a fragment that has to occur in the error text.
struct BadInput {
    const char* name;
    const char* json;
    const char* path;
    const char* message;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class BadMaterials : public DrawingContent, public testing::WithParamInterface<BadInput> {};

TEST_P(BadMaterials, AreErrorsThatSayWhatAndWhere) {
    std::shared_ptr<engine::Material> m;
    const auto errors = Read(GetParam().json, m);
    // Fatal because the lines below index the first error. Further errors are allowed and not
    // looked at.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].path, GetParam().path);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation. Some rows also fix where and in which order errors appear: a bad size is reported
// at the shape, and BadFilter names an image that is not in the folder yet expects the filter's
// error first.
INSTANTIATE_TEST_SUITE_P(
    Content, BadMaterials,
    testing::Values(
        BadInput{"UnknownShader", R"({"shader": "Glossy"})", "/shader", "'Glossy' is not one of \"Lit\""},
        BadInput{"UnknownField", R"({"shader": "Lit", "colour": "#fff"})", "/colour",
                 "unknown material field 'colour'"},
        BadInput{"WrongPropertyType", R"({"properties": {"_Color": true}})", "/properties/_Color",
                 "expected a number, a colour or a texture"},
        BadInput{"BadColour", R"({"properties": {"_Color": "#zz0000"}})", "/properties/_Color", ""},
        BadInput{"UnknownShape", R"({"properties": {"_MainTex": {"shape": "Star"}}})",
                 "/properties/_MainTex/shape", "unknown shape 'Star'"},
        BadInput{"ShapeTooSmall", R"({"properties": {"_MainTex": {"shape": "Circle", "size": [0, 8]}}})",
                 "/properties/_MainTex/shape", "between 1 and 4096"},
        BadInput{"MissingImage", R"({"properties": {"_MainTex": {"image": "textures/none.png"}}})",
                 "/properties/_MainTex/image", "no content file 'textures/none.png'"},
        BadInput{"TextureWithoutSource", R"({"properties": {"_MainTex": {"filter": "Linear"}}})",
                 "/properties/_MainTex", "needs an \"image\" file or a generated \"shape\""},
        BadInput{"BadFilter", R"({"properties": {"_MainTex": {"image": "x.png", "filter": "Smooth"}}})",
                 "/properties/_MainTex/filter", "expected one of \"Linear\", \"Nearest\""},
        BadInput{"MissingAsset", R"({"asset": "materials/Nope"})", "", "no content file 'materials/Nope'"},
        BadInput{"NotAnObject", R"(42)", "", "expected a material description"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingContent, MaterialAssetIsOneSharedInstanceAndInlineOnesAreOwn) {
    Write("materials/Ground.json", R"({"shader": "Lit", "properties": {"_Color": [0.2, 0.6, 0.2]}})");
    // A and B name the same asset while C describes its material in place, so one load shows both
    // kinds side by side.
    Write("scenes/Shared.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "material": {"asset": "materials/Ground"}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "material": {"asset": "materials/Ground"}}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": {"shader": "Unlit"}}]}
    ]})");
    auto load = t.runtime.Scenes().LoadSceneAsync("Shared", engine::LoadSceneMode::Additive);
    t.Frames(2);
    // Both asserts are needed: a load can be done and still have failed, and the objects are worth
    // looking for only after success.
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << engine::FormatErrors(load->Errors());
    auto renderers = t.runtime.Scenes().FindObjectsOfType<engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    // Comparing shared pointers compares addresses, so this asks for the same instance and not for
    // equal contents. A change to the material through one object therefore shows on the other.
    EXPECT_EQ(renderers[0]->SharedMaterial(), renderers[1]->SharedMaterial());
    EXPECT_NE(renderers[2]->SharedMaterial(), renderers[0]->SharedMaterial());
    // Also confirms that index 2 is object C, since the indices rely on the renderers coming back
    // in scene order.
    EXPECT_EQ(renderers[2]->mesh, engine::PrimitiveType::Sphere);
    EXPECT_EQ(renderers[2]->SharedMaterial()->GetShader(), engine::Shader::Unlit);
    // Copies made by Instantiate share the material too.
    auto& copy = t.runtime.Instantiate(renderers[0]->gameObject());
    EXPECT_EQ(copy.GetComponent<engine::MeshRenderer>()->SharedMaterial(), renderers[0]->SharedMaterial());
}

TEST_F(DrawingContent, ValidationLoadsMaterialTextureAndSpriteFiles) {
    // Two good files and two with one unknown field each. The exact count below therefore also
    // proves that the good ones raise nothing.
    Write("materials/Good.json", R"({"shader": "Sky"})");
    Write("materials/Bad.json", R"({"shader": "Sky", "tint": 1})");
    Write("textures/Dot.json", R"({"shape": "SoftDot", "size": [16, 16]})");
    Write("sprites/Panel.json", R"({"shape": "RoundedRect", "radius": 12, "boarder": 3})");
    const auto errors = t.runtime.Content().ValidateAll();
    ASSERT_EQ(errors.size(), 2u) << engine::FormatErrors(errors);
    // The files are reported without their .json ending and with materials ahead of sprites, and
    // the checks by index depend on that order.
    EXPECT_EQ(errors[0].file, "materials/Bad");
    EXPECT_EQ(errors[0].path, "/tint");
    EXPECT_EQ(errors[1].file, "sprites/Panel");
    EXPECT_EQ(errors[1].path, "/boarder");
}

TEST_F(DrawingContent, RoundedSpriteKeepsItsCornersAsBorder) {
    std::shared_ptr<const engine::Sprite> sprite;
    ASSERT_TRUE(Read(R"({"shape": "RoundedRect", "size": [64, 48], "radius": 10})", sprite).empty());
    ASSERT_TRUE(sprite);
    // The one-argument vec4 sets all four components, so the border on each side equals the radius
    // of 10.
    EXPECT_EQ(sprite->Border(), engine::vec4(10.f));
    EXPECT_EQ(sprite->Size(), engine::vec2(64.f, 48.f));
    // Corners are cut away, the middle is solid.
    EXPECT_LT(sprite->GetTexture()->GetPixel(0, 0).a, 0.1f);
    // (32, 24) is the middle of the 64 x 48 picture, well inside the rounded corners.
    EXPECT_GT(sprite->GetTexture()->GetPixel(32, 24).a, 0.99f);
}

TEST_F(DrawingContent, ParticleSystemFieldsReadFromContent) {
    // Mixes plain values, a list of objects, an enum given by name and a nested module, so each of
    // these forms passes through the component's field reading.
    Write("scenes/Sparks.json", R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem",
        "looping": false, "duration": 0.5, "startSpeed": [1, 2], "bursts": [{"time": 0, "count": 12}],
        "shape": "Sphere", "colorOverLifetime": {"enabled": true, "end": [1, 0, 0, 0]}}]}]})");
    auto load = t.runtime.Scenes().LoadSceneAsync("Sparks", engine::LoadSceneMode::Additive);
    t.Frames(2);
    ASSERT_FALSE(load->Failed()) << engine::FormatErrors(load->Errors());
    auto* ps = t.runtime.Scenes().FindObjectOfType<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->shape, engine::ParticleShape::Sphere);
    // Fatal so that the next line does not index an empty list.
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
}

}  // namespace
