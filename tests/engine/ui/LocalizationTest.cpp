/*
 * Checks how texts are loaded from JSON tables, looked up by key and filled with named tokens. The
 * fixture gives each test its own content directory; Load writes a table there and reads it back
 * through the runtime's content library, returning the errors. Tests then set tokens, translate
 * keys and, where needed, collect the log's warnings. The last test loads the default table from
 * the real content instead of a written one.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/ui/Localization.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

using engine::Localization;

// Captures warnings for the test's lifetime.
class Warnings {
  public:
    // Logging is switched on so that warnings reach the sink even when the test run has it off.
    // The sink holds a pointer to this object, so the object must stay where it is while the sink
    // is set.
    Warnings() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Warning) lines.push_back(line);
        });
    }
    // The sink has to go before the object does, since it writes into the object's lines. The
    // enabled flag then returns to what it was at construction.
    ~Warnings() {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    std::vector<std::string> lines;

  private:
    bool wasEnabled_;
};

// Gives each test a runtime whose content root is a fresh temporary directory, removed again in
// TearDown.
class LocalizationTokens : public testing::Test {
  protected:
    testing_support::TestRuntime t;
    Localization localization;
    fs::path root;

    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files. A parameterised test's name contains a slash, so the root can be more than one
        // level deep; create_directories makes the levels in between.
        root = fs::path(testing::TempDir()) / ("localization-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "localization");
        t.runtime.Content().SetRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes the JSON as the table and loads it under its name without the extension. The
    // temporary stream is closed at the end of its statement, so the file is complete before it is
    // read. An empty result means the table loaded.
    engine::ContentErrors Load(const std::string& json) {
        std::ofstream(root / "localization/xx.json") << json;
        engine::ContentErrors errors;
        localization.Load(t.runtime.Content(), "localization/xx", errors);
        return errors;
    }
};

struct TokenCase {
    const char* name;
    const char* text;
    std::vector<std::pair<const char*, const char*>> tokens;
    const char* expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

class TokenSubstitution : public LocalizationTokens, public testing::WithParamInterface<TokenCase> {};

TEST_P(TokenSubstitution, FillsNamedTokens) {
    Warnings warnings;  // unset tokens are reported; not the point here
    // The text is put between the quotes as it stands, so a case's text must already be valid
    // inside a JSON string: a quote or backslash would need escaping.
    ASSERT_TRUE(Load(std::string(R"({"Key": ")") + GetParam().text + "\"}").empty());
    for (const auto& [name, value] : GetParam().tokens) localization.SetToken(name, value);
    EXPECT_EQ(localization.Translate("Key"), GetParam().expected);
}

// The edge cases fix the rules of substitution. A token without a value stays in the text with its
// braces, and braces around a space or a hyphenated name are plain text. Values are inserted in a
// single pass: with A set to "{B}" and B to "no", "{A}" becomes "{B}" and not "no".
INSTANTIATE_TEST_SUITE_P(
    Ui, TokenSubstitution,
    testing::Values(TokenCase{"Plain", "RETRY", {}, "RETRY"},
                    TokenCase{"OneToken", "LEVEL {CURRENT_LEVEL}", {{"CURRENT_LEVEL", "12"}}, "LEVEL 12"},
                    TokenCase{
                        "TwoTokens", "{WORLD}: {LEVEL}", {{"WORLD", "CITY"}, {"LEVEL", "3"}}, "CITY: 3"},
                    TokenCase{"RepeatedToken", "{A}{A}", {{"A", "x"}}, "xx"},
                    TokenCase{"UnsetTokenStays", "LEVEL {LEVEL}", {}, "LEVEL {LEVEL}"},
                    TokenCase{"BracesThatAreNoToken", "{ } {a-b} {", {}, "{ } {a-b} {"},
                    TokenCase{"ValueIsNotSubstitutedAgain", "{A}", {{"A", "{B}"}, {"B", "no"}}, "{B}"}),
    [](const auto& info) { return std::string(info.param.name); });

// An object inside the table adds its name and a slash to the keys within it, so "Level" in "Hud"
// is found as "Hud/Level". A key written flat with a slash is found the same way. The token is set
// from a number here and appears as its digits.
TEST_F(LocalizationTokens, NestedKeysAreNamedByPath) {
    ASSERT_TRUE(Load(R"({"Hud": {"Level": "LEVEL {CURRENT_LEVEL}"}, "WinScreen/Title": "WIN"})").empty());
    localization.SetToken("CURRENT_LEVEL", 7);
    EXPECT_EQ(localization.Translate("Hud/Level"), "LEVEL 7");
    EXPECT_EQ(localization.Translate("WinScreen/Title"), "WIN");
}

TEST_F(LocalizationTokens, MissingKeyShowsTheKeyAndWarnsOnce) {
    ASSERT_TRUE(Load(R"({"Hud/Level": "LEVEL"})").empty());
    Warnings warnings;
    // The misspelt key is on purpose. It is looked up twice, and the single warning must name it
    // so that the mistake can be found.
    EXPECT_EQ(localization.Translate("Hud/Levl"), "Hud/Levl");
    EXPECT_EQ(localization.Translate("Hud/Levl"), "Hud/Levl");
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("Hud/Levl"), std::string::npos);
    // Asking for a missing key does not add it to the table.
    EXPECT_FALSE(localization.HasKey("Hud/Levl"));
    EXPECT_TRUE(localization.HasKey("Hud/Level"));
}

// Both translations meet the same unset token, but only one warning is logged, so a text
// translated every frame would not flood the log.
TEST_F(LocalizationTokens, UnsetTokenIsWarnedOnce) {
    ASSERT_TRUE(Load(R"({"A": "{CURENT_LEVEL}"})").empty());
    Warnings warnings;
    localization.Translate("A");
    localization.Translate("A");
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("CURENT_LEVEL"), std::string::npos);
}

// A table that must be refused, with the place and part of the message of the first error. The
// path names the offending entry, and is empty when the file as a whole is at fault.
struct BadTable {
    const char* name;
    const char* json;
    const char* path;
    const char* message;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadTable& c, std::ostream* os) {
    *os << c.name;
}

class BadLocalizationFiles : public LocalizationTokens, public testing::WithParamInterface<BadTable> {};

TEST_P(BadLocalizationFiles, AreErrorsNamingTheKey) {
    const auto errors = Load(GetParam().json);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "localization/xx");
    EXPECT_EQ(errors[0].path, GetParam().path);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
    // Where "Good" is a proper entry ahead of the fault, it must not be kept either: loading takes
    // the whole table or nothing.
    EXPECT_FALSE(localization.HasKey("Good")) << "a broken file loads nothing";
}

// In DefinedTwice a flat "Hud/Level" and a "Level" nested in "Hud" come to the same key, which is
// an error rather than one silently replacing the other.
INSTANTIATE_TEST_SUITE_P(
    Ui, BadLocalizationFiles,
    testing::Values(BadTable{"NumberText", R"({"Good": "x", "Hud": {"Level": 3}})", "/Hud/Level",
                             "the text of 'Hud/Level' must be a string"},
                    BadTable{"DefinedTwice", R"({"Good": "x", "Hud/Level": "a", "Hud": {"Level": "b"}})",
                             "/Hud/Level", "'Hud/Level' is defined twice"},
                    BadTable{"NotAnObject", R"(["Good"])", "", "an object of texts by key"},
                    BadTable{"Malformed", R"({"Good": "x",)", "", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped English table has every key and token the game's screens use.
TEST(EnglishTable, HasTheScreensKeys) {
    testing_support::TestRuntime t;
    Localization localization;
    engine::ContentErrors errors;
    ASSERT_TRUE(localization.Load(t.runtime.Content(), Localization::kDefaultTable, errors))
        << engine::FormatErrors(errors);
    // The loop uses EXPECT, so one run lists all the missing keys instead of stopping at the
    // first.
    for (const char* key :
         {"Hud/Level", "WinScreen/Title", "WinScreen/Double", "WinScreen/Triple", "WorldWinScreen/Title",
          "ReviveScreen/Title", "RetryScreen/No", "RetryScreen/Title", "RetryScreen/Retry"}) {
        EXPECT_TRUE(localization.HasKey(key)) << key;
    }
    // Finding the value in the translated text shows that the table's text really contains the
    // token under this name. A renamed token would leave the value out.
    localization.SetToken("CURRENT_LEVEL", 4);
    EXPECT_NE(localization.Translate("Hud/Level").find('4'), std::string::npos);
    localization.SetToken("LEVEL", 9);
    EXPECT_NE(localization.Translate("WinScreen/Title").find('9'), std::string::npos);
    localization.SetToken("WORLD", "CITY");
    EXPECT_NE(localization.Translate("WorldWinScreen/Title").find("CITY"), std::string::npos);
}

}  // namespace
