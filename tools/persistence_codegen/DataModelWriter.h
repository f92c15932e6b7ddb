#pragma once

#include <string>

#include "tools/persistence_codegen/PersistenceDataModel.h"

namespace tools::persistence {

// The fixed frame of a generated data model class around the per-variable pieces of `Variable`: a
// component in namespace game implementing IDataModel, with per variable a private field, a property
// whose setter raises the change event, a default-value property, one load and one save statement;
// loading on creation, saving on application pause, resume and quit and on destruction.
// The model must have passed Validate().
class DataModelWriter {
  public:
    // `sourceName` is the model file as the generated header comment names it
    // ("content/persistence/DataModel.json").
    DataModelWriter(const PersistenceDataModel& model, std::string sourceName);

    std::string Header() const;
    std::string Source() const;

  private:
    std::string Banner() const;
    std::string PropertyDeclarations() const;
    std::string FieldDeclarations() const;
    std::string SetterDefinitions() const;
    // One line per variable, in list order: its load or its save statement.
    std::string Statements(std::string (Variable::*statement)() const) const;
    std::string StandardIncludes() const;
    bool HasType(Types type) const;

    const PersistenceDataModel& model_;
    std::string sourceName_;
    std::string className_;
};

}  // namespace tools::persistence
