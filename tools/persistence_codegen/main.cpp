// persistence_codegen: writes the data model's C++ source from its authored variable list.
//
//     persistence_codegen CONTENT_ROOT MODEL OUTPUT_ROOT
//
// MODEL is a content path ("persistence/DataModel"); the class goes to OUTPUT_ROOT/<outputFilePath>.h
// and .cpp. Problems are printed one a line, naming the file and where in it; the exit code is then 1.
#include <cstdio>
#include <string>

#include "tools/persistence_codegen/DataModelGenerator.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONTENT_ROOT MODEL OUTPUT_ROOT\n",
                     argc > 0 ? argv[0] : "persistence_codegen");
        return 2;
    }
    const tools::persistence::DataModelGenerator generator(argv[1], argv[2]);
    engine::ContentErrors errors;
    if (generator.Generate(argv[3], errors)) return 0;
    for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    std::fprintf(stderr, "persistence_codegen: %s not generated\n", generator.SourceName().c_str());
    return 1;
}
