// The wave to come on the screen: a label over each square where enemies wait, and the total on
// the start-wave button, both from the enemies placed, and gone while the wave walks.

#include "ui/WaveForecast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

TEST(WaveForecastText, KindsNameTwoAndCountTheRest) {
    struct Case {
        std::vector<std::string> names;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{"Crab"}, "Crab"},
        {{"Crab", "Eel"}, "Crab, Eel"},
        {{"Crab", "Eel", "Urchin"}, "Crab, Eel +1 more"},
        {{"A", "B", "C", "D", "E"}, "A, B +3 more"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaveForecast::KindsText(c.names), c.text);
    }
}

class WaveForecastTest : public testing::GameFixture {
protected:
    WaveForecast& forecast() { return testing::Find<WaveForecast>(runtime()); }
    int Total() {
        int total = 0;
        for (const GameManager::OutletWave& at : hub().NextWave()) {
            total += at.count;
        }
        return total;
    }
};

TEST_F(WaveForecastTest, TheLabelsAndTheBadgeTellTheWaitingWaveUntilItWalks) {
    Frames(150);
    Do(command::SetWave{10});
    hub().EnemyManager->GenerateAllWaitEnemy(10);
    Do(command::SetCoin{100000});
    ASSERT_TRUE(sim->Explore(0).accepted());
    Frames(2);
    const int total = Total();
    ASSERT_GT(total, 1);
    ASSERT_TRUE(forecast().Badge_Total->activeSelf());
    EXPECT_EQ(forecast().Text_Total->text(), std::to_string(total));
    int labelled = 0;
    for (const OutletForecast* label : forecast().Labels()) {
        const std::string count = label->Text_Count->text();
        labelled += std::stoi(count);
        EXPECT_NE(count.find("enem"), std::string::npos) << count;
        EXPECT_FALSE(label->Text_Kinds->text().empty());
    }
    EXPECT_EQ(labelled, total) << "every waiting enemy is in one label";

    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
    Frames(1);
    EXPECT_TRUE(forecast().Labels().empty()) << "a cell framed close: the labels wait";
    EXPECT_TRUE(forecast().Badge_Total->activeSelf());
    ASSERT_TRUE(Do(command::TapCell{}).accepted());
    Frames(1);
    EXPECT_FALSE(forecast().Labels().empty());

    ASSERT_TRUE(Do(command::StartWave{}).accepted());
    Frames(1);
    EXPECT_FALSE(forecast().Badge_Total->activeSelf());
    EXPECT_TRUE(forecast().Labels().empty());
}

}  // namespace
}  // namespace skerry
