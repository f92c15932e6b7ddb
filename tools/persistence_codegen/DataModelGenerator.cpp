/*
 * Turns one JSON model file into a generated header and source on disk. Generate() drives the run:
 * Load() reads and validates the model, a DataModelWriter renders both texts in memory, and
 * WriteIfChanged() stores them. Failures are appended to the caller's error list and signalled by
 * an empty or false result.
 */
#include "tools/persistence_codegen/DataModelGenerator.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"
#include "tools/persistence_codegen/DataModelWriter.h"
#include "tools/persistence_codegen/PersistenceTypes.h"

namespace tools::persistence {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    // Binary mode keeps line endings untranslated, so the comparison in WriteIfChanged() is byte
    // for byte.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

DataModelGenerator::DataModelGenerator(fs::path contentRoot, std::string modelPath)
    : contentRoot_(std::move(contentRoot)), modelPath_(std::move(modelPath)) {}

std::string DataModelGenerator::SourceName() const {
    fs::path root = contentRoot_.lexically_normal();
    // A root given as "content/" has an empty last part after normalizing; its parent path is
    // "content", which supplies the folder name.
    if (!root.has_filename()) root = root.parent_path();
    return (root.filename() / (modelPath_ + ".json")).generic_string();
}

std::optional<PersistenceDataModel> DataModelGenerator::Load(engine::ContentErrors& errors) const {
    engine::TypeRegistry types;
    RegisterPersistenceTypes(types);
    engine::ContentLibrary content(types, contentRoot_);
    PersistenceDataModel model;
    if (!content.LoadRecord(modelPath_, model, errors)) return std::nullopt;
    const engine::ContentErrors problems = model.Validate(modelPath_);
    if (!problems.empty()) {
        errors.insert(errors.end(), problems.begin(), problems.end());
        return std::nullopt;
    }
    return model;
}

bool DataModelGenerator::Generate(const fs::path& outputRoot, engine::ContentErrors& errors) const {
    const auto model = Load(errors);
    if (!model) return false;
    // The writer keeps a reference to the model, so `model` must outlive it. If the header fails,
    // the && below skips the source.
    const DataModelWriter writer(*model, SourceName());
    return WriteIfChanged(outputRoot / model->OutputPath(".h"), writer.Header(), errors) &&
           WriteIfChanged(outputRoot / model->OutputPath(".cpp"), writer.Source(), errors);
}

bool DataModelGenerator::WriteIfChanged(const fs::path& file, const std::string& text,
                                        engine::ContentErrors& errors) const {
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && ReadText(file) == text) return true;
    // The result is ignored because it is also false for a folder that already exists; `ec` alone
    // tells a failure.
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        errors.push_back({file.string(), "", 0, "cannot create the folder: " + ec.message()});
        return false;
    }
    // Written aside and renamed, so an interrupted run never leaves half a source file behind.
    const fs::path temporary = fs::path(file) += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail to reach the disk only at the flush, and a failed open shows up
        // here too. The enclosing block closes the stream before the rename.
        if (!out.flush()) {
            errors.push_back({temporary.string(), "", 0, "cannot write the generated source"});
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is taken before remove() overwrites `ec`.
        errors.push_back({file.string(), "", 0, "cannot replace the generated source: " + ec.message()});
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace tools::persistence
