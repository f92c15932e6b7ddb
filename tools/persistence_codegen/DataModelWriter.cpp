#include "tools/persistence_codegen/DataModelWriter.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace tools::persistence {

namespace {

// The fixed frame of the generated header and source. @NAME@ marks where the writer puts the class
// name and the per-variable pieces.
constexpr std::string_view kHeaderFrame = R"(#pragma once

@STRING_INCLUDE@#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/shared/IDataModel.h"

namespace engine {
class PreferencesStore;
class TypeRegistry;
}

namespace game {

// The player's persisted values, each with a change event. Loaded from the preferences store when
// the component is created; written back when the application pauses, resumes or quits and when
// the component is destroyed. Setters change the value in memory only.
class @CLASS@ : public engine::Component, public IDataModel {
  public:
    static void Register(engine::TypeRegistry& types);

    // The store the values live in. Set before creation, the values load on creation; set later,
    // they load at once, so that a save never writes defaults over the player's data.
    void SetPreferences(engine::PreferencesStore& preferences);

@PROPERTIES@    // Writes every value to the store, then flushes the store to disk.
    void Save();
    // Deletes every key of the store (not only these values' keys) and reloads the values, now all
    // defaults, through their setters, so every change event fires. Does not flush.
    void Clear() override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Load();
    void ReadFrom(const engine::PreferencesStore& preferences);
    void WriteTo(engine::PreferencesStore& preferences) const;

    engine::PreferencesStore* store = nullptr;
    bool created = false;
@FIELDS@};

}  // namespace game
)";

constexpr std::string_view kSourceFrame = R"(#include "@HEADER@"

@STD_INCLUDES@#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/PreferencesStore.h"

namespace game {

namespace {

constexpr std::string_view kOwner = "@CLASS@";

}  // namespace

void @CLASS@::Register(engine::TypeRegistry& types) {
    types.Component<@CLASS@>("@CLASS@");
}

void @CLASS@::SetPreferences(engine::PreferencesStore& preferences) {
    store = &preferences;
    if (created) ReadFrom(preferences);
}

@SETTERS@void @CLASS@::Save() {
    if (!store) {
        engine::Log::Warning(kOwner, "no preferences store set: the player data is not saved");
        return;
    }
    WriteTo(*store);
    store->Save();
}

void @CLASS@::Clear() {
    if (!store) {
        engine::Log::Warning(kOwner, "no preferences store set: nothing to clear");
        return;
    }
    store->DeleteAll();
    ReadFrom(*store);
}

void @CLASS@::OnCreate() {
    created = true;
    Load();
}

void @CLASS@::OnDestroy() {
    Save();
}

// Pausing and resuming both save: the flag does not matter.
void @CLASS@::OnApplicationPause(bool /*paused*/) {
    Save();
}

void @CLASS@::OnApplicationQuit() {
    Save();
}

void @CLASS@::Load() {
    if (!store) {
        engine::Log::Warning(kOwner, "no preferences store set: the player data starts from defaults");
        return;
    }
    ReadFrom(*store);
}

// A missing key loads as the default; a bool is true exactly when its stored int is 1.
void @CLASS@::ReadFrom(const engine::PreferencesStore& @STORE_PARAMETER@) {
@LOAD_STATEMENTS@}

// Bools are stored as the ints 1 and 0.
void @CLASS@::WriteTo(engine::PreferencesStore& @STORE_PARAMETER@) const {
@SAVE_STATEMENTS@}

}  // namespace game
)";

// `frame` with every @NAME@ replaced by its text.
std::string Fill(std::string_view frame, const std::vector<std::pair<std::string, std::string>>& pieces) {
    std::string text(frame);
    for (const auto& [name, piece] : pieces) {
        const std::string marker = "@" + name + "@";
        for (auto at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + piece.size())) {
            text.replace(at, marker.size(), piece);
        }
    }
    return text;
}

// How getters and change events hand a value out: strings by reference, the other types by value.
// Setters take every type by value (strings are moved in).
std::string OutType(const Variable& variable) {
    return variable.type == Types::String ? "const std::string&" : variable.CppType();
}

std::string AssignedValue(const Variable& variable) {
    return variable.type == Types::String ? "std::move(value)" : "value";
}

}  // namespace

DataModelWriter::DataModelWriter(const PersistenceDataModel& model, std::string sourceName)
    : model_(model), sourceName_(std::move(sourceName)), className_(model.ClassName()) {}

std::string DataModelWriter::Header() const {
    return Banner() +
           Fill(kHeaderFrame, {
                                  {"STRING_INCLUDE", HasType(Types::String) ? "#include <string>\n" : ""},
                                  {"CLASS", className_},
                                  {"PROPERTIES", PropertyDeclarations()},
                                  {"FIELDS", FieldDeclarations()},
                              });
}

std::string DataModelWriter::Source() const {
    // A routine without statements leaves its parameter unnamed, or it would be unused.
    const std::string parameter = model_.variables.empty() ? std::string("/*") + Variable::kStoreName + "*/"
                                                           : std::string(Variable::kStoreName);
    return Banner() + Fill(kSourceFrame, {
                                             {"HEADER", model_.OutputPath(".h")},
                                             {"STD_INCLUDES", StandardIncludes()},
                                             {"CLASS", className_},
                                             {"SETTERS", SetterDefinitions()},
                                             {"STORE_PARAMETER", parameter},
                                             {"LOAD_STATEMENTS", Statements(&Variable::GetLoadStatement)},
                                             {"SAVE_STATEMENTS", Statements(&Variable::GetSaveStatement)},
                                         });
}

std::string DataModelWriter::Banner() const {
    return "// Generated by persistence_codegen from " + sourceName_ +
           ". Do not edit by hand:\n"
           "// change the variables there and rebuild.\n";
}

std::string DataModelWriter::PropertyDeclarations() const {
    std::string text;
    for (const Variable& v : model_.variables) {
        text += "    " + OutType(v) + " " + v.name + "() const { return " + v.FieldName() + "; }\n";
        text += "    void " + v.SetterName() + "(" + v.CppType() + " value);\n";
        text += "    " + v.CppType() + " " + v.DefaultValueName() + "() const { return " +
                v.FormatAsType(v.defaultValue) + "; }\n";
        text += "    engine::Event<" + OutType(v) + "> " + v.EventName() + ";\n\n";
    }
    return text;
}

std::string DataModelWriter::FieldDeclarations() const {
    std::string text;
    for (const Variable& v : model_.variables) {
        text += "    " + v.CppType() + " " + v.FieldName() + " = " + v.FormatAsType(v.defaultValue) + ";\n";
    }
    return text;
}

std::string DataModelWriter::SetterDefinitions() const {
    std::string text;
    for (const Variable& v : model_.variables) {
        text += "void " + className_ + "::" + v.SetterName() + "(" + v.CppType() + " value) {\n";
        text += "    " + v.FieldName() + " = " + AssignedValue(v) + ";\n";
        text += "    " + v.EventName() + "(" + v.FieldName() + ");\n";
        text += "}\n\n";
    }
    return text;
}

std::string DataModelWriter::Statements(std::string (Variable::*statement)() const) const {
    std::string text;
    for (const Variable& v : model_.variables) text += (v.*statement)() + "\n";
    return text;
}

// Ranged ints clamp on load (<algorithm>, <limits>); strings are moved into their fields (<utility>).
std::string DataModelWriter::StandardIncludes() const {
    const bool ranged = std::any_of(model_.variables.begin(), model_.variables.end(),
                                    [](const Variable& v) { return v.HasRange(); });
    std::string text;
    if (ranged) text += "#include <algorithm>\n#include <limits>\n";
    if (HasType(Types::String)) text += "#include <utility>\n";
    return text.empty() ? text : text + "\n";
}

bool DataModelWriter::HasType(Types type) const {
    return std::any_of(model_.variables.begin(), model_.variables.end(),
                       [type](const Variable& v) { return v.type == type; });
}

}  // namespace tools::persistence
