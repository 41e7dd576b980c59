// Each command's refusals: the check and the apply give the same code and the player's message,
// and a refused command leaves the rules' state exactly as it was. The hash covers the rules'
// state only: the screen can change without it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/widgets/TextLabel.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "game/StateDump.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "ui/Hud.h"
#include "ui/Panel_Tips.h"

namespace skerry {
namespace {

using testing::ShippedConfig;

// The first two numbers name the island and the last two the cell in it, the way the refusal
// messages print them: {0, 0, 7, 0} is answered with "the island at 0,0 has no cell 7,0".
constexpr CellAddress kGround{0, 0, 5, 4};  // empty ground beside seed 1's home road

// A started match of seed 1, the home risen.
std::unique_ptr<Simulation> NewMatch() {
    // The seed is fixed because the cases count on what this match holds: free ground at kGround,
    // one card in the hand, one outlet.
    auto sim = std::make_unique<Simulation>(ShippedConfig(), 1);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    sim->Run(3.0);
    return sim;
}

// ASSERT_TRUE returns from this helper only. A refused setup command marks the test as failed, but
// the caller still runs on, so the failures that follow it may be mere consequences.
void Accept(Simulation& sim, Command command) {
    const CommandResult result = sim.Do(std::move(command));
    ASSERT_TRUE(result.accepted()) << result.message;
}

// The phase is looked at before each frame, so a match already in `phase` plays none, and the loop
// stops in the first frame that shows it. Short phases are therefore not skipped. The bound is 60
// * 120 = 7200 frames, after which the assertion fails instead of the loop running forever.
void PlayUntil(Simulation& sim, MatchPhase phase) {
    for (int frame = 0; frame < 60 * 120 && sim.hub().state().phase != phase; ++frame) {
        sim.PlayLogicFrames(1);
    }
    ASSERT_EQ(sim.hub().state().phase, phase) << "reached within two minutes";
}

TEST(CommandsTest, EachRefusalGivesThePlayersMessageAndChangesNothing) {
    using Setup = std::function<void(Simulation&)>;
    const Setup fresh = [](Simulation&) {};
    // Sets the purse outright, so that the refusal does not rest on what a match starts with.
    const Setup broke = [](Simulation& sim) { Accept(sim, command::SetCoin{0}); };
    const Setup cardChosen = [](Simulation& sim) { Accept(sim, command::SelectCard{0}); };
    // Both steps are needed: the build puts a tower on the cell, and the tap on that cell selects
    // it. The case that builds on an occupied cell needs the first step alone, but shares this
    // setup.
    const Setup towerChosen = [](Simulation& sim) {
        Accept(sim, command::Build{1, kGround});
        Accept(sim, command::TapCell{kGround});
    };
    // The coins come first, because a draw without its price is refused. The offer then holds one
    // card, so index 1 is the first beyond it.
    const Setup offered = [](Simulation& sim) {
        Accept(sim, command::SetCoin{100});
        Accept(sim, command::Draw{});
    };
    // No frame is played after the press, so the start is still pending when the case's command
    // arrives.
    const Setup starting = [](Simulation& sim) { Accept(sim, command::PressStart{}); };
    const Setup moving = [](Simulation& sim) {
        Accept(sim, command::PressStart{});
        PlayUntil(sim, MatchPhase::EnemyMoving);
    };
    // Stops in the frame where the wave is cleared, before the delayed victory step can bring the
    // match back to idle, where a start would no longer be refused for this reason.
    const Setup cleared = [](Simulation& sim) {
        Accept(sim, command::StartWave{});
        PlayUntil(sim, MatchPhase::VictoryPending);
    };
    const Setup over = [](Simulation& sim) { Accept(sim, command::SetHp{0.0f}); };

    struct Case {
        const char* name;
        Setup setup;
        Command command;
        Refusal refusal;
        std::string message;
    };
    // Cards, offered cards and cells count from 0, so 1 is already past a hand of one card and
    // column 7 is past the island's edge. Tower types count from 1, so 9 is the first beyond the
    // eighth.
    const std::vector<Case> cases = {
        {"draw without the price", broke, command::Draw{}, Refusal::NotEnoughCoins,
         "Not enough coins."},
        {"explore without the price", broke, command::Explore{0, 0, 0}, Refusal::NotEnoughCoins,
         "Not enough coins."},
        {"use with no card chosen", fresh, command::UseCard{}, Refusal::NoCardSelected,
         "Choose a card first."},
        {"build with no cell chosen", cardChosen, command::UseCard{}, Refusal::NoCellToBuildOn,
         "Choose a free ground cell to build on."},
        {"a card while a tower is chosen", towerChosen, command::SelectCard{0}, Refusal::HandHidden,
         "The hand is hidden while a tower is selected."},
        {"remove with no tower chosen", fresh, command::RemoveTower{}, Refusal::NoTowerSelected,
         "Choose a tower first."},
        {"take with nothing offered", fresh, command::Take{0}, Refusal::NothingOffered,
         "No cards are offered."},
        {"start while the wave is on its way", starting, command::PressStart{},
         Refusal::StartPending, "The wave is on its way."},
        {"start during a wave", moving, command::PressStart{}, Refusal::WaveUnderWay,
         "A wave is under way."},
        {"start before the victory step", cleared, command::PressStart{}, Refusal::VictoryPending,
         "The last wave is not over yet."},
        {"start after the game over", over, command::PressStart{}, Refusal::MatchOver,
         "The match is over."},
        // What names nothing of this match.
        {"a card the hand does not hold", fresh, command::SelectCard{1}, Refusal::NoSuchCard,
         "no card 1 in the hand (it holds 1)"},
        {"an offered card beyond the offer", offered, command::Take{1}, Refusal::NoSuchOfferedCard,
         "no offered card 1 (there is 1)"},
        {"a cell of no island", fresh, command::TapCell{CellAddress{3, 3, 0, 0}},
         Refusal::NoSuchIsland, "no island at 3,3"},
        {"a cell beyond the island", fresh, command::TapCell{CellAddress{0, 0, 7, 0}},
         Refusal::NoSuchCell, "the island at 0,0 has no cell 7,0"},
        {"an outlet that is not there", fresh, command::Explore{0, 0, 4}, Refusal::NoSuchOutlet,
         "no outlet 4 (there is 1)"},
        {"a square beside no outlet", fresh, command::Explore{5, 5, std::nullopt},
         Refusal::NotAnOpenSquare, "no explore button in square 5,5"},
        {"a tower type that does not exist", fresh, command::Build{9, kGround},
         Refusal::BadArgument, "no tower type 9 (1 to 8)"},
        {"a tower on a tower", towerChosen, command::Build{2, kGround}, Refusal::BadArgument,
         "cell 5,4 has a tower already"},
    };
    // A new match for each case keeps one setup from reaching the next, and the trace names the
    // case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Simulation> sim = NewMatch();
        c.setup(*sim);
        // Read after the setup, so that only the refused command lies between the two readings.
        // The JSON shows in a failure which value moved; the hash is compared as well because it
        // has to agree.
        const nlohmann::ordered_json before = RulesState(sim->hub());
        const std::string hash = StateHash(sim->hub());

        // The check runs first, on the very state that the apply then meets. Had the check changed
        // anything, the apply could answer differently, and the comparison at the end would show
        // it too.
        const CommandResult checked = CheckCommand(sim->hub(), c.command);
        EXPECT_EQ(checked.refusal, c.refusal) << RefusalName(checked.refusal);
        EXPECT_EQ(checked.message, c.message);
        const CommandResult applied = sim->Do(c.command);
        EXPECT_EQ(applied.refusal, c.refusal) << RefusalName(applied.refusal);
        EXPECT_EQ(applied.message, c.message);

        EXPECT_EQ(RulesState(sim->hub()), before);
        EXPECT_EQ(StateHash(sim->hub()), hash);
    }
}

TEST(CommandsTest, ARefusalIsToldOnTheScreenWithoutChangingTheHash) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    Accept(*sim, command::SetCoin{0});
    const std::string hash = sim->Hash();
    EXPECT_FALSE(sim->Do(command::Draw{}).accepted());
    // The whole list is compared, so the refusal must leave this one tip and no second one.
    EXPECT_EQ(sim->Dump()["tips"], nlohmann::ordered_json::parse(R"(["Not enough coins."])"));
    EXPECT_EQ(sim->Hash(), hash) << "the tip is the screen's";
}

TEST(CommandsTest, TheHashLeavesTheScreenOut) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    const std::string hash = sim->Hash();
    engine::Runtime& runtime = sim->runtime();
    // Reword every label of the screen, show a tip and widen every camera: the rules' state
    // is untouched.
    Hud& hud = testing::Find<Hud>(runtime);
    // Each label is asserted before use, since a null one would be dereferenced on the next line.
    for (engine::TextLabel* label : {hud.Text_HP.get(), hud.Text_Coin.get(), hud.Text_Wave.get()}) {
        ASSERT_NE(label, nullptr);
        label->SetText(label->text() + " (reworded)");
    }
    hud.Panel_Tips->AddTip("A tip of another wording.", 3.0f);
    for (engine::VirtualCamera* camera : runtime.All<engine::VirtualCamera>()) {
        camera->fieldOfView += 10.0f;
    }
    EXPECT_EQ(sim->Hash(), hash);
    // Equal hashes would prove nothing if the edits had not taken hold, so the dump has to show
    // the reworded labels and the tip.
    const nlohmann::ordered_json screen = sim->Dump();
    EXPECT_THAT(screen["hud"].dump(), ::testing::HasSubstr("(reworded)"))
        << "the dump shows the screen the hash leaves out";
    EXPECT_THAT(screen["tips"], ::testing::Contains("A tip of another wording."));

    // The counterpart of the check above: a hash that never moved would pass that one. One coin
    // more than the present number is sure to be a real change, where a fixed amount might equal
    // what the purse already holds.
    Accept(*sim, command::SetCoin{sim->hub().state().coin + 1});
    EXPECT_NE(sim->Hash(), hash) << "a change of the rules' state changes it";
}

}  // namespace
}  // namespace skerry
