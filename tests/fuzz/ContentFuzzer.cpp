// Feeds arbitrary bytes to the content loader as any one content file of the game. The first byte
// picks the file (by its place in the sorted list of content files), the rest is its new text; the
// file is loaded the way --validate loads it, with everything it references read from a scratch copy
// of content/. Whatever the text, loading must end in errors or success, never in a crash.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const char* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

struct Harness {
    fs::path root;
    std::vector<std::string> files;  // content paths without ".json", sorted
    std::unique_ptr<engine::Runtime> runtime;

    Harness() {
        engine::Log::SetEnabled(false);
        root = fs::temp_directory_path() / ("fistfall-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(engine::ContentLibrary::DefaultRoot(), root, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
        }
        std::sort(files.begin(), files.end());
        runtime = std::make_unique<engine::Runtime>();
        runtime->Content().SetRoot(root);
        app::RegisterAllTypes(runtime->Types(), runtime->Content());
        engine::ContentErrors errors;
        engine::PhysicsSettings::Load(runtime->Content(), errors);
    }
    ~Harness() {
        runtime.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Harness& h = TheHarness();
    const std::string& relative = h.files[data[0] % h.files.size()];
    const fs::path file = h.root / (relative + ".json");
    const std::string original = ReadAll(file);
    WriteAll(file, reinterpret_cast<const char*>(data + 1), size - 1);

    engine::ContentLibrary& content = h.runtime->Content();
    content.ClearCache();
    engine::ContentErrors errors;
    if (relative == "build") {
        h.runtime->Scenes().LoadBuildList(errors);
    } else {
        content.ValidateFile(relative, errors);
    }
    // Every problem must be printable as the one line per error that --validate shows.
    for (const auto& error : errors) (void)error.ToString();

    WriteAll(file, original.data(), original.size());
    return 0;
}
