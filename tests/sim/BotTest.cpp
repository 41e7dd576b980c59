// The simulator's bots play through the player's commands alone, the same way for a seed, and
// their matches are journals that replay; the ways they play keep the shape of the game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

#include "sim/Bot.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

struct Played {
    int wave = 0;
    bool lost = false;
    int built = 0;
    int drawn = 0;
    int explored = 0;
    std::string hash;
};

// Reads the bot's line and the hash that ends the output.
Played Read(const CliResult& result) {
    Played played;
    std::smatch found;
    const std::regex line(
        R"(bot \w+: wave (\d+), (lost|stopped); (\d+) built, (\d+) drawn, (\d+) explored)");
    EXPECT_TRUE(std::regex_search(result.out, found, line)) << result.out << result.err;
    if (found.size() == 6) {
        played.wave = std::stoi(found[1]);
        played.lost = found[2] == "lost";
        played.built = std::stoi(found[3]);
        played.drawn = std::stoi(found[4]);
        played.explored = std::stoi(found[5]);
    }
    const std::size_t last = result.out.find_last_not_of("\n");
    const std::size_t start = result.out.find_last_of('\n', last);
    played.hash = result.out.substr(start == std::string::npos ? 0 : start + 1,
                                    last - (start == std::string::npos ? 0 : start + 1) + 1);
    return played;
}

class BotTest : public SimCliTest {
protected:
    Played Play(const std::string& bot, int seed, int waves, const std::string& record = {}) {
        std::vector<std::string> args = {
            "--bot", bot, "--seed", std::to_string(seed), "--bot-waves", std::to_string(waves),
            "--hash"};
        if (!record.empty()) {
            args.insert(args.end(), {"--record", record});
        }
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 0) << result.err;
        return Read(result);
    }
};

// Three seeds to wave 15: the idle bot loses by wave 6 (the free tower alone cannot hold), the
// builder outlives it and clears wave 10; neither explores, and only the builder builds and
// draws. A change to the configuration or the rules that breaks this shape fails here.
TEST_F(BotTest, IdleLosesEarlyAndTheBuilderGetsPastWaveTen) {
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Played idle = Play("idle", seed, 15);
        EXPECT_TRUE(idle.lost);
        EXPECT_LE(idle.wave, 6);
        EXPECT_EQ(idle.built + idle.drawn + idle.explored, 0) << "it only starts the waves";
        const Played builder = Play("builder", seed, 15);
        EXPECT_GT(builder.wave, 10);
        EXPECT_GT(builder.wave, idle.wave);
        EXPECT_GT(builder.built, 1);
        EXPECT_GT(builder.drawn, 0);
        EXPECT_EQ(builder.explored, 0) << "the builder never explores";
    }
}

// Every bot plays a seed the same way twice, and its journal replays to the same state.
TEST_F(BotTest, ABotsMatchIsTheSameForASeedAndItsJournalReplays) {
    for (const std::string& bot : BotNames()) {
        SCOPED_TRACE(bot);
        const std::string journal = Path(bot + ".journal");
        const Played first = Play(bot, 7, 12, journal);
        const Played again = Play(bot, 7, 12);
        EXPECT_EQ(first.hash, again.hash);
        EXPECT_EQ(first.wave, again.wave);
        const CliResult replayed = RunCli({"--replay", journal, "--hash"});
        ASSERT_EQ(replayed.code, 0) << replayed.err;
        EXPECT_THAT(replayed.out, HasSubstr(first.hash));
    }
}

TEST_F(BotTest, TheExplorersExploreAndTheSensibleOneKeepsAReserve) {
    const Played explorer = Play("explorer", 3, 12);
    const Played sensible = Play("sensible", 3, 12);
    EXPECT_GT(explorer.explored, 0);
    EXPECT_GT(sensible.explored, 0);
    EXPECT_GE(explorer.explored, sensible.explored) << "the explorer explores whenever it can";
}

// The report has a line for every wave played, in order, then the end; what it counts adds up.
TEST_F(BotTest, TheReportTellsEveryWaveAndTheEnd) {
    const std::string report = Path("builder.jsonl");
    const CliResult result = RunCli({"--bot", "builder", "--seed", "2", "--bot-waves", "8",
                                     "--bot-report", report, "--dump", Path("end.json")});
    ASSERT_EQ(result.code, 0) << result.err;
    const Json dump = Json::parse(std::ifstream(Path("end.json")));
    std::ifstream in(report);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    ASSERT_EQ(lines.size(), 9u) << "waves 1 to 8 and the end";
    std::int64_t earned = 0;
    std::int64_t spent = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        EXPECT_EQ(lines[i]["wave"], static_cast<int>(i) + 1);
        EXPECT_GT(lines[i]["enemyHealth"].get<double>(), 0.0);
        EXPECT_GT(lines[i]["towers"].size(), 0u) << "the first tower stands from the start";
        earned += lines[i]["coinsEarned"].get<std::int64_t>();
        spent += lines[i]["coinsSpent"].get<std::int64_t>();
    }
    EXPECT_EQ(lines.back()["end"], dump["wave"]);
    EXPECT_EQ(lines.back()["lost"], false);
    EXPECT_EQ(earned, dump["stats"]["coinEarned"].get<std::int64_t>());
    EXPECT_EQ(spent, dump["stats"]["coinSpent"].get<std::int64_t>());
    EXPECT_EQ(RunCli({"--bot-report", report}).code, 2) << "no bot to report on";
}

TEST_F(BotTest, ABotNameOrAWaveCountThatIsNotOneIsAUsageError) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bot", "nobody"}, "--bot needs one of idle, builder, explorer, sensible, not 'nobody'"},
        {{"--bot", "idle", "--bot-waves", "0"}, "--bot-waves needs a whole number from 1"},
        {{"--bot", "idle", "--bot-waves", "ten"}, "--bot-waves needs a whole number from 1"},
        {{"--bot", "idle", "--replay", "x.journal"}, "it takes no --bot"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.code, 2) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace skerry::testing
