#include "tools/persistence_codegen/DataModelGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/TestDirectory.h"
#include "tools/persistence_codegen/DataModelWriter.h"

namespace tools::persistence {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::TestDirectory;
using ::testing::HasSubstr;

constexpr const char* kModelPath = "persistence/Model";

// A content folder holding one model file.
class GeneratorTest : public ::testing::Test {
  protected:
    fs::path ContentRoot() const { return dir / "content"; }
    fs::path OutputRoot() const { return dir / "out"; }

    DataModelGenerator WriteModel(const std::string& json) const {
        fs::create_directories(ContentRoot() / "persistence");
        TestDirectory::WriteText(ContentRoot() / (std::string(kModelPath) + ".json"), json);
        return DataModelGenerator(ContentRoot(), kModelPath);
    }

    TestDirectory dir;
};

std::string ModelWith(const std::string& variables, const std::string& outputFilePath = "game/Model") {
    return R"({ "outputFilePath": ")" + outputFilePath + R"(", "variables": [)" + variables + "] }";
}

std::string VariableJson(const std::string& type, const std::string& name, const std::string& defaultValue) {
    return R"({ "type": ")" + type + R"(", "name": ")" + name + R"(", "defaultValue": ")" + defaultValue +
           R"(" })";
}

TEST(ShippedDataModel, ListsThePlayerDataInOrder) {
    const DataModelGenerator generator(fs::path(FISTFALL_SOURCE_DIR) / "content", "persistence/DataModel");
    engine::ContentErrors errors;
    const auto model = generator.Load(errors);
    ASSERT_TRUE(model) << engine::FormatErrors(errors);
    EXPECT_EQ(model->outputFilePath, "game/shared/DataModel");
    EXPECT_EQ(model->ClassName(), "DataModel");
    struct Expected {
        Types type;
        std::string name;
        std::string defaultValue;
    };
    const std::vector<Expected> expected = {
        {Types::Int, "Currency", "5"},
        {Types::Int, "WorldIndex", "0"},
        {Types::Int, "LevelsCompletedSinceNewWorld", "0"},
        {Types::Int, "PunchLevel", "1"},
        {Types::Bool, "IsFirstLaunch", "1"},
        {Types::Bool, "IsHapticEnabled", "1"},
        {Types::Float, "MusicVolume", "0.6"},
        {Types::Float, "EffectsVolume", "1"},
    };
    ASSERT_EQ(model->variables.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(model->variables[i].type, expected[i].type);
        EXPECT_EQ(model->variables[i].name, expected[i].name);
        EXPECT_EQ(model->variables[i].GetDefaultValue(), expected[i].defaultValue);
    }
    EXPECT_EQ(generator.SourceName(), "content/persistence/DataModel.json");
}

struct BadModelCase {
    std::string label;
    std::string json;
    std::string path;     // JSON pointer of the offending value
    std::string message;  // part of the error text
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadModelCase& c, std::ostream* os) {
    *os << c.label;
}

class BadModel : public GeneratorTest, public ::testing::WithParamInterface<BadModelCase> {};

TEST_P(BadModel, IsRefusedNamingFileAndPlace) {
    const BadModelCase& c = GetParam();
    const DataModelGenerator generator = WriteModel(c.json);
    engine::ContentErrors errors;
    EXPECT_FALSE(generator.Load(errors));
    EXPECT_FALSE(generator.Generate(OutputRoot(), errors));
    EXPECT_FALSE(fs::exists(OutputRoot()));
    ASSERT_FALSE(errors.empty());
    const engine::ContentError& error = errors.front();
    EXPECT_EQ(error.file, kModelPath);
    EXPECT_EQ(error.path, c.path);
    EXPECT_THAT(error.message, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadModel,
    ::testing::Values(
        BadModelCase{"MalformedJson", R"({ "variables": [ )", "/variables/0", "malformed JSON"},
        BadModelCase{"MisspelledField", ModelWith(R"({ "type": "Int", "name": "Coins", "defaultVal": "1" })"),
                     "/variables/0/defaultVal", "unknown field 'defaultVal'"},
        BadModelCase{"UnknownType", ModelWith(VariableJson("Double", "Coins", "1")), "/variables/0/type",
                     "'Double' is not one of"},
        BadModelCase{"WrongValueKind", ModelWith(R"({ "type": "Int", "name": "Coins", "defaultValue": 5 })"),
                     "/variables/0/defaultValue", "expected a string"},
        BadModelCase{"LowerCaseName", ModelWith(VariableJson("Int", "coins", "1")), "/variables/0/name",
                     "not an upper camel case name"},
        BadModelCase{"NameWithSpace", ModelWith(VariableJson("Int", "Level Index", "0")), "/variables/0/name",
                     "not an upper camel case name"},
        BadModelCase{"IntWithFraction", ModelWith(VariableJson("Int", "Coins", "5.5")),
                     "/variables/0/defaultValue", "'5.5' is not a 32-bit integer"},
        BadModelCase{"IntWithLeadingZero", ModelWith(VariableJson("Int", "Coins", "010")),
                     "/variables/0/defaultValue", "'010' is not a 32-bit integer"},
        BadModelCase{"IntTooLarge", ModelWith(VariableJson("Int", "Coins", "4294967296")),
                     "/variables/0/defaultValue", "is not a 32-bit integer"},
        BadModelCase{"FloatNotANumber", ModelWith(VariableJson("Float", "Volume", "loud")),
                     "/variables/0/defaultValue", "'loud' is not a finite float number"},
        BadModelCase{"FloatInfinite", ModelWith(VariableJson("Float", "Volume", "inf")),
                     "/variables/0/defaultValue", "'inf' is not a finite float number"},
        BadModelCase{"BoolNotABoolean", ModelWith(VariableJson("Bool", "IsOn", "yes")),
                     "/variables/0/defaultValue", "'yes' is not a boolean"},
        BadModelCase{"DuplicateName",
                     ModelWith(VariableJson("Int", "Coins", "1") + "," + VariableJson("Int", "Coins", "2")),
                     "/variables/1/name", "'Coins', which variable 'Coins' declares too"},
        BadModelCase{
            "NameClashesWithEvent",
            ModelWith(VariableJson("Int", "Coins", "1") + "," + VariableJson("Int", "CoinsChange", "2")),
            "/variables/1/name", "'CoinsChange', which variable 'Coins' declares too"},
        BadModelCase{"NameClashesWithFrame", ModelWith(VariableJson("Int", "Save", "1")), "/variables/0/name",
                     "'Save', which the generated class already has"},
        BadModelCase{"FieldClashesWithFrame", ModelWith(VariableJson("String", "Store", "a")),
                     "/variables/0/name", "'store', which the generated class already has"},
        BadModelCase{"FieldIsKeyword", ModelWith(VariableJson("Int", "Int", "1")), "/variables/0/name",
                     "the field 'int', a C++ keyword"},
        BadModelCase{
            "RangeOnAFloat",
            ModelWith(R"({ "type": "Float", "name": "Volume", "defaultValue": "0.5", "minValue": "0" })"),
            "/variables/0/minValue", "only Int variables have a range"},
        BadModelCase{
            "RangeBoundNotAnInt",
            ModelWith(R"({ "type": "Int", "name": "Coins", "defaultValue": "1", "maxValue": "many" })"),
            "/variables/0/maxValue", "'many' is not a 32-bit integer"},
        BadModelCase{
            "EmptyRange",
            ModelWith(
                R"({ "type": "Int", "name": "Coins", "defaultValue": "3", "minValue": "5", "maxValue": "1" })"),
            "/variables/0/maxValue", "the range 5 to 1 is empty"},
        BadModelCase{
            "DefaultOutsideRange",
            ModelWith(
                R"({ "type": "Int", "name": "Coins", "defaultValue": "12", "minValue": "0", "maxValue": "9" })"),
            "/variables/0/defaultValue", "'12' lies outside the variable's range"},
        BadModelCase{"OutputLeavesFolder", ModelWith("", "../game/Model"), "/outputFilePath",
                     "must be a relative path inside the output folder"},
        BadModelCase{"OutputAbsolute", ModelWith("", "/tmp/Model"), "/outputFilePath",
                     "must be a relative path inside the output folder"},
        BadModelCase{"OutputEmpty", ModelWith("", ""), "/outputFilePath",
                     "must be a relative path inside the output folder"},
        BadModelCase{"OutputWithExtension", ModelWith("", "game/Model.h"), "/outputFilePath",
                     "must end in the generated class name"}),
    [](const auto& info) { return info.param.label; });

TEST_F(GeneratorTest, MalformedJsonErrorCarriesItsLine) {
    const DataModelGenerator generator = WriteModel("{\n  \"variables\": [\n    {,\n  ]\n}\n");
    engine::ContentErrors errors;
    ASSERT_FALSE(generator.Load(errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
}

TEST_F(GeneratorTest, MissingModelNamesThePath) {
    const DataModelGenerator generator(ContentRoot(), "persistence/Missing");
    engine::ContentErrors errors;
    EXPECT_FALSE(generator.Generate(OutputRoot(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr("no content file 'persistence/Missing'"));
}

TEST_F(GeneratorTest, WritesHeaderAndSourceAtTheOutputPath) {
    const DataModelGenerator generator =
        WriteModel(ModelWith(VariableJson("Int", "Coins", "3") + "," + VariableJson("Bool", "IsOn", "True")));
    engine::ContentErrors errors;
    ASSERT_TRUE(generator.Generate(OutputRoot(), errors)) << engine::FormatErrors(errors);
    EXPECT_EQ(TestDirectory::Entries(OutputRoot() / "game"),
              (std::vector<std::string>{"Model.cpp", "Model.h"}));

    const std::string header = TestDirectory::ReadText(OutputRoot() / "game/Model.h");
    const std::string source = TestDirectory::ReadText(OutputRoot() / "game/Model.cpp");
    for (const std::string* text : {&header, &source}) {
        EXPECT_EQ(
            text->rfind(
                "// Generated by persistence_codegen from content/persistence/Model.json. Do not edit by "
                "hand:\n",
                0),
            0u);
    }
    EXPECT_THAT(header, HasSubstr("class Model : public engine::Component, public IDataModel {"));
    EXPECT_THAT(source, HasSubstr("#include \"game/Model.h\""));
    // Load statements in list order inside the load routine, save statements inside the save routine.
    EXPECT_THAT(source, HasSubstr("::ReadFrom(const engine::PreferencesStore& preferences) {\n"
                                  "    SetCoins(preferences.GetInt(\"Coins\", 3));\n"
                                  "    SetIsOn(preferences.GetInt(\"IsOn\", 1) == 1);\n"
                                  "}\n"));
    EXPECT_THAT(source, HasSubstr("::WriteTo(engine::PreferencesStore& preferences) const {\n"
                                  "    preferences.SetInt(\"Coins\", coins);\n"
                                  "    preferences.SetInt(\"IsOn\", isOn ? 1 : 0);\n"
                                  "}\n"));
}

TEST_F(GeneratorTest, UnchangedOutputIsNotRewritten) {
    const DataModelGenerator generator = WriteModel(ModelWith(VariableJson("Int", "Coins", "3")));
    engine::ContentErrors errors;
    ASSERT_TRUE(generator.Generate(OutputRoot(), errors));
    const fs::path header = OutputRoot() / "game/Model.h";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(header, old);

    ASSERT_TRUE(generator.Generate(OutputRoot(), errors));
    EXPECT_EQ(fs::last_write_time(header), old);

    WriteModel(ModelWith(VariableJson("Int", "Coins", "4")));
    ASSERT_TRUE(generator.Generate(OutputRoot(), errors));
    EXPECT_NE(fs::last_write_time(header), old);
    EXPECT_THAT(TestDirectory::ReadText(header), HasSubstr("return 4;"));
}

TEST_F(GeneratorTest, EmptyVariableListLeavesRoutineParametersUnnamed) {
    PersistenceDataModel model;
    const std::string source = DataModelWriter(model, "content/persistence/Empty.json").Source();
    // Routines without statements leave their parameter unnamed (no unused-parameter warning).
    EXPECT_THAT(source, HasSubstr("::ReadFrom(const engine::PreferencesStore& /*preferences*/) {\n}"));
    EXPECT_THAT(source, HasSubstr("::WriteTo(engine::PreferencesStore& /*preferences*/) const {\n}"));
}

}  // namespace
}  // namespace tools::persistence
