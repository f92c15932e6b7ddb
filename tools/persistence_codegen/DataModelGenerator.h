#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/ContentError.h"
#include "tools/persistence_codegen/PersistenceDataModel.h"

namespace tools::persistence {

// Turns an authored variable list into the data model's C++ source: reads and checks the model file,
// then writes `<outputFilePath>.h` and `.cpp` under an output folder.
class DataModelGenerator {
  public:
    // `contentRoot` is the content folder; `modelPath` a content path ("persistence/DataModel").
    DataModelGenerator(std::filesystem::path contentRoot, std::string modelPath);

    // Reads and validates the model. Every problem (unreadable file, malformed JSON, unknown field, wrong
    // value, invalid variable) is added to `errors`, naming the file and where in it.
    std::optional<PersistenceDataModel> Load(engine::ContentErrors& errors) const;

    // Load() then writes both files under `outputRoot`. A file whose text is unchanged is left as it is,
    // so a rerun does not force the game to recompile. False (with `errors`) on any problem.
    bool Generate(const std::filesystem::path& outputRoot, engine::ContentErrors& errors) const;

    // The model file as the generated sources name it: "content/persistence/DataModel.json".
    std::string SourceName() const;

  private:
    bool WriteIfChanged(const std::filesystem::path& file, const std::string& text,
                        engine::ContentErrors& errors) const;

    std::filesystem::path contentRoot_;
    std::string modelPath_;
};

}  // namespace tools::persistence
