/*
 * Kills a process in the middle of saving preferences, 200 times over, and checks that the file
 * left behind is complete. The parent forks a writer that saves two known value sets in turn,
 * waits for its first save, kills it after a short random delay and compares the file with both
 * sets. All rounds share one directory, so a writer starts from whatever the previous kill left
 * there.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/services/LogCapture.h"
#include "engine/services/TestDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TestDirectory;
using Json = nlohmann::json;

// Two complete sets of preferences that differ in every key and in size, so a file holding part
// of one and part of the other, or a cut-off one, cannot pass for either.
void ApplyValueSet(PreferencesStore& store, int set) {
    // Int0 is 0 in set 0 and 1000 in set 1. The strings are 300 characters long in one and 500 in
    // the other.
    for (int i = 0; i < 8; ++i) store.SetInt("Int" + std::to_string(i), set * 1000 + i);
    for (int i = 0; i < 6; ++i)
        store.SetFloat("Float" + std::to_string(i), static_cast<float>(set) + 0.125f * i);
    for (int i = 0; i < 6; ++i) {
        store.SetString("String" + std::to_string(i),
                        std::string(300 + 200 * set, static_cast<char>('a' + set + i)));
    }
}

// Lets the store itself write the set in a separate directory, so the comparison does not depend
// on how the store lays out its file.
Json ExpectedFile(int set) {
    TestDirectory dir;
    PreferencesStore store(dir.Path());
    ApplyValueSet(store, set);
    EXPECT_TRUE(store.Save());
    return Json::parse(TestDirectory::ReadText(store.FilePath()));
}

// The child: saves the two sets in turn, forever, until it is killed. It tells the parent once its
// first save is done, so every kill lands inside the save loop rather than during start-up.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int readyFd) {
    Log::SetEnabled(false);
    try {
        PreferencesStore store(dir);
        for (int round = 1;; ++round) {
            // Round 1 writes set 1 and round 2 set 0, so each save replaces the file with
            // different content.
            ApplyValueSet(store, round % 2);
            // _exit skips the exit handlers the child inherited from the test process. The codes
            // 2, 3 and 4 tell a failed save, a failed signal and an exception apart.
            if (!store.Save()) _exit(2);
            if (round == 1) {
                const char ready = 'r';
                if (::write(readyFd, &ready, 1) != 1) _exit(3);
                ::close(readyFd);
            }
        }
    } catch (...) {
        // An exception must not unwind further, or the child would go on running the parent's test
        // code.
        _exit(4);
    }
}

TEST(PreferencesStoreCrashTest, KillDuringSavesLeavesExactlyTheOldOrTheNewFile) {
    TestDirectory dir;
    LogCapture log;
    const Json expected[2] = {ExpectedFile(0), ExpectedFile(1)};
    {
        PreferencesStore store(dir.Path());
        ApplyValueSet(store, 0);
        ASSERT_TRUE(store.Save());
    }

    // The fixed seed repeats the same delays on every run, though scheduling still shifts the
    // exact moment of the kill.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(200, 3000);
    int found[2] = {0, 0};
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            ::close(ready[0]);
            // Does not return, so the child never reaches the parent's steps below.
            RunWriter(dir.Path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so this read returns 0 if the writer dies
        // early, where it would otherwise block forever.
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // The child is reaped before its result is judged, so a failed check leaves no writer
        // running in the directory.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_EQ(got, 1) << "the writer failed before its first save, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        const std::string text = TestDirectory::ReadText(dir / PreferencesStore::kFileName);
        Json file;
        ASSERT_NO_THROW(file = Json::parse(text)) << "torn file:\n" << text;
        // Old and new stand for set 0 and set 1 here; after two or more rounds either one can be
        // the latest save.
        const bool isOld = file == expected[0];
        const bool isNew = file == expected[1];
        ASSERT_TRUE(isOld || isNew) << "the file holds neither complete set:\n" << text;
        ++found[isNew ? 1 : 0];

        // A kill may leave the temporary file behind. Any other name, such as that of a file set
        // aside as corrupt, is an error.
        for (const std::string& name : dir.Entries()) {
            EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.tmp") << "unexpected file " << name;
        }
        PreferencesStore check(dir.Path());
        // A new store must load the same set that the parsed file holds. The default of -1 would
        // reveal a missing key.
        EXPECT_EQ(check.GetInt("Int0", -1), isNew ? 1000 : 0);
        ASSERT_THAT(log.Warnings(), ::testing::IsEmpty());
    }
    // Reports how the kills were spread over the two sets; the two numbers add up to 200.
    RecordProperty("kills_leaving_set_0", found[0]);
    RecordProperty("kills_leaving_set_1", found[1]);
}

}  // namespace
}  // namespace engine
