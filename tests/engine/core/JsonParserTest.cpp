/*
 * Tests a JSON parser that reports failures as a message, line and path instead of throwing. One
 * table fixes the exact place reported for typical mistakes, further tests cover the depth limit
 * and the kinds of value, and a last one compares the parser with nlohmann::json. For that
 * comparison ExpectSameTree walks both results together, so the accepted documents must also be
 * ones that the library can parse. A second list holds texts that must be refused.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonParser.h"

using engine::JsonParser;

namespace {

// Line counts from 1. The path is a JSON pointer to the value being read when parsing failed, and
// it is empty at the top level.
struct BadJsonCase {
    const char* name;
    std::string text;
    const char* message;  // part of the failure message
    int line;
    std::string path;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadJsonCase& c, std::ostream* os) {
    *os << c.name;
}

class BadJson : public testing::TestWithParam<BadJsonCase> {};

TEST_P(BadJson, FailsWithMessageLineAndPathInsteadOfThrowing) {
    const BadJsonCase& c = GetParam();
    JsonParser::Failure failure;
    EXPECT_FALSE(JsonParser::Parse(c.text, failure));
    EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
    // The JSON library starts its exception texts with this tag, which must not leak into the
    // message.
    EXPECT_EQ(failure.message.find("[json.exception"), std::string::npos) << failure.message;
    EXPECT_EQ(failure.line, c.line);
    EXPECT_EQ(failure.path, c.path);
}

// Gives depth opening brackets and as many closing ones: Nested(2) is [[]].
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

std::string Repeated(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadJson,
    testing::Values(BadJsonCase{"syntax", "{\n  \"a\": [1, 2,, 3]\n}", "syntax error", 2, "/a/2"},
                    BadJsonCase{"empty", "", "unexpected end of input", 1, ""},
                    BadJsonCase{"trailing_text", "{} x", "syntax error", 1, ""},
                    BadJsonCase{"double_overflow", "{\"Currency\":\n {\"float\": 1e400}}",
                                "number overflow parsing '1e400'", 2, "/Currency/float"},
                    BadJsonCase{"negative_overflow", "[0, -1e400]", "number overflow", 1, "/1"},
                    BadJsonCase{"key_with_slash", R"({"a/b~c": [true, nul]})", "syntax error", 1,
                                "/a~1b~0c/1"},
                    BadJsonCase{"too_deep_arrays", Nested(100000), "nested deeper than 200 levels", 1,
                                Repeated("/0", 200)},
                    BadJsonCase{"too_deep_past_a_string", "[\"[[[[\",\n" + Nested(300) + "]",
                                "nested deeper than 200 levels", 2, "/1" + Repeated("/0", 199)}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is still accepted; one level more is refused.
TEST(JsonParser, ParsesUpToTheDepthLimit) {
    JsonParser::Failure failure;
    const auto parsed = JsonParser::Parse(Nested(JsonParser::kMaxDepth), failure);
    ASSERT_TRUE(parsed) << failure.message;
    EXPECT_TRUE(parsed->is_array());
    EXPECT_FALSE(JsonParser::Parse(Nested(JsonParser::kMaxDepth + 1), failure));
}

TEST(JsonParser, ParsesOrdinaryDocumentsWithEveryKindOfValue) {
    JsonParser::Failure failure;
    const auto parsed = JsonParser::Parse(
        R"({"i": -3, "u": 18446744073709551615, "f": 0.5, "s": "x", "b": true, "n": null, "a": [{}]})",
        failure);
    ASSERT_TRUE(parsed) << failure.message;
    EXPECT_EQ((*parsed)["i"].get<int>(), -3);
    // The largest unsigned 64-bit number, which would not survive being read as a signed integer
    // or a double.
    EXPECT_EQ((*parsed)["u"].get<unsigned long long>(), 18446744073709551615ull);
    EXPECT_EQ((*parsed)["f"].get<double>(), 0.5);
    EXPECT_EQ((*parsed)["s"], "x");
    EXPECT_TRUE((*parsed)["b"].get<bool>());
    EXPECT_TRUE((*parsed)["n"].is_null());
    EXPECT_TRUE((*parsed)["a"][0].is_object());
}

// The same tree: equal values of the same kinds all the way down (an unsigned 1 is not a signed 1).
void ExpectSameTree(const nlohmann::json& a, const nlohmann::json& b, const std::string& where) {
    // The kinds are compared first because the library's == treats numbers of different kinds as
    // equal. A failed ASSERT leaves this call only; the levels above carry on with their other
    // members.
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        // With equal sizes, finding each key of a in b proves that both have the same keys.
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Comes before b[it.key()], which on a const object requires that the key exists.
            ASSERT_TRUE(b.contains(it.key())) << where << "/" << it.key();
            ExpectSameTree(it.value(), b[it.key()], where + "/" + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i) ExpectSameTree(a[i], b[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

TEST(JsonParser, ReadsEveryDocumentAsTheJsonLibraryDoes) {
    // Chosen where parsers tend to differ: signs of zero, repeated keys, escapes, a leading byte
    // order mark, and numbers at and just past the 64-bit limits, which decides whether they stay
    // integers.
    const char* const documents[] = {
        "0",
        "-0",
        "-0.0",
        "  [ ]  ",
        "{}",
        "\t{\"a\" :\r\n1 , \"b\":[ -1 ,2.5e3,1E-2, 0.1 ]}\n",
        R"({"a": 1, "a": "later wins"})",
        R"(["plain", "esc \" \\ \/ \b \f \n \r \t", "\u00e9\ud83d\ude00", "caf\u00e9"])",
        ("[\"caf\xc3\xa9\", \"\xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xf4\x8f\xbf\xbf\", "
         "\"\\u0000\\u20ac\\uDBFF\\uDFFF\"]"),
        "[9223372036854775807, -9223372036854775808, 18446744073709551615]",
        "[18446744073709551616, -9223372036854775809, 1e-400, 123456789012345678901234567890]",
        "[1.7976931348623157e308, 4.9e-324, 0.30000000000000004]",
        "\xef\xbb\xbf{\"bom\": true}",
        R"({"t": true, "f": false, "n": null, "nested": [[{"x": [[]]}]]})",
    };
    for (const char* text : documents) {
        JsonParser::Failure failure;
        const auto parsed = JsonParser::Parse(text, failure);
        ASSERT_TRUE(parsed) << text << ": " << failure.message;
        // The library's own result is the expected value, so none has to be written out here.
        ExpectSameTree(*parsed, nlohmann::json::parse(text), text);
    }
    const char* const refused[] = {
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "+1",
        "[1,]",
        R"({"a":1,})",
        "tru",
        "nulls",
        "[1 2]",
        R"({"a" 1})",
        R"({a: 1})",
        "\"a\tb\"",
        "\"\\x\"",
        "\"open",
        "[",
        "{\"a\":",
        "// c\n1",
        "1e400",
        "\"\xff\"",
        "NaN",
        "[1] [2]",
        "\"\\u12\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\xe2\x82",
        "\"\\udc00\"",
        "\"\\ud800x\"",
        "\"\\ud800\\u0041\"",
        "\"\x80\"",
        "\"\xf5\x80\x80\x80\"",
    };
    for (const char* text : refused) {
        JsonParser::Failure failure;
        EXPECT_FALSE(JsonParser::Parse(text, failure)) << text;
        // The message alone is checked; where exact places matter, the table above covers them.
        EXPECT_FALSE(failure.message.empty()) << text;
    }
}

}  // namespace
