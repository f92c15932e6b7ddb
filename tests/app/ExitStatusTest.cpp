// The real program on bad input: each case prepares a data folder (and a broken copy of the content
// where it needs one), runs fistfall, and checks the exit status and the one line that says why.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ContentLibrary.h"
#include "engine/services/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct GameRun {
    int status = -1;
    std::string output;
};

// A scratch folder per case: "data" for the player's files, "content" for a broken copy.
class Workspace {
  public:
    explicit Workspace(const std::string& name)
        : root_(fs::path(testing::TempDir()) / ("exit-status-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(root_);
        fs::create_directories(Data());
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    fs::path Data() const { return root_ / "data"; }
    fs::path Content() const { return root_ / "content"; }
    bool HasContent() const { return fs::exists(Content()); }

    // Copies the shipped content and replaces one file of the copy.
    void BreakContent(const std::string& relative, const std::string& text) {
        if (!HasContent())
            fs::copy(engine::ContentLibrary::DefaultRoot(), Content(), fs::copy_options::recursive);
        Write(Content() / relative, text);
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    bool HasFileStartingWith(const std::string& prefix) const {
        for (const auto& entry : fs::directory_iterator(Data())) {
            if (entry.path().filename().string().starts_with(prefix)) return true;
        }
        return false;
    }

  private:
    fs::path root_;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

GameRun RunGame(const Workspace& w, const std::string& args) {
    std::string command;
    if (w.HasContent()) command += "FISTFALL_CONTENT=" + Quoted(w.Content().string()) + " ";
    command += Quoted(FISTFALL_BINARY) + " " + args + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return run;
}

struct BadInputCase {
    const char* name;
    std::function<void(Workspace&)> prepare;
    // Flags after the data folder; "DATA" in them is replaced by it.
    std::string args;
    int status;
    std::string line;  // part of one line of the output: the reason with the place it names
    std::function<void(const Workspace&)> check;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramOnBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(ProgramOnBadInput, EndsWithItsStatusAndSaysWhyOnOneLine) {
    const BadInputCase& c = GetParam();
    Workspace w(c.name);
    c.prepare(w);
    std::string args = c.args;
    if (const auto at = args.find("DATA"); at != std::string::npos)
        args.replace(at, 4, Quoted(w.Data().string()));

    const GameRun run = RunGame(w, args);

    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.line)) << run.output;
    if (c.check) c.check(w);
}

void Nothing(Workspace&) {}

void Save(Workspace& w, const std::string& text) {
    Workspace::Write(w.Data() / engine::PreferencesStore::kFileName, text);
}

void SetAside(const Workspace& w) {
    EXPECT_TRUE(w.HasFileStartingWith("prefs.json.corrupt-"))
        << "the player's file is kept beside the new one";
}

const std::string kRun = "--headless --frames 60 --data-dir DATA";

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOnBadInput,
    testing::Values(
        // Saves: moved aside with a warning printed even without --log, and the game plays on.
        BadInputCase{"SaveWithNumberBeyondDouble",
                     [](Workspace& w) { Save(w, R"({"Currency":{"float":1e400}})"); }, kRun, 0,
                     "number overflow parsing '1e400'); moved it aside to", SetAside},
        BadInputCase{"SaveNestedTooDeep",
                     [](Workspace& w) { Save(w, std::string(100000, '[') + std::string(100000, ']')); }, kRun,
                     0, "[PreferencesStore] warning: ", SetAside},
        BadInputCase{"SaveWithNegativeLevelIndex",
                     [](Workspace& w) { Save(w, R"({"Level Index":{"int":-1}})"); }, kRun, 0, "",
                     [](const Workspace& w) {
                         EXPECT_EQ(engine::PreferencesStore(w.Data()).GetInt("Level Index", -7), 0)
                             << "the repaired index is saved, so the next start is not stuck";
                     }},
        BadInputCase{"DataFolderThatCannotBeCreated", Nothing,
                     "--headless --frames 30 --data-dir /proc/fistfall-data", 0,
                     "[PreferencesStore] warning: cannot create data directory /proc/fistfall-data", nullptr},
        // Content: exit 1 with the file and the JSON path, whether met at start-up or in a level.
        BadInputCase{"SettingsWithNumberBeyondDouble",
                     [](Workspace& w) { w.BreakContent("settings/Settings.json", "{\n\"worlds\": 1e400}"); },
                     kRun, 1, "settings/Settings:2: /worlds: malformed JSON: number overflow parsing '1e400'",
                     nullptr},
        BadInputCase{"WorldMaterialWithUnknownShader",
                     [](Workspace& w) {
                         w.BreakContent("materials/world/Accent.json",
                                        R"({"shader": "Nope", "name": "World Accent"})");
                     },
                     kRun, 1, "materials/world/Accent: /shader: ", nullptr},
        BadInputCase{"LevelPrefabWithNullAnimator",
                     [](Workspace& w) { w.BreakContent("animations/FinishGate.json", "null"); },
                     "--headless --level 1 --frames 120 --data-dir DATA", 1,
                     "animations/FinishGate: ", nullptr},
        // Flags: exit 2 with the flag named.
        BadInputCase{"EmptyDataDir", Nothing, "--headless --frames 5 --data-dir ''", 2,
                     "fistfall: --data-dir needs a folder, got ''", nullptr},
        BadInputCase{"DataDirThatIsAFile", [](Workspace& w) { Workspace::Write(w.Data() / "file", "x"); },
                     "--headless --frames 5 --data-dir DATA/file", 2, "exists and is not a folder", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOnBadInput, ScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "a screenshot needs a display";
    Workspace w("Screenshot");
    const GameRun run = RunGame(w, "--headless --frames 3 --data-dir " + Quoted(w.Data().string()) +
                                       " --screenshot /nonexistent-folder/shot.png");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("fistfall: could not write /nonexistent-folder/shot.png"))
        << run.output;
}

}  // namespace
