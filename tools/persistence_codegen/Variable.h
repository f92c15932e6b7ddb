#pragma once

#include <string>

namespace engine {
class PreferencesStore;
}

namespace tools::persistence {

// The value types a persisted variable can have; bools are stored as the ints 1 and 0.
enum class Types { Int = 0, Float = 1, Bool = 2, String = 3 };

// One persisted value of the generated data model, as the designer lists it: its type, its name in upper
// camel case ("Currency"), its default as typed ("5", "True", "Ana") and, for ints, the range a saved
// value is brought into when it loads ("0" to "2147483647"; empty: no bound on that side), because a
// save file can be edited to hold anything. Everything else the generator writes for it (field,
// property, event, preference key, load and save statements) is derived here.
struct Variable {
    // Indentation of the load and save statements: the body of the generated routines.
    static constexpr const char* kStatementIndent = "    ";
    // The generated routines' parameter: the store the statements read from and write to.
    static constexpr const char* kStoreName = "preferences";

    Types type = Types::Int;
    std::string name;
    std::string defaultValue;
    std::string minValue = {};
    std::string maxValue = {};

    // True when a loaded value is clamped (an int with a bound on either side).
    bool HasRange() const { return type == Types::Int && (!minValue.empty() || !maxValue.empty()); }

    // "int", "float", "bool" or "string". Throws std::out_of_range for any other type.
    std::string TypeString() const;
    // The C++ type of the generated field and property ("std::string" for strings).
    std::string CppType() const;
    // `name` with its first character lower-cased: the private field.
    std::string FieldName() const;
    std::string EventName() const { return name + "Change"; }
    std::string SetterName() const { return "Set" + name; }
    std::string DefaultValueName() const { return name + "DefaultValue"; }
    // The preference key: the variable's own name, as a string literal.
    std::string GetKey() const;

    // `value` as a literal of this type in the generated source: strings quoted (and escaped), bools
    // "true" or "false". Throws std::invalid_argument when a bool value is not True or False.
    std::string FormatAsType(const std::string& value) const;
    // The default as the generated load call passes it to the store: strings quoted, bools 1 or 0.
    std::string GetDefaultValue() const;

    // GetInt("Currency", 5), GetInt("IsHapticEnabled", 1) == 1, ... Throws std::out_of_range for a type
    // outside the four.
    std::string GetLoadMethod() const;
    // SetCurrency(preferences.GetInt("Currency", 5)); - through the setter, so the change event fires.
    // A ranged int is clamped first: SetCurrency(std::clamp(preferences.GetInt("Currency", 5), 0, 99));
    std::string GetLoadStatement() const;
    // SetInt("Currency", currency), SetInt("IsHapticEnabled", isHapticEnabled ? 1 : 0), ... Throws
    // std::out_of_range for a type outside the four.
    std::string GetSaveMethod() const;
    // preferences.SetInt("Currency", currency); - from the private field.
    std::string GetSaveStatement() const;

    // Removes this variable's key from `preferences` (a developer action: forget one saved value).
    void ClearInPrefs(engine::PreferencesStore& preferences) const;
};

// Reads a designer's boolean: "True" or "False" in any letter case, surrounding blanks ignored.
bool ParseBool(const std::string& text, bool& out);
// `text` as a C++ string literal: quoted, with quotes, backslashes and control characters escaped.
std::string QuoteString(const std::string& text);

}  // namespace tools::persistence
