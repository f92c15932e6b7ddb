/*
 * Checks the C++ text that Variable produces for one entry of a data model: its names, its
 * literals and the statements that load and save it. The pieces nest, as a load statement holds
 * the load call, which holds the key and the default, so one wrong piece can fail several checks.
 * Expected text is spelled out in full, spaces and quotes included, because it is meant to be
 * pasted into source code. Most tests only compare strings or exceptions; the last one works on a
 * real PreferencesStore.
 */
#include "tools/persistence_codegen/Variable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/PreferencesStore.h"

namespace tools::persistence {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Everything the generator writes for one variable.
struct StatementCase {
    // The cases give type, name and default, and leave the range bounds as Variable sets them.
    Variable variable;
    std::string typeString;
    // The name with its first letter in lower case: IsHapticEnabled gives isHapticEnabled.
    std::string fieldName;
    // The name with Change added: Currency gives CurrencyChange.
    std::string eventName;
    // Includes the quotation marks, since it goes into the calls as a string literal.
    std::string key;
    std::string defaultLiteral;  // FormatAsType(defaultValue): the default property's literal
    std::string defaultValue;    // GetDefaultValue(): what the load call passes
    // The call without the leading "preferences." and without the semicolon, which the statement
    // adds. For a Bool it includes the comparison that turns the stored int back into a bool.
    std::string loadMethod;
    // Takes its value from the private field, so it uses fieldName where the load call uses the
    // default.
    std::string saveMethod;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.typeString << " " << c.fieldName;
}

class VariableStatements : public ::testing::TestWithParam<StatementCase> {};

TEST_P(VariableStatements, DerivesNamesAndStatements) {
    const StatementCase& c = GetParam();
    const Variable& v = c.variable;
    EXPECT_EQ(v.TypeString(), c.typeString);
    EXPECT_EQ(v.FieldName(), c.fieldName);
    EXPECT_EQ(v.EventName(), c.eventName);
    EXPECT_EQ(v.GetKey(), c.key);
    // The two forms of the default differ for a Bool: "True" becomes the literal true here but 1
    // in the load call, because booleans are stored as ints.
    EXPECT_EQ(v.FormatAsType(v.defaultValue), c.defaultLiteral);
    EXPECT_EQ(v.GetDefaultValue(), c.defaultValue);
    EXPECT_EQ(v.GetLoadMethod(), c.loadMethod);
    EXPECT_EQ(v.GetSaveMethod(), c.saveMethod);
    // The load statement assigns through the setter; the save statement writes the private field.
    EXPECT_EQ(v.GetLoadStatement(), "    Set" + v.name + "(preferences." + c.loadMethod + ");");
    EXPECT_EQ(v.GetSaveStatement(), "    preferences." + c.saveMethod + ";");
}

// The " FALSE " row shows that letter case and surrounding spaces do not matter in a boolean
// default. Each test is named after its variable, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(Types, VariableStatements,
                         ::testing::Values(StatementCase{{Types::Int, "Currency", "5"},
                                                         "int",
                                                         "currency",
                                                         "CurrencyChange",
                                                         "\"Currency\"",
                                                         "5",
                                                         "5",
                                                         "GetInt(\"Currency\", 5)",
                                                         "SetInt(\"Currency\", currency)"},
                                           StatementCase{
                                               {Types::Bool, "IsHapticEnabled", "True"},
                                               "bool",
                                               "isHapticEnabled",
                                               "IsHapticEnabledChange",
                                               "\"IsHapticEnabled\"",
                                               "true",
                                               "1",
                                               "GetInt(\"IsHapticEnabled\", 1) == 1",
                                               "SetInt(\"IsHapticEnabled\", isHapticEnabled ? 1 : 0)"},
                                           StatementCase{{Types::Bool, "IsMuted", " FALSE "},
                                                         "bool",
                                                         "isMuted",
                                                         "IsMutedChange",
                                                         "\"IsMuted\"",
                                                         "false",
                                                         "0",
                                                         "GetInt(\"IsMuted\", 0) == 1",
                                                         "SetInt(\"IsMuted\", isMuted ? 1 : 0)"},
                                           StatementCase{{Types::Float, "Volume", "0.75"},
                                                         "float",
                                                         "volume",
                                                         "VolumeChange",
                                                         "\"Volume\"",
                                                         "0.75",
                                                         "0.75",
                                                         "GetFloat(\"Volume\", 0.75)",
                                                         "SetFloat(\"Volume\", volume)"},
                                           StatementCase{{Types::String, "PlayerName", "Ana"},
                                                         "string",
                                                         "playerName",
                                                         "PlayerNameChange",
                                                         "\"PlayerName\"",
                                                         "\"Ana\"",
                                                         "\"Ana\"",
                                                         "GetString(\"PlayerName\", \"Ana\")",
                                                         "SetString(\"PlayerName\", playerName)"}),
                         [](const auto& info) { return info.param.variable.name; });

// The clamp sits between the store and the setter: with the bounds 0 and 99, a stored 150 is set
// as 99. When only one bound is given, the limit of int stands in for the other, so the same clamp
// call serves each form.
TEST(Variable, RangedIntLoadsThroughAClamp) {
    struct Case {
        const char* min;
        const char* max;
        const char* statement;
    };
    for (const Case& c : {
             Case{"0", "99", "    SetCoins(std::clamp(preferences.GetInt(\"Coins\", 5), 0, 99));"},
             Case{"0", "",
                  "    SetCoins(std::clamp(preferences.GetInt(\"Coins\", 5), 0, "
                  "std::numeric_limits<int>::max()));"},
             Case{"", "-1",
                  "    SetCoins(std::clamp(preferences.GetInt(\"Coins\", 5), "
                  "std::numeric_limits<int>::min(), -1));"},
         }) {
        // Not const, because the bounds are assigned after the first three members are
        // initialised.
        Variable v{Types::Int, "Coins", "5"};
        v.minValue = c.min;
        v.maxValue = c.max;
        // A single bound already counts as a range.
        EXPECT_TRUE(v.HasRange());
        EXPECT_EQ(v.GetLoadStatement(), c.statement);
        // Only loading clamps; the save statement is the same as for an Int without a range.
        EXPECT_EQ(v.GetSaveStatement(), "    preferences.SetInt(\"Coins\", coins);") << "saved as it is";
    }
}

TEST(Variable, TypeOutsideTheFourIsOutOfRange) {
    // The cast makes a value that none of the four types has, which a model file with type names
    // could not express.
    const Variable broken{static_cast<Types>(7), "Broken", "1"};
    // Matches both the exception type and the variable's name in the message, so the error tells
    // which entry is at fault.
    const auto outOfRange = ThrowsMessage<std::out_of_range>(HasSubstr("variable 'Broken'"));
    // The calls are wrapped in lambdas because the matcher has to make them itself to catch what
    // they throw.
    EXPECT_THAT([&] { broken.GetLoadMethod(); }, outOfRange);
    EXPECT_THAT([&] { broken.GetSaveMethod(); }, outOfRange);
    // The statements are built from the calls above, and the exception has to pass through them
    // rather than leave a partial line.
    EXPECT_THAT([&] { broken.GetLoadStatement(); }, outOfRange);
    EXPECT_THAT([&] { broken.GetSaveStatement(); }, outOfRange);
    EXPECT_THAT([&] { broken.TypeString(); }, outOfRange);
}

TEST(Variable, BoolDefaultThatIsNoBooleanIsRefused) {
    // The word must match as a whole, so neither "t" nor "Truee" will do. "1" is refused too,
    // although it is what GetDefaultValue returns for a true default: the generated form is not an
    // accepted input.
    for (const std::string text : {"yes", "1", "", "Truee", "t"}) {
        SCOPED_TRACE("default '" + text + "'");
        const Variable v{Types::Bool, "IsOn", text};
        EXPECT_THROW(v.GetDefaultValue(), std::invalid_argument);
        // The load call contains the default, so a bad one stops it as well.
        EXPECT_THROW(v.GetLoadMethod(), std::invalid_argument);
    }
}

TEST(Variable, StringLiteralsEscapeWhatWouldBreakThem) {
    struct Case {
        std::string text;
        std::string literal;
    };
    // The literals are generated source text, so they are escaped a second time here: the text
    // C:\dir becomes C:\\dir between quotes. In the octal case, a shorter \17 would be read as the
    // single character 15, while \0017 stays character 1 followed by a 7. The bytes of the
    // accented letter pass through unchanged.
    const std::vector<Case> cases = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"two\nlines\tand\r", "\"two\\nlines\\tand\\r\""},
        // Octal escapes have three digits, so a following digit stays a digit.
        {std::string("\x01") + "7", "\"\\0017\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        // The same literal is checked on its own, as the default property and inside the load
        // call, so all three must escape alike.
        EXPECT_EQ(QuoteString(c.text), c.literal);
        const Variable v{Types::String, "Text", c.text};
        EXPECT_EQ(v.FormatAsType(v.defaultValue), c.literal);
        EXPECT_EQ(v.GetLoadMethod(), "GetString(\"Text\", " + c.literal + ")");
    }
}

TEST(Variable, ClearInPrefsDeletesOnlyItsOwnKey) {
    engine::PreferencesStore preferences;
    // Two keys are stored, so that clearing the whole store would show up in the second one.
    preferences.SetInt("Currency", 40);
    preferences.SetInt("PunchLevel", 3);
    const Variable currency{Types::Int, "Currency", "5"};
    currency.ClearInPrefs(preferences);
    // Asks for the key itself, since a read could return a fallback value and hide whether the
    // entry is gone.
    EXPECT_FALSE(preferences.HasKey("Currency"));
    EXPECT_EQ(preferences.GetInt("PunchLevel"), 3);
}

}  // namespace
}  // namespace tools::persistence
