// The player's own taps through the simulator: draw, take, choose, select and build, remove.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

class SimulatorPlayerTest : public SimCliTest {};

TEST_F(SimulatorPlayerTest, DrawTakeChooseTapAndBuildThenRemove) {
    // Seed 1's home: (5, 4) is empty ground beside the road.
    const CliResult result = RunScript(
        "run 3\nset coin 60\ndraw\ndump -\ntake 0\nselect-card 0\ntap-cell 0 0 5 4\ndump -\n"
        "use-card\ndump -\ntap-cell 0 0 5 4\ndestroy-selected\ndump -\ntake 0\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 4u);
    // The draw took 50 of the 60 coins set just before it.
    EXPECT_EQ(dumps[0]["coin"], 10);
    EXPECT_EQ(dumps[0]["offer"].size(), 1u) << "wave 1: one tower card";
    EXPECT_TRUE(dumps[0]["panels"]["Panel_ChooseOne"].get<bool>());
    EXPECT_EQ(dumps[0]["camera"], Json::parse(R"({"active": "Vcam_TOP_Preview_1", "fov": 20})"))
        << "the home island framed as it rose";

    EXPECT_EQ(dumps[1]["hand"].size(), 2u);
    EXPECT_EQ(dumps[1]["selected"], Json::parse(R"({"island": [0, 0], "cell": [5, 4]})"));
    EXPECT_TRUE(dumps[1]["offer"].empty());
    EXPECT_EQ(dumps[1]["camera"], Json::parse(R"({"active": "Vcam_TOP_Preview_1", "fov": 27.75})"))
        << "a tower of range 3 framed from above";

    // The home island already has a tower, so the new one is the second entry. The hand went from
    // 1 card to 2 with the take, and back to 1 when the card was used up; building also clears the
    // selection.
    EXPECT_EQ(dumps[2]["towers"].size(), 2u) << "built from the hand";
    EXPECT_EQ(dumps[2]["towers"][1]["cell"], Json::parse("[5, 4]"));
    EXPECT_EQ(dumps[2]["hand"].size(), 1u);
    EXPECT_TRUE(dumps[2]["selected"].is_null());

    // Removing undoes the build in towers and hand, but the cell stays selected.
    EXPECT_EQ(dumps[3]["towers"].size(), 1u) << "removed";
    EXPECT_EQ(dumps[3]["hand"].size(), 2u) << "its card is back";
    EXPECT_EQ(dumps[3]["selected"], Json::parse(R"({"island": [0, 0], "cell": [5, 4]})"));
    EXPECT_TRUE(dumps[3]["panels"]["Panel_Handcard"].get<bool>());
    EXPECT_FALSE(dumps[3]["panels"]["Panel_TowerInfo"].get<bool>());

    EXPECT_THAT(result.err, HasSubstr("script.txt:14: take refused (nothing-offered): No cards "
                                      "are offered."));
    EXPECT_EQ(dumps[3]["tips"], Json::array()) << "no refusal before the last dump";
}

TEST_F(SimulatorPlayerTest, RefusedCommandsSayWhyAndCommandsNamingNothingAreScriptErrors) {
    // Refused by the rules: told on standard error, and the script goes on.
    const CliResult result =
        RunScript("run 3\nuse-card\ndestroy-selected\ntake 0\ndump -\nselect-card 5\n");
    EXPECT_EQ(result.code, 1) << "the last line names a card the hand does not hold";
    EXPECT_THAT(
        result.err,
        HasSubstr("script.txt:2: use-card refused (no-card-selected): Choose a card first."));
    EXPECT_THAT(result.err, HasSubstr("script.txt:3: destroy-selected refused (no-tower-selected): "
                                      "Choose a tower first."));
    EXPECT_THAT(result.err,
                HasSubstr("script.txt:4: take refused (nothing-offered): No cards are offered."));
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["tips"], Json::parse(R"(["Choose a card first.", "Choose a tower first.",
                                             "No cards are offered."])"))
        << "the screen tells the player the same";
    // Cards are numbered from 0, so with one card in the hand only "select-card 0" would name one.
    // Naming a card that does not exist counts as a script error and not as a refused move.
    EXPECT_THAT(result.err, HasSubstr("script.txt:6: select-card: no card 5 in the hand (it holds "
                                      "1)"));
}

}  // namespace
}  // namespace skerry::testing
