/*
 * Checks an authored variable list before any source is generated from it. Validate() tests the
 * output path, then takes the variables in list order through name, default, range and member
 * clash checks. The helpers return a problem text, empty when all is well, and Validate() adds the
 * file and JSON path to it. The map of claimed member names is carried from one variable to the
 * next, so a clash is reported on the later of two variables.
 */
#include "tools/persistence_codegen/PersistenceDataModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "engine/core/StdCompat.h"

namespace tools::persistence {

namespace {

// Members of the generated class frame and of the component it derives from: a variable whose derived
// names matched one would hide it or fail to compile.
const std::set<std::string>& FrameMemberNames() {
    // Built on the first call and shared afterwards. The lookup is case-sensitive, and the lower
    // case entries catch field names: a variable "Name" is refused because its field would be
    // "name". A member added to the frame in DataModelWriter.cpp needs an entry here as well.
    static const std::set<std::string> names = {
        "Clear",
        "Enabled",
        "FixedUpdate",
        "GetComponent",
        "Hooks",
        "InstanceId",
        "IsActiveAndEnabled",
        "IsDestroying",
        "LateUpdate",
        "Life",
        "Load",
        "OnAnimationEvent",
        "OnApplicationPause",
        "OnApplicationQuit",
        "OnCollisionEnter",
        "OnCollisionExit",
        "OnCollisionStay",
        "OnCreate",
        "OnDestroy",
        "OnDisable",
        "OnEnable",
        "OnTriggerEnter",
        "OnTriggerExit",
        "OnTriggerStay",
        "ReadFrom",
        "Register",
        "Save",
        "SetEnabled",
        "SetPreferences",
        "Start",
        "StartTask",
        "StopAllTasks",
        "TypeName",
        "Update",
        "WriteTo",
        "created",
        "gameObject",
        "name",
        "preferences",
        "store",
        "transform",
    };
    return names;
}

// C++ keywords that a field name (lower camel case letters and digits) could spell.
const std::set<std::string>& Keywords() {
    // Looked up with the field name, not the variable name: "Class" is a fine name, but its field
    // would be "class".
    static const std::set<std::string> words = {
        "alignas",   "alignof",   "and",       "asm",      "auto",     "bitand",   "bitor",   "bool",
        "break",     "case",      "catch",     "char",     "class",    "compl",    "concept", "const",
        "consteval", "constexpr", "constinit", "continue", "decltype", "default",  "delete",  "do",
        "double",    "else",      "enum",      "explicit", "export",   "extern",   "false",   "float",
        "for",       "friend",    "goto",      "if",       "inline",   "int",      "long",    "mutable",
        "namespace", "new",       "noexcept",  "not",      "nullptr",  "operator", "or",      "private",
        "protected", "public",    "register",  "requires", "return",   "short",    "signed",  "sizeof",
        "static",    "struct",    "switch",    "template", "this",     "throw",    "true",    "try",
        "typedef",   "typeid",    "typename",  "union",    "unsigned", "using",    "virtual", "void",
        "volatile",  "while",     "xor",
    };
    return words;
}

// Explicit ASCII ranges keep the answer independent of the locale. "HighScore2" passes;
// "highScore", "High_Score" and an empty text do not. It serves both variable names and the
// generated class name.
bool IsUpperCamelIdentifier(const std::string& text) {
    if (text.empty() || text[0] < 'A' || text[0] > 'Z') return false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

// An int default must read back as itself: no sign, blank or leading zero the literal would reinterpret
// (C++ reads "010" as octal 8).
bool IsIntLiteral(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three conditions work together: the number fits an int ("2147483648" does not), nothing is
    // left over ("12a" stops early), and printing it gives the same text ("010" prints as "10" and
    // "-0" as "0", so both fail).
    return error == std::errc() && end == text.data() + text.size() && std::to_string(value) == text;
}

// A leading plus or blank is refused before parsing. The parsed value serves the check alone,
// since FormatAsType() later copies the text as written. A value that is infinite or not a number
// fails the last condition.
bool IsFloatLiteral(const std::string& text) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    float value = 0;
    const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Returns the first problem or an empty text. The identifier rule comes first, so the keyword
// lookup works on a name made of plain letters and digits.
std::string NameProblem(const Variable& variable) {
    if (!IsUpperCamelIdentifier(variable.name)) {
        return "'" + variable.name +
               "' is not an upper camel case name (a capital letter, then letters and digits)";
    }
    if (Keywords().contains(variable.FieldName())) {
        return "'" + variable.name + "' would make the field '" + variable.FieldName() + "', a C++ keyword";
    }
    return "";
}

// Bools go through the same ParseBool() that FormatAsType() uses, so a default accepted here does
// not make that method throw. A string default may hold any text, because QuoteString() escapes
// it.
std::string DefaultProblem(const Variable& variable) {
    const std::string& text = variable.defaultValue;
    switch (variable.type) {
        case Types::Int:
            return IsIntLiteral(text) ? "" : "'" + text + "' is not a 32-bit integer written in plain digits";
        case Types::Float:
            return IsFloatLiteral(text) ? "" : "'" + text + "' is not a finite float number";
        case Types::Bool: {
            bool parsed = false;
            return ParseBool(text, parsed) ? "" : "'" + text + "' is not a boolean (True or False)";
        }
        case Types::String:
            return "";
    }
    return "";
}

// What is wrong with a variable's range, and which of its fields ("minValue", "maxValue") says so.
std::pair<const char*, std::string> RangeProblem(const Variable& variable) {
    const bool ranged = !variable.minValue.empty() || !variable.maxValue.empty();
    if (!ranged) return {"", ""};
    // A range on a type other than Int is blamed on the first bound that is filled in.
    const char* field = variable.minValue.empty() ? "maxValue" : "minValue";
    if (variable.type != Types::Int) return {field, "only Int variables have a range"};
    // Both bounds are checked before std::stoi sees them, as it would throw on text that is no
    // number. The names are string literals, so the returned pointer stays valid after the call.
    for (const auto& [name, text] :
         {std::pair{"minValue", &variable.minValue}, {"maxValue", &variable.maxValue}}) {
        if (!text->empty() && !IsIntLiteral(*text))
            return {name, "'" + *text + "' is not a 32-bit integer written in plain digits"};
    }
    // A bound left out opens that side to the limit of int: a minimum of "0" with no maximum means
    // 0 to 2147483647.
    auto value = [](const std::string& text, int unbounded) {
        return text.empty() ? unbounded : std::stoi(text);
    };
    const int low = value(variable.minValue, std::numeric_limits<int>::min());
    const int high = value(variable.maxValue, std::numeric_limits<int>::max());
    // The generated load statement passes these bounds to std::clamp, whose behaviour is undefined
    // when low exceeds high. Equal bounds are allowed. With one bound left out this cannot be
    // true, so the message has both texts to show.
    if (low > high)
        return {"maxValue", "the range " + variable.minValue + " to " + variable.maxValue + " is empty"};
    // A malformed default has already been reported by DefaultProblem(); leaving here avoids a
    // second error and a throwing std::stoi.
    if (!IsIntLiteral(variable.defaultValue)) return {"", ""};
    const int fallback = std::stoi(variable.defaultValue);
    // With a range of 1 to 10 and a default of 0, a missing key would load as 1 after clamping,
    // while the default-value property would still return 0.
    if (fallback < low || fallback > high)
        return {"defaultValue", "'" + variable.defaultValue + "' lies outside the variable's range"};
    return {"", ""};
}

// Claims the members `variable` generates in `owners` (member name -> variable); describes the first
// one that the frame or an earlier variable already declares, or returns "".
std::string MemberClash(const Variable& variable, std::map<std::string, std::string>& owners) {
    // These must be the names DataModelWriter declares for a variable: getter, setter,
    // default-value getter, event and field. A further generated member belongs in this list too.
    const std::string members[] = {variable.name, variable.SetterName(), variable.DefaultValueName(),
                                   variable.EventName(), variable.FieldName()};
    for (const std::string& member : members) {
        if (FrameMemberNames().contains(member))
            return "'" + member + "', which the generated class already has";
        // emplace() leaves an existing entry alone, so `it->second` is the variable that claimed
        // the name first. Names claimed before a clash stay claimed, while those after it are not
        // recorded. Two variables called "Score" clash at once on the getter.
        const auto [it, added] = owners.emplace(member, variable.name);
        if (!added) return "'" + member + "', which variable '" + it->second + "' declares too";
    }
    return "";
}

// Builds a JSON pointer with a zero-based index: index 2 and "name" give "/variables/2/name".
std::string Pointer(size_t index, const char* field) {
    return "/variables/" + std::to_string(index) + "/" + field;
}

}  // namespace

// "game/shared/DataModel" gives "DataModel". A path ending in a slash gives an empty name and an
// extension stays part of the name; OutputPathProblem() refuses both.
std::string PersistenceDataModel::ClassName() const {
    return std::filesystem::path(outputFilePath).filename().string();
}

engine::ContentErrors PersistenceDataModel::Validate(const std::string& file) const {
    engine::ContentErrors errors;
    if (const std::string problem = OutputPathProblem(); !problem.empty()) {
        errors.push_back({file, "/outputFilePath", 0, problem});
    }
    // Every member name the variables generate, with the variable that generates it.
    std::map<std::string, std::string> owners;
    for (size_t i = 0; i < variables.size(); ++i) {
        const Variable& variable = variables[i];
        if (const std::string problem = NameProblem(variable); !problem.empty()) {
            errors.push_back({file, Pointer(i, "name"), 0, problem});
            // The remaining checks are skipped, and the members of a badly named variable are not
            // claimed, so they cause no follow-up clashes.
            continue;
        }
        if (const std::string problem = DefaultProblem(variable); !problem.empty()) {
            errors.push_back(
                {file, Pointer(i, "defaultValue"), 0, problem + " (variable '" + variable.name + "')"});
        }
        // RangeProblem() picks the field to blame, which can be the default value. A variable may
        // therefore get two errors on "defaultValue", but not for the same malformed text.
        if (const auto [field, problem] = RangeProblem(variable); !problem.empty()) {
            errors.push_back({file, Pointer(i, field), 0, problem + " (variable '" + variable.name + "')"});
        }
        if (const std::string clash = MemberClash(variable, owners); !clash.empty()) {
            errors.push_back({file, Pointer(i, "name"), 0, "'" + variable.name + "' would declare " + clash});
        }
    }
    return errors;
}

std::string PersistenceDataModel::OutputPathProblem() const {
    const std::filesystem::path output(outputFilePath);
    // The search for ".." compares whole path parts, so "a/../B" is refused while a folder called
    // "a..b" is not. Backslashes are refused because they separate folders on Windows but are
    // ordinary file name characters elsewhere.
    const bool leaves = outputFilePath.empty() || output.is_absolute() ||
                        outputFilePath.find('\\') != std::string::npos ||
                        std::find(output.begin(), output.end(), "..") != output.end();
    if (leaves) return "'" + outputFilePath + "' must be a relative path inside the output folder";
    if (IsUpperCamelIdentifier(ClassName())) return "";
    return "'" + outputFilePath +
           "' must end in the generated class name (an upper camel case identifier, no extension)";
}

}  // namespace tools::persistence
