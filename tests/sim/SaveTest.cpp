// A saved match goes on where it stood: a script played in two halves around a save ends in the
// hash of one played in one go, a process killed at any moment leaves a save that continues, and
// a save that cannot be continued is refused with its reason and kept aside, byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SafeFile.h"
#include "game/GameManager.h"
#include "game/MatchSave.h"
#include "game/SavedMatch.h"
#include "sim/ContinueMatch.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

// An unreadable or missing file comes back as an empty string, so a lost save shows as a failed
// text match in the test.
std::string Read(const std::filesystem::path& path) {
    std::string error;
    return engine::ReadWholeFile(path, error).value_or("");
}

// Matches the start of the name, since rfind from position 0 can only hit at index 0. The folder
// must exist: directory_iterator throws otherwise.
std::vector<std::filesystem::path> SetAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("match-cannot-continue-", 0) == 0) {
            kept.push_back(entry.path());
        }
    }
    return kept;
}

class SaveTest : public SimCliTest {
protected:
    std::string UserDir() const { return Path("user"); }
    // Works on its own copy of the arguments. Calls share script.txt, so a later call overwrites
    // the script of an earlier one.
    CliResult Sim(std::vector<std::string> args, const std::string& script) const {
        args.insert(args.end(), {"--script", Write("script.txt", script)});
        return RunCli(args);
    }
};

// Ends with the match still at speed 2, so the second half's opening "run 6" agrees with the
// unbroken run only if the speed is carried across the save.
constexpr const char* kFirstHalf = R"(run 2.5
set coin 300
draw
take 0
select-card 0
tap-cell 0 0 5 4
use-card
press-start
run 14.3
pause
run 3
resume
speed 2
run 4
)";
// Joined straight onto kFirstHalf for the unbroken run, so that half must end in a newline, or
// "run 4" and "run 6" would share a line.
constexpr const char* kSecondHalf = R"(run 6
speed 1
press-start
until-idle
set coin 200
explore 0
run 7.7
)";

TEST_F(SaveTest, AScriptPlayedInTwoHalvesAroundASaveEndsInTheHashOfOneGo) {
    const CliResult whole = Sim({"--seed", "4", "--hash"}, std::string(kFirstHalf) + kSecondHalf);
    ASSERT_EQ(whole.code, 0) << whole.err;
    const CliResult first = Sim({"--seed", "4", "--user-dir", UserDir(), "--hash"}, kFirstHalf);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string saved = Read(MatchSave::PathIn(UserDir()));
    EXPECT_THAT(saved, HasSubstr(R"({"mark":0,)")) << "a new match marks frame 0";
    EXPECT_THAT(saved, HasSubstr(R"("wave":2})")) << "the end line tells the wave";
    // No --seed is passed: the match's seed has to come out of the save.
    const CliResult second = Sim({"--user-dir", UserDir(), "--continue", "--hash"}, kSecondHalf);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, whole.out);

    // A third run without --continue starts a new match over the save.
    const CliResult fresh = Sim({"--seed", "9", "--user-dir", UserDir()}, "run 1\n");
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    // Seed 9 can only come from the new run; a 4 here would mean the old save had survived.
    EXPECT_THAT(Read(MatchSave::PathIn(UserDir())), HasSubstr(R"("seed":9)"));
}

TEST_F(SaveTest, NoSaveToContinueIsAnErrorWithTheMenusLine) {
    const CliResult result = Sim({"--user-dir", UserDir(), "--continue"}, "run 1\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_THAT(result.err, HasSubstr(kNoSavedMatch));
    EXPECT_TRUE(result.out.empty());
    // The codes differ: 1 when the folder holds no save, 2 when the command line itself is
    // incomplete.
    EXPECT_EQ(RunCli({"--continue", "--script", Write("s.txt", "run 1\n")}).code, 2)
        << "--continue needs --user-dir";
}

TEST_F(SaveTest, AMatchThatEndsRemovesItsSave) {
    const CliResult over = Sim({"--user-dir", UserDir()}, "run 1\nset hp 0\nrun 1\n");
    ASSERT_EQ(over.code, 0) << over.err;
    EXPECT_FALSE(std::filesystem::exists(MatchSave::PathIn(UserDir())));
}

// A small save of a real match, and what the folder holds after trying to continue `bytes`.
class RefusedSaveTest : public SaveTest {
protected:
    // Plays 1 + 10.5 = 11.5 s of game time. The wrong-type case below searches the text for seed
    // 2, so the two must change together. EXPECT is used because gtest's ASSERT macros need a
    // function returning void.
    std::string SmallSave() {
        const CliResult made =
            Sim({"--seed", "2", "--user-dir", UserDir()}, "run 1\nset coin 60\ndraw\nrun 10.5\n");
        EXPECT_EQ(made.code, 0) << made.err;
        return Read(MatchSave::PathIn(UserDir()));
    }
    // Continues `bytes` as the save: the refusal's message, after checking that the file was
    // kept aside byte for byte and that a new match then starts as ever.
    std::string Refusal(const std::string& bytes) {
        std::filesystem::remove_all(UserDir());
        std::filesystem::create_directories(UserDir());
        // The unnamed stream closes at the end of the statement, so the bytes are written out
        // before the simulator opens the file. Binary mode keeps newlines from being translated.
        std::ofstream(MatchSave::PathIn(UserDir()), std::ios::binary) << bytes;
        const CliResult result = Sim({"--user-dir", UserDir(), "--continue", "--hash"}, "");
        EXPECT_EQ(result.code, 1);
        EXPECT_TRUE(result.out.empty()) << result.out;
        const std::vector<std::filesystem::path> kept = SetAside(UserDir());
        EXPECT_EQ(kept.size(), 1u);
        if (!kept.empty()) {
            EXPECT_EQ(Read(kept[0]), bytes) << "kept aside byte for byte";
        }
        EXPECT_FALSE(std::filesystem::exists(MatchSave::PathIn(UserDir())));
        const CliResult fresh = Sim({"--user-dir", UserDir(), "--hash"}, "run 0.5\n");
        EXPECT_EQ(fresh.code, 0) << fresh.err;
        return result.err;
    }
};

TEST_F(RefusedSaveTest, ACutSaveIsRefusedAtEveryByteItCouldBeCutAt) {
    const std::string save = SmallSave();
    ASSERT_GT(save.size(), 100u);
    const std::filesystem::path folder = Path("cut");
    // Goes from the empty file up to the save lacking just its last byte, calling the reader
    // directly instead of running the simulator for each length.
    for (std::size_t length = 0; length < save.size(); ++length) {
        SCOPED_TRACE("cut at byte " + std::to_string(length) + " of " +
                     std::to_string(save.size()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string cut = save.substr(0, length);
        std::ofstream(MatchSave::PathIn(folder), std::ios::binary) << cut;
        const SavedMatch saved = ReadSavedMatch(folder, ShippedConfigDigest());
        ASSERT_EQ(saved.state, SavedMatch::State::Refused);
        EXPECT_EQ(saved.message, kSaveUnreadable);
        ASSERT_FALSE(saved.keptAs.empty());
        EXPECT_EQ(Read(saved.keptAs), cut);
    }
    // A reader that refused everything would pass the loop above, but not this check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(MatchSave::PathIn(folder), std::ios::binary) << save;
    EXPECT_EQ(ReadSavedMatch(folder, ShippedConfigDigest()).state, SavedMatch::State::Ready)
        << "the whole save reads";
}

TEST_F(RefusedSaveTest, EachKindOfBadSaveSaysWhy) {
    const std::string save = SmallSave();
    struct Case {
        std::string name;
        std::string bytes;
        const char* message;
    };
    std::string flipped = save;
    // A digit of the first mark's hash: the file still reads, but does not replay.
    const std::size_t hash = flipped.find(R"("hash":")") + 8;
    flipped[hash] = flipped[hash] == '0' ? '1' : '0';
    std::string otherVersion = save;
    otherVersion.replace(otherVersion.find(R"("version":1)"), 11, R"("version":7)");
    std::string otherConfig = save;
    // Skips the 10 characters of key, colon and opening quote; the swap below then changes the
    // digest's first character for certain.
    const std::size_t config = otherConfig.find(R"("config":")") + 10;
    otherConfig[config] = otherConfig[config] == 'a' ? 'b' : 'a';
    std::string wrongTypes = save;
    wrongTypes.replace(wrongTypes.find(R"("seed":2)"), 8, R"("seed":"2")");
    // A changed configuration shares its message with a changed version. The last row adds a
    // well-formed mark, which is refused for standing after the end line.
    const std::vector<Case> cases = {
        {"empty", "", kSaveUnreadable},
        {"not a journal", "PK\x03\x04 a zip, not a journal\n", kSaveUnreadable},
        {"a flipped hash", flipped, kSaveDoesNotReplay},
        {"another format version", otherVersion, kSaveOtherVersion},
        {"another configuration", otherConfig, kSaveOtherVersion},
        {"a seed of the wrong type", wrongTypes, kSaveUnreadable},
        {"a line after its end", save + "{\"mark\":1,\"hash\":\"0\"}\n", kSaveUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(Refusal(c.bytes), HasSubstr(c.message));
    }
}

#ifndef __EMSCRIPTEN__
// A match played in a child process that is killed without warning, again and again: its save
// always continues, at a mark no older than 10 s of game time before the kill.
TEST(SaveKillTest, AProcessKilledAtAnyMomentLeavesASaveThatContinues) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skerry-kill-" + std::to_string(::getpid()));
    // A shared mapping lets the parent see what the child stores after the fork. Ordinary memory
    // would be copied, and the parent would wait for ever on its own -1.
    auto* progress = static_cast<std::atomic<std::int64_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<std::int64_t>), PROT_READ | PROT_WRITE,
               MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    std::mt19937 random(20270102);
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::filesystem::path folder = root / std::to_string(kill);
        std::filesystem::create_directories(folder);
        // Must come before the fork. Left at the last child's frame, the wait below would end at
        // once; set later, it could wipe out the new child's first report.
        progress->store(-1);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Simulation sim(ShippedConfig(), 3 + static_cast<std::uint32_t>(kill));
            sim.runtime().log().SetEchoToStderr(false);
            sim.Start();
            const auto save = MatchSave::Begin(sim.hub(), folder, ShippedConfigDigest());
            // Has no exit, so the child does not run on into the parent's checks; the signal ends
            // it.
            for (int step = 0;; ++step) {
                if (step % 40 == 5) {
                    sim.Do(command::SetCoin{step});
                }
                sim.Run(0.1);
                progress->store(sim.runtime().time().logicFrameCount());
            }
        }
        // Somewhere in its first 40 s of game time.
        while (progress->load() < 0) {
            // The first report comes after MatchSave::Begin has returned, so by then the save has
            // been begun.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 900)(random)));
        ::kill(child, SIGKILL);
        // SIGKILL cannot be caught, so no destructor or flush gets to finish the save. Waiting for
        // the child makes its last report final before it is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        // With 900 read here, the child may have got as far as frame 906. Ten seconds are 600
        // frames, so the match continued below must stand at frame 306 or later.
        const std::int64_t killedAt = progress->load();

        SavedMatch saved = ReadSavedMatch(folder, ShippedConfigDigest());
        ASSERT_EQ(saved.state, SavedMatch::State::Ready) << saved.detail;
        Simulation again(ShippedConfig(), saved.journal->header.seed);
        again.runtime().log().SetEchoToStderr(false);
        again.Start();
        ASSERT_TRUE(ContinueSavedMatch(again, folder, saved)) << saved.detail;
        // The frame reported last may lag the kill by one step of 6 frames.
        EXPECT_GE(again.runtime().time().logicFrameCount(), killedAt + 6 - 600);
        EXPECT_TRUE(SetAside(folder).empty());
    }
    ::munmap(progress, sizeof(std::atomic<std::int64_t>));
    std::filesystem::remove_all(root);
}
#endif

}  // namespace
}  // namespace skerry::testing
