// The game-over panel tells what the match was, and the best wave since the game started.

#include "ui/Panel_GameOver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameFixture.h"
#include "ui/Hud.h"

namespace skerry {
namespace {

TEST(GameOverFigures, ClocksAndGroupedNumbers) {
    EXPECT_EQ(Panel_GameOver::Clock(0.0), "0:00");
    // The fraction of a second is dropped, not rounded: 65.9 is one minute and 5.9 seconds and
    // reads 1:05.
    EXPECT_EQ(Panel_GameOver::Clock(65.9), "1:05");
    // 3723 = 3600 + 2 * 60 + 3. From an hour on, the minutes are padded to two digits like the
    // seconds.
    EXPECT_EQ(Panel_GameOver::Clock(3723.0), "1:02:03");
    EXPECT_EQ(Panel_GameOver::Clock(-4.0), "0:00");
    EXPECT_EQ(Panel_GameOver::Grouped(0), "0");
    EXPECT_EQ(Panel_GameOver::Grouped(999), "999");
    EXPECT_EQ(Panel_GameOver::Grouped(1000), "1,000");
    EXPECT_EQ(Panel_GameOver::Grouped(1234567), "1,234,567");
    EXPECT_EQ(Panel_GameOver::Grouped(-45678), "-45,678");
}

class GameOverPanelTest : public testing::GameFixture {
protected:
    Panel_GameOver& panel() { return *hud().Panel_GameOver; }
    std::vector<std::string> Lines(const engine::Ref<engine::TextLabel>& label) {
        std::vector<std::string> lines;
        std::string text = label->text();
        // The bound is <= so that an empty text, or the end of a text after its last newline,
        // still counts as a line. The min turns "no newline found" into the end of the text, and
        // the step past it then ends the loop.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    // Plays waves with the free tower until `wave`, then the home falls.
    void LoseAt(int wave) {
        Frames(150);
        while (hub().GetWave() < wave) {
            // An ASSERT in a helper leaves only the helper; the test that called it goes on.
            ASSERT_TRUE(Do(command::StartWave{}).accepted());
            PlayUntilIdle(*sim, 300.0);
        }
        Do(command::SetHp{0.0f});
        // The panel is looked for one frame after the hit points reach zero.
        Frames(1);
        ASSERT_TRUE(panel().gameObject().activeInHierarchy());
    }
};

TEST_F(GameOverPanelTest, ThePanelShowsTheMatchsRecordAndTheBestWaveOfTheRun) {
    LoseAt(3);
    const GameManager::Record record = hub().MatchRecord();
    const std::vector<std::string> values = Lines(panel().Text_Values);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0], "3");
    EXPECT_EQ(values[1], "3");
    EXPECT_EQ(values[2], Panel_GameOver::Clock(record.timePlayed));
    EXPECT_EQ(values[3], std::to_string(record.killed));
    EXPECT_EQ(values[4], Panel_GameOver::Grouped(record.coinEarned));
    EXPECT_EQ(Lines(panel().Text_TowerKinds), (std::vector<std::string>{"Tower", "Arrow Tower"}));
    EXPECT_EQ(Lines(panel().Text_TowerKills)[1], std::to_string(record.towers.at(0).kills));
    // Without a kill the counts above could agree as mere zeros.
    EXPECT_GT(record.killed, 0);

    // A shorter match next: the best stays the run's best.
    sim->Start();
    LoseAt(2);
    EXPECT_EQ(Lines(panel().Text_Values)[0], "2");
    EXPECT_EQ(Lines(panel().Text_Values)[1], "3");
}

}  // namespace
}  // namespace skerry
