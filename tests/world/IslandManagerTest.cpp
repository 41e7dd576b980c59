/*
 * Tests the island manager in a running scene, from the creation of the home island to outlets,
 * explore buttons, prices and the walk home. StartMatch wires a manager and the buttons together
 * and runs the pending starts, so it must come before anything that reads the manager or Home().
 * Islands are then added in three ways: the fixture's Explore gives MakeIsland exact entries and
 * exits, the manager's own Explore chooses them, and AddIsland only occupies a square. Outlet
 * rebuilds reach the fixture through a listener, which collects the dropped records and rebuilds
 * the buttons. World positions follow the grid: a square is 7 units wide, columns grow along x and
 * rows grow against z.
 */
#include "world/IslandManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "prefabs/IslandPrefabs.h"
#include "tests/support/WorldScene.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"

namespace skerry::testing {
namespace {

// A manager that lets a test stand bare islands on the grid without generating them.
class TestIslandManager : public IslandManager {
public:
    // Only puts the island in the list. No outlet rebuild follows, so outlets and buttons keep
    // their old state until something else triggers one.
    void AddIsland(Island& island) { _allIslandList.emplace_back(island); }
};

// One call of the manager's BuildTower hook. The tests record the request and build no tower.
struct BuiltTower {
    int row;
    int col;
    int type;
};

class IslandManagerTest : public WorldScene {
protected:
    // The match start with the home exit on a chosen side, the explore buttons following the
    // outlets as in the game scene.
    void StartMatch(int side) {
        // The database is copied before its templates are replaced, so the object that prefabs
        // pointed to keeps its own. The manager and the buttons must be given the copy, which is
        // why prefabs is reassigned before either is created.
        auto templates = std::make_shared<PrefabDatabase>(*prefabs);
        templates->Island = MakeIslandTemplate();
        templates->UserHome = MakeUserHomeTemplate();
        templates->ExploreButton = MakeExploreButtonTemplate();
        prefabs = templates;
        manager = &scene->CreateObject("IslandManager").AddComponent<TestIslandManager>();
        manager->HeightOdds = {0.1f, 0.3f, 0.6f};
        manager->Prefabs = prefabs;
        manager->BuildTower = [this](Island&, int row, int col, int type) {
            towers.push_back({row, col, type});
        };
        buttons = &scene->CreateObject("ExploreButtons").AddComponent<ExploreButtons>();
        buttons->Islands = manager;
        buttons->ButtonTemplate = prefabs->ExploreButton;
        // Connected before the pending starts run, so that no rebuild made during the start is
        // missed. The dropped records are collected over all rebuilds of a test, in the order they
        // were reported.
        manager->OnOutletsRebuilt.AddListener([this](const std::vector<IslandOutletDataRef>& gone) {
            dropped.insert(dropped.end(), gone.begin(), gone.end());
            buttons->Rebuild();
        });
        // One draw picks the home's exit side by quarters of the range 0 to 1: side 2 queues 0.51,
        // which lies in the third quarter. The extra 0.01 keeps the value off the boundary between
        // two sides. It has to be queued before the starts run, because the home island is made
        // there.
        runtime.random().QueueScripted({side * 0.25 + 0.01});
        runtime.RunPendingStarts();
    }
    const std::vector<engine::Ref<ExploreButton>>& Buttons() const { return buttons->Buttons(); }

    Island& Home() { return *manager->GetIslandByRowAndColIndex(0, 0); }

    // An explored island with one entry and a list of exits.
    Island& Explore(int row, int col, RowColDataRef entry, std::vector<RowColDataRef> exits,
                    Island* from, RowColDataRef fromExit) {
        // Goes straight to MakeIsland, so the test decides the entry and exits and no draw is
        // spent on choosing them. The square must be empty, since MakeIsland answers null for an
        // occupied one.
        Island* island = manager->MakeIsland(std::move(entry), std::move(exits), row, col, from,
                                             std::move(fromExit), nullptr);
        // The ASSERT macros only work in functions returning void, so this helper has to use the
        // EXPECT form.
        EXPECT_NE(island, nullptr);
        return *island;
    }

    // Advances in frames of 0.05 s so that movements and timers pass through their intermediate
    // states. The time is rounded up to whole frames: 0.12 s plays three of them.
    void PlayFor(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.05) {
            runtime.Frame(0.05);
        }
    }

    // Both pointers refer to components owned by the scene and are null until StartMatch has run.
    // A second StartMatch points them at the new objects.
    TestIslandManager* manager = nullptr;
    ExploreButtons* buttons = nullptr;
    std::vector<IslandOutletDataRef> dropped;
    std::vector<BuiltTower> towers;
};

TEST_F(IslandManagerTest, HomeIslandByDrawnSide) {
    struct Case {
        int side;
        int exitRow, exitCol;
        float heading;
        int towerRow, towerCol;
    };
    // Row 0 lies towards +z, so an exit there gives heading 0 and one on row 6 gives 180, while
    // columns 0 and 6 give -90 and 90. The first tower stands on the same edge, one index before
    // the exit: exit (0, 3) has it at (0, 2), and exit (3, 0) at (2, 0).
    const Case cases[] = {
        {0, 0, 3, 0.0f, 0, 2},
        {1, 6, 3, 180.0f, 6, 2},
        {2, 3, 0, -90.0f, 2, 0},
        {3, 3, 6, 90.0f, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side));
        // StartMatch destroys nothing, so managers of earlier cases stay in the scene and write to
        // this same list. Each has already reported its tower during its own PlayFor, so after
        // clearing only the new manager's tower is expected.
        towers.clear();
        StartMatch(c.side);  // a fresh manager with its own home island

        ASSERT_EQ(manager->AllIslandList().size(), 1u);
        Island& home = Home();
        EXPECT_EQ(home.Map().StartPos()->RowIndex, 3);
        EXPECT_EQ(home.Map().StartPos()->ColIndex, 3);
        ASSERT_EQ(home.EndPosList().size(), 1u);
        EXPECT_EQ(home.EndPosList()[0]->RowIndex, c.exitRow);
        EXPECT_EQ(home.EndPosList()[0]->ColIndex, c.exitCol);

        engine::GameObject* userHome = manager->UserHome();
        ASSERT_NE(userHome, nullptr);
        EXPECT_EQ(userHome->parent(), &home.gameObject());
        EXPECT_NEAR(userHome->transform().localPosition.y, 0.56f, 1e-5f);
        EXPECT_NEAR(userHome->transform().localPosition.x, 0.0f, 1e-5f);
        // The remainder folds the difference into -180 to 180, so equal directions written
        // differently still match: 270 against -90 differs by 360, which becomes 0.
        EXPECT_NEAR(std::remainder(
                        engine::HeadingOf(userHome->transform().localRotation) - c.heading, 360.0f),
                    0.0f, 1e-3f);

        EXPECT_TRUE(towers.empty()) << "the first tower waits for the rise";
        PlayFor(1.5);
        ASSERT_EQ(towers.size(), 1u);
        EXPECT_EQ(towers[0].row, c.towerRow);
        EXPECT_EQ(towers[0].col, c.towerCol);
        EXPECT_EQ(towers[0].type, 1);
        EXPECT_NEAR(userHome->transform().position().y, 0.56f, 1e-4f) << "rose with the island";
    }
}

// The price is 100 for each island standing: 100 with the home alone and 300 with three. A stored
// discount of 45.9 lowers 300 to 255, so the fraction is lost in the buyer's disfavour; rounding
// the discount to 46 would give 254.
TEST_F(IslandManagerTest, PriceGrowsByIslandAndDropsByStoredDiscount) {
    StartMatch(0);
    EXPECT_EQ(manager->MakeIslandNeedCoin(), 100);
    Island& a = Explore(-1, 0, Pos(6, 3), {Pos(0, 3)}, &Home(), Home().EndPosList()[0]);
    Explore(-2, 0, Pos(6, 3), {Pos(3, 6)}, &a, a.EndPosList()[0]);
    EXPECT_EQ(manager->MakeIslandNeedCoin(), 300);
    manager->StoredEventNum = [](EventId id) -> std::optional<float> {
        return id == EventId::CheaperExplore ? std::optional<float>(45.9f) : std::nullopt;
    };
    EXPECT_EQ(manager->MakeIslandNeedCoin(), 255);
}

// The home already stands on (0, 0), so the call must be refused before the list is touched. The
// null result and the unchanged count of one are both checked, as a caller relies on the null to
// know nothing was made.
TEST_F(IslandManagerTest, MakingAnIslandWhereOneStandsLogsAndChangesNothing) {
    StartMatch(0);
    engine::LogCapture log(runtime.log());
    EXPECT_EQ(manager->MakeIsland(Pos(3, 3), {Pos(0, 3)}, 0, 0, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(log.Contains("已经存在小岛:0,0", engine::LogLevel::Error));
    EXPECT_EQ(manager->AllIslandList().size(), 1u);
}

TEST_F(IslandManagerTest, ExitListByFreeSides) {
    StartMatch(0);
    // Islands below (6, 5) and to the left (5, 4) of (5, 5): top and right stay free.
    manager->AddIsland(NewIsland(6, 5));
    manager->AddIsland(NewIsland(5, 4));
    struct Case {
        double sideDraw;
        int firstSide;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.9, 3}}) {
        // The first draw picks among the free sides, top (0) and right (3), so 0.0 takes the top
        // and 0.9 the right. The second draw, 0.5, picks the middle position, giving (0, 3) with
        // index sum 3 or (3, 6) with sum 9. Three exits are asked for, but only two sides are
        // free, so two come back.
        runtime.random().QueueScripted({c.sideDraw, 0.5, 0.0, 0.9});
        const auto exits = manager->MakeIslandEndPosList(3, 5, 5);
        ASSERT_EQ(exits.size(), 2u);
        const RowColData& top = c.firstSide == 0 ? *exits[0] : *exits[1];
        const RowColData& right = c.firstSide == 0 ? *exits[1] : *exits[0];
        EXPECT_EQ(top.RowIndex, 0);
        EXPECT_EQ(right.ColIndex, 6);
        EXPECT_EQ(exits[0]->RowIndex + exits[0]->ColIndex, c.firstSide == 0 ? 3 : 9)
            << "the second draw picks index 1 of [1, 3, 5]";
    }

    // Drops any scripted draws left over, so the calls below do not depend on them. With free
    // sides, a count of 0 gives an empty list.
    runtime.random().ClearScripted();
    EXPECT_TRUE(manager->MakeIslandEndPosList(0, 5, 5).empty());

    // These two close the last free sides. From here the answer is the single centre cell (3, 3)
    // whatever the count, even 0, which marks an enclosed island and is not an exit on an edge.
    manager->AddIsland(NewIsland(4, 5));
    manager->AddIsland(NewIsland(5, 6));
    for (int count : {0, 1, 3}) {
        const auto exits = manager->MakeIslandEndPosList(count, 5, 5);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0]->RowIndex, 3);
        EXPECT_EQ(exits[0]->ColIndex, 3);
    }
}

TEST_F(IslandManagerTest, ExitsLieOnDistinctEdgesAwayFromCorners) {
    StartMatch(0);
    // Nothing stands around (9, 9), so four exits must use all four sides for every seed. An exit
    // lies on a row edge or a column edge but not both, which rules out the corners, and its index
    // along that edge is 1, 3 or 5.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        runtime.random().Seed(seed);
        const auto exits = manager->MakeIslandEndPosList(4, 9, 9);
        ASSERT_EQ(exits.size(), 4u);
        std::set<int> sides;
        for (const RowColDataRef& exit : exits) {
            const bool onRowEdge = exit->RowIndex == 0 || exit->RowIndex == 6;
            const bool onColEdge = exit->ColIndex == 0 || exit->ColIndex == 6;
            EXPECT_NE(onRowEdge, onColEdge) << exit->ToString();
            const int along = onRowEdge ? exit->ColIndex : exit->RowIndex;
            EXPECT_TRUE(along == 1 || along == 3 || along == 5) << exit->ToString();
            sides.insert(manager->ExitSide(*exit));
        }
        EXPECT_EQ(sides.size(), 4u);
    }
}

// Square (-1, 2) lies at x = 2 * 7 = 14 and z = 1 * 7 = 7. The array of neighbours uses the side
// numbers of the exits: index 3 is the right neighbour and index 2 the left, so the home and the
// island at (0, 1) find each other at opposite indices. An empty square gives null in both
// lookups.
TEST_F(IslandManagerTest, GridLookups) {
    StartMatch(0);
    EXPECT_EQ(manager->GetIslandCenterWorldPositionByRowCol(-1, 2), glm::vec3(14.0f, 0.0f, 7.0f));
    EXPECT_EQ(manager->GetIslandCenterWorldPositionByRowCol(0, 0), glm::vec3(0.0f));
    Island& right = NewIsland(0, 1);
    manager->AddIsland(right);
    const auto around = manager->GetIslandAroundArr(0, 0);
    EXPECT_EQ(around[0], nullptr);
    EXPECT_EQ(around[1], nullptr);
    EXPECT_EQ(around[2], nullptr);
    EXPECT_EQ(around[3], &right);
    EXPECT_EQ(manager->GetIslandAroundArr(0, 1)[2], &Home());
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(5, 5), nullptr);
}

// The walk home joins each island's own path, from the starting cell to that island's entry, then
// on from the exit of the island it was entered from. The seams are one cell apart: the entry (6,
// 3) of the island at (-2, 0) lies at z = 14 - 3 = 11, and the exit (0, 3) of the one at (-1, 0)
// at z = 7 + 3 = 10.
TEST_F(IslandManagerTest, WalkToTheHomeCrossesEveryIsland) {
    StartMatch(0);
    Island& home = Home();
    Island& a = Explore(-1, 0, Pos(6, 3), {Pos(0, 3)}, &home, home.EndPosList()[0]);
    Island& b = Explore(-2, 0, Pos(6, 3), {Pos(3, 6)}, &a, a.EndPosList()[0]);
    PlayFor(1.5);  // every island has risen

    std::vector<glm::vec3> expected = b.GetPathWorldPositionByRowAndCol(3, 6);
    const auto fromA = a.GetPathWorldPositionByRowAndCol(0, 3);
    const auto fromHome = home.GetPathWorldPositionByRowAndCol(0, 3);
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(fromA.empty());
    ASSERT_FALSE(fromHome.empty());
    EXPECT_NEAR(glm::distance(expected.back(), fromA.front()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(fromA.back(), fromHome.front()), 1.0f, 1e-4f);
    expected.insert(expected.end(), fromA.begin(), fromA.end());
    expected.insert(expected.end(), fromHome.begin(), fromHome.end());

    const auto walk = manager->GetPathWorldPositionToUserHome(b, 3, 6);
    EXPECT_EQ(walk, expected);
    EXPECT_EQ(walk.back(), home.GetWorldPositionByRowAndCol(3, 3));
}

TEST_F(IslandManagerTest, FirstOutletAndItsHiddenButton) {
    StartMatch(0);
    const auto& outlets = manager->AllIslandOutletDataList();
    ASSERT_EQ(outlets.size(), 1u);
    const IslandOutletDataRef record = outlets[0];
    const IslandOutletData& outlet = *record;
    EXPECT_EQ(outlet.NodeRowColData->ToString(), "0_3");
    EXPECT_EQ(outlet.CanExtendToIslandRowColData->ToString(), "-1_0");
    EXPECT_EQ(outlet.NodeWorldPosition, glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(outlet.NodeDoorWorldPosition, glm::vec3(0.0f, 0.0f, 4.0f));

    ASSERT_EQ(Buttons().size(), 1u);
    ExploreButton* button = Buttons()[0].get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->IslandOutletData(), outlets[0]);
    // Past the far side of the square at (0, 7), where nothing waits.
    EXPECT_EQ(button->transform().position().x, 0.0f);
    EXPECT_GT(button->transform().position().z, 7.0f + 3.5f);
    EXPECT_EQ(button->Text_Cost->text(), "100");
    EXPECT_FALSE(button->gameObject().activeSelf()) << "no match at wave 2: hidden";

    // Nothing has changed on the grid, so a second rebuild must keep both the record and the
    // button. The pointers are compared because an equal copy would lose whatever state is
    // attached to the old object, such as waiting enemies.
    manager->UpdateAllIslandOutletDataList();
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0].get(), button) << "the outlet stays, and so does its button";
    EXPECT_EQ(manager->AllIslandOutletDataList().at(0), record) << "the outlet record is kept";
    EXPECT_TRUE(dropped.empty());
}

TEST_F(IslandManagerTest, OutletKeptWhileItsSquareIsEmptyAndDroppedOnceExplored) {
    StartMatch(0);
    const IslandOutletDataRef first = manager->AllIslandOutletDataList().at(0);
    auto& enemy = scene->CreateObject("Enemy").AddComponent<EnemyBase>();
    first->AllWaitStartEnemy.emplace_back(enemy);

    // The new island at (0, 1) adds an outlet facing (0, 2) and leaves (-1, 0) empty. The home's
    // record must therefore survive with its waiting enemy.
    Explore(0, 1, Pos(3, 0), {Pos(3, 6)}, &Home(), nullptr);
    ASSERT_EQ(manager->AllIslandOutletDataList().size(), 2u);
    EXPECT_EQ(manager->AllIslandOutletDataList()[0], first) << "same record, kept";
    ASSERT_EQ(first->AllWaitStartEnemy.size(), 1u);
    EXPECT_NE(first->AllWaitStartEnemy[0].get(), nullptr);

    EXPECT_TRUE(dropped.empty());

    // Now the square the first outlet faced is taken, so its record leaves the list and is the
    // only one reported to the listener.
    Explore(-1, 0, Pos(6, 3), {Pos(3, 0)}, &Home(), Home().EndPosList()[0]);
    for (const IslandOutletDataRef& outlet : manager->AllIslandOutletDataList()) {
        EXPECT_NE(outlet, first);
    }
    EXPECT_EQ(dropped, std::vector<IslandOutletDataRef>{first})
        << "told as dropped, its waiting enemy with it";
}

TEST_F(IslandManagerTest, OneButtonPerEmptySquareBoundToTheLastOutletFacingIt) {
    StartMatch(0);
    // Capturing starts before the island is made, because the line checked at the end is written
    // during the rebuild that follows.
    engine::LogCapture log(runtime.log());
    // The home's exit (0, 3) and this island's exit (3, 0) both face (-1, 0).
    Island& other = Explore(-1, 1, Pos(3, 6), {Pos(3, 0)}, nullptr, nullptr);
    const auto& outlets = manager->AllIslandOutletDataList();
    ASSERT_EQ(outlets.size(), 2u);
    EXPECT_EQ(outlets[0]->CanExtendToIslandRowColData->ToString(), "-1_0");
    EXPECT_EQ(outlets[1]->CanExtendToIslandRowColData->ToString(), "-1_0");

    ASSERT_EQ(Buttons().size(), 1u);
    ASSERT_NE(Buttons()[0].get(), nullptr);
    EXPECT_EQ(Buttons()[0]->IslandOutletData()->OnIsland.get(), &other);
    EXPECT_EQ(Buttons()[0]->Text_Cost->text(), "200");
    int buttonObjects = 0;
    // The button list alone would not show objects left behind in the scene, so the roots are
    // counted too. IsAlive skips a button that is destroyed but not yet freed.
    for (engine::GameObject* root : scene->rootObjects()) {
        buttonObjects += root->IsAlive() && root->GetComponent<ExploreButton>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(buttonObjects, 1) << "older ones gone";

    bool rebuildLogged = false;
    for (const std::string& line : log.texts()) {
        rebuildLogged |= line.find(":updateCanExtendBtnIsland(),1") != std::string::npos;
    }
    EXPECT_TRUE(rebuildLogged);
}

// Destroying an island frees its square at once for lookups, but the outlets only follow at the
// next rebuild. The home's old record was dropped when (-1, 0) was explored, so the rebuild makes
// a new one, and the square can then be explored again.
TEST_F(IslandManagerTest, ADestroyedIslandLeavesItsSquareEmptyAgain) {
    StartMatch(0);  // the home's exit faces (-1, 0)
    const IslandOutletDataRef homeOutlet = manager->AllIslandOutletDataList().at(0);
    Island& gone = Explore(-1, 0, Pos(6, 3), {Pos(0, 3)}, &Home(), Home().EndPosList()[0]);
    ASSERT_EQ(manager->AllIslandOutletDataList().size(), 1u);
    EXPECT_EQ(manager->AllIslandOutletDataList()[0]->OnIsland.get(), &gone);

    runtime.Destroy(gone.gameObject());
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(-1, 0), nullptr) << "gone before it is freed";
    runtime.Frame(0.0);
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(-1, 0), nullptr);
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(0, 0), &Home());

    manager->UpdateAllIslandOutletDataList();
    const auto& outlets = manager->AllIslandOutletDataList();
    ASSERT_EQ(outlets.size(), 1u) << "the lost island's outlet is dropped";
    EXPECT_EQ(outlets[0]->OnIsland.get(), &Home());
    EXPECT_EQ(outlets[0]->CanExtendToIslandRowColData->ToString(), "-1_0");
    EXPECT_NE(outlets[0], homeOutlet) << "the home's exit faces an empty square anew";
    ASSERT_FALSE(Buttons().empty());
    EXPECT_EQ(Buttons().back()->IslandOutletData(), outlets[0]) << "(-1, 0) has its button again";

    Island& again = Explore(-1, 0, Pos(6, 3), {Pos(3, 6)}, &Home(), Home().EndPosList()[0]);
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(-1, 0), &again);
    ASSERT_EQ(manager->AllIslandOutletDataList().size(), 1u);
    EXPECT_EQ(manager->AllIslandOutletDataList()[0]->OnIsland.get(), &again);
    EXPECT_EQ(manager->AllIslandOutletDataList()[0]->CanExtendToIslandRowColData->ToString(),
              "-1_1");
}

// The island at (-2, 0) has its exit (3, 6) facing (-2, 1), so the new island is entered at the
// opposite cell (3, 0). Its left side is taken, which leaves three sides for one to three exits.
// With four islands standing, the buttons left must show 400.
TEST_F(IslandManagerTest, ExploringEntersFromTheLastOutletFacingTheSquareTowardsItsRoad) {
    StartMatch(0);
    Island& a = Explore(-1, 0, Pos(6, 3), {Pos(0, 3)}, &Home(), Home().EndPosList()[0]);
    Island& b = Explore(-2, 0, Pos(6, 3), {Pos(3, 6)}, &a, a.EndPosList()[0]);
    EXPECT_EQ(manager->Explore(5, 5), nullptr) << "no outlet faces (5, 5)";

    Island* made = manager->Explore(-2, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fromIsland(), &b);
    EXPECT_EQ(made->fromIslandEndPos()->ToString(), "3_6");
    EXPECT_EQ(made->Map().StartPos()->ToString(), "3_0");
    EXPECT_GE(made->EndPosList().size(), 1u);
    EXPECT_LE(made->EndPosList().size(), 3u);
    for (const RowColDataRef& exit : made->EndPosList()) {
        EXPECT_NE(manager->ExitSide(*exit), 2) << "never towards the island it came from";
    }
    for (const auto& ref : Buttons()) {
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_EQ(ref->Text_Cost->text(), "400") << "four islands now";
    }
}

TEST_F(IslandManagerTest, ExploringASquareClosedOnThreeSidesMakesAnEnclosure) {
    StartMatch(0);  // the home's exit faces (-1, 0)
    // With the home below it, these three fill every side of (-1, 0). They are added without a
    // rebuild, so the home's outlet still faces the square when it is explored.
    for (auto [row, col] : {std::pair{-2, 0}, std::pair{-1, -1}, std::pair{-1, 1}}) {
        manager->AddIsland(NewIsland(row, col));
    }
    Island* made = manager->Explore(-1, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(manager->GetIslandByRowAndColIndex(-1, 0), made);
    EXPECT_TRUE(made->Map().IsEnclosure());
    EXPECT_EQ(made->Map().StartPos()->ToString(), "6_3");
    EXPECT_TRUE(manager->AllIslandOutletDataList().empty());
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(IslandManagerTest, ExploringBeyondAnExitNoRoadReachesEntersFacingTheOutlet) {
    StartMatch(0);  // the home's exit faces (-1, 0), on its top row
    const RowColData exit = *Home().EndPosList().at(0);
    // A carving that ran into a dead end leaves no road on that side.
    for (int col = 0; col < Home().Map().ColCount(); ++col) {
        // Turning the whole top row to ground removes the road cell that an edge search would find
        // there. The entry must then come from the outlet itself: exit (0, 3) on the home leads to
        // entry (6, 3) on the new island.
        Home().Map().GetCell(0, col)->WalkAble = NodeData::kGround;
    }
    Island* made = manager->Explore(-1, 0);
    ASSERT_EQ(manager->GetIslandByRowAndColIndex(-1, 0), made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fromIslandEndPos()->ToString(), exit.ToString());
    EXPECT_EQ(made->Map().StartPos()->ToString(), "6_" + std::to_string(exit.ColIndex));
}

}  // namespace
}  // namespace skerry::testing
