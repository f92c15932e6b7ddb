/*
 * Produces the pieces of generated C++ that depend on one variable: type and field names,
 * literals, and the load and save statements. The statements are built in layers, from quoted key
 * and formatted default to store call to full line. Load and save must agree on key and stored
 * type, with bools kept as the ints 1 and 0. Formatting expects values that passed validation and
 * throws on a bad bool or an unknown type.
 */
#include "tools/persistence_codegen/Variable.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "engine/services/PreferencesStore.h"

namespace tools::persistence {

namespace {

// Builds the exception without throwing it, so the callers' own throw visibly ends their non-void
// functions.
std::out_of_range UnknownType(const Variable& variable) {
    return std::out_of_range("variable '" + variable.name + "' has no persisted type numbered " +
                             std::to_string(static_cast<int>(variable.type)));
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    // For " True\n" the first kept index is 1 and the last is 4, so four characters are copied.
    return text.substr(first, last - first + 1);
}

std::string Lowered(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Escapes that keep the literal on one line; other control characters become three-digit octal
// escapes, which (unlike \x) cannot swallow a following digit.
void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // As unsigned, the bytes of non-ASCII UTF-8 text are 0x80 or more and pass through unchanged;
    // as signed chars they would be negative and be taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
        out += c;
        return;
    }
    // Room for the backslash, three digits and the terminator. Byte 1 followed by "2" becomes
    // \0012, which still reads as byte 1 and then the digit.
    char octal[5];
    std::snprintf(octal, sizeof octal, "\\%03o", byte);
    out += octal;
}

}  // namespace

// Ignores case and surrounding blanks, so " TRUE " is true. `out` is left untouched when the text
// is no boolean.
bool ParseBool(const std::string& text, bool& out) {
    const std::string word = Lowered(Trimmed(text));
    if (word != "true" && word != "false") return false;
    out = word == "true";
    return true;
}

std::string QuoteString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) AppendEscaped(quoted, c);
    return quoted + "\"";
}

std::string Variable::TypeString() const {
    switch (type) {
        case Types::Int:
            return "int";
        case Types::Float:
            return "float";
        case Types::Bool:
            return "bool";
        case Types::String:
            return "string";
    }
    throw UnknownType(*this);
}

std::string Variable::CppType() const {
    return type == Types::String ? "std::string" : TypeString();
}

// Lowers just the first character: "HighScore" becomes "highScore". An empty name comes back
// unchanged.
std::string Variable::FieldName() const {
    if (name.empty()) return name;
    std::string field = name;
    field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    return field;
}

// The key is the variable's name as a C++ literal, in its original case. Renaming a variable
// therefore changes its key, and a value saved under the old name is no longer found.
std::string Variable::GetKey() const {
    return QuoteString(name);
}

// Strings are quoted, ints and floats are copied as written, and bools are normalized from forms
// such as "True" to the C++ keyword.
std::string Variable::FormatAsType(const std::string& value) const {
    if (type == Types::String) return QuoteString(value);
    if (type != Types::Bool) return value;
    bool parsed = false;
    if (!ParseBool(value, parsed)) {
        throw std::invalid_argument("'" + value + "' is not a boolean (True or False)");
    }
    return parsed ? "true" : "false";
}

// The default as the store call takes it: a bool becomes an int here, so "True" gives 1, whereas
// the field initializer uses `true`.
std::string Variable::GetDefaultValue() const {
    if (type != Types::Bool) return FormatAsType(defaultValue);
    return FormatAsType(defaultValue) == "true" ? "1" : "0";
}

std::string Variable::GetLoadMethod() const {
    const std::string arguments = "(" + GetKey() + ", " + GetDefaultValue() + ")";
    switch (type) {
        case Types::Int:
            return "GetInt" + arguments;
        case Types::Float:
            return "GetFloat" + arguments;
        case Types::Bool:
            // Comparing with 1 turns the stored int back into a bool; a stored 2 loads as false.
            return "GetInt" + arguments + " == 1";
        case Types::String:
            return "GetString" + arguments;
    }
    throw UnknownType(*this);
}

// The value goes through the setter, so loading also raises the change event. With a range of 0 to
// 100, a stored 150 loads as 100. Clamping happens on load alone; the save statement writes the
// field as it is.
std::string Variable::GetLoadStatement() const {
    std::string loaded = std::string(kStoreName) + "." + GetLoadMethod();
    if (HasRange()) {
        const std::string low = minValue.empty() ? "std::numeric_limits<int>::min()" : minValue;
        const std::string high = maxValue.empty() ? "std::numeric_limits<int>::max()" : maxValue;
        loaded = "std::clamp(" + loaded + ", " + low + ", " + high + ")";
    }
    return std::string(kStatementIndent) + SetterName() + "(" + loaded + ");";
}

std::string Variable::GetSaveMethod() const {
    const std::string key = GetKey();
    switch (type) {
        case Types::Int:
            return "SetInt(" + key + ", " + FieldName() + ")";
        case Types::Float:
            return "SetFloat(" + key + ", " + FieldName() + ")";
        case Types::Bool:
            return "SetInt(" + key + ", " + FieldName() + " ? 1 : 0)";
        case Types::String:
            return "SetString(" + key + ", " + FieldName() + ")";
    }
    throw UnknownType(*this);
}

std::string Variable::GetSaveStatement() const {
    return std::string(kStatementIndent) + kStoreName + "." + GetSaveMethod() + ";";
}

void Variable::ClearInPrefs(engine::PreferencesStore& preferences) const {
    // The store takes the bare name at run time; GetKey() would add the quotes and escapes meant
    // for source text.
    preferences.DeleteKey(name);
}

}  // namespace tools::persistence
