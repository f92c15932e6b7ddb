#pragma once

#include <string>
#include <vector>

#include "engine/scene/ContentError.h"
#include "tools/persistence_codegen/Variable.h"

namespace tools::persistence {

// The authored list of persisted variables (content/persistence/*.json) and where the generated class
// goes. The generated class is named after the last part of `outputFilePath` and is written as
// `<outputFilePath>.h` and `<outputFilePath>.cpp` under the generator's output folder.
struct PersistenceDataModel {
    std::string outputFilePath = "game/shared/DataModel";
    std::vector<Variable> variables;

    // `outputFilePath` + `extension` (".h" or ".cpp"), relative to the output folder.
    std::string OutputPath(const std::string& extension) const { return outputFilePath + extension; }
    // The generated class: the file name part of `outputFilePath`.
    std::string ClassName() const;

    // Everything that would make the generated source wrong or not compile: a bad output path, a name
    // that is not an upper camel case identifier, a default that is no value of its type, a name whose
    // generated members collide with another variable's or with the class frame. Each error names `file`
    // and the JSON path of the offending value.
    engine::ContentErrors Validate(const std::string& file) const;

  private:
    std::string OutputPathProblem() const;
};

}  // namespace tools::persistence
