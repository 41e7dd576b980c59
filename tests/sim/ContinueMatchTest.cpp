// A player's match is saved as it goes and continued from the menu: the menu offers "Continue
// (wave N)", the match opens paused exactly where it stood, and its saving carries on; Start asks
// before it replaces the save; a save that cannot be continued is set aside and the menu says why.

#include "sim/ContinueMatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scenes/SceneLoader.h"
#include "engine/scenes/SceneManager.h"
#include "game/GameManager.h"
#include "game/MatchSave.h"
#include "game/StateDump.h"
#include "game/UserFolder.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"
#include "ui/MainMenuScene.h"
#include "ui/MatchKeeper.h"

namespace skerry::testing {
namespace {

class ContinueMatchTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        sim = std::make_unique<Simulation>(ShippedConfig(), 6);
        sim->runtime().log().SetEchoToStderr(false);
        RegisterMainMenuScene(runtime());
        UserFolder& folder = runtime().Get<UserFolder>();
        folder.path = Path("user");
        folder.configDigest = ShippedConfigDigest();
        std::filesystem::create_directories(folder.path);
        sim->Start();
    }
    void TearDown() override {
        sim.reset();  // its match's last save, before the folder goes
        SimCliTest::TearDown();
    }
    engine::Runtime& runtime() { return sim->runtime(); }
    std::filesystem::path SavePath() { return MatchSave::PathIn(Path("user")); }
    // The menu, as the app shows it after a match's scene went.
    MainMenuScene& ToMenu() {
        runtime().Get<engine::SceneManager>().LoadSceneNow(kMainMenuSceneName);
        runtime().RunPendingStarts();
        return Find<MainMenuScene>(runtime());
    }

    std::unique_ptr<Simulation> sim;
};

TEST_F(ContinueMatchTest, TheMenuContinuesTheSavedMatchPausedWhereItStood) {
    sim->Run(2.5);
    ASSERT_TRUE(std::filesystem::exists(SavePath())) << "a player's match is saved from its start";
    sim->Do(command::SetCoin{400});
    sim->Do(command::Draw{});
    sim->Do(command::Take{0});
    sim->Do(command::PressStart{});
    sim->Run(13.7);
    const std::string before = StateHash(sim->hub());
    const int wave = sim->hub().GetWave();

    MainMenuScene& menu = ToMenu();  // the match's scene goes: its save gets a last mark
    ASSERT_TRUE(menu.Btn_Continue->gameObject().activeSelf());
    EXPECT_EQ(menu.Text_Continue->text(), "Continue (wave " + std::to_string(wave) + ")");
    menu.OnClickBtnContinue();
    ASSERT_TRUE(ServeContinueRequest(runtime()));
    ASSERT_NE(GameManager::instance(runtime()), nullptr)
        << (sim->logLines().empty() ? "" : sim->logLines().back());
    GameManager& hub = sim->hub();
    EXPECT_EQ(StateHash(hub), before) << "exactly where it stood";
    EXPECT_TRUE(hub.Paused()) << "opened paused";
    EXPECT_NE(Find<MatchKeeper>(runtime()).save(), nullptr) << "its saving goes on";
    const std::string saved = [&] {
        std::ifstream file(SavePath());
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    sim->Do(command::Resume{});
    sim->Run(1.0);
    sim->Do(command::SetCoin{7});
    std::ifstream file(SavePath());
    const std::string now(std::istreambuf_iterator<char>(file), {});
    EXPECT_GT(now.size(), saved.size());
    EXPECT_EQ(now.rfind(saved.substr(0, saved.rfind("{\"end\"")), 0), 0u)
        << "the save goes on from the same journal";
}

TEST_F(ContinueMatchTest, StartAsksBeforeItReplacesTheSaveAndLeavingRemovesIt) {
    sim->Run(1.0);
    MainMenuScene& menu = ToMenu();
    menu.OnClickBtnGameStart();
    EXPECT_TRUE(menu.Panel_ReplaceSave->activeSelf());
    EXPECT_FALSE(engine::SceneLoader::IsLoading(runtime())) << "nothing replaced yet";
    menu.Btn_Back->onClick.Invoke();
    EXPECT_FALSE(menu.Panel_ReplaceSave->activeSelf());
    menu.Btn_NewMatch->onClick.Invoke();
    EXPECT_TRUE(engine::SceneLoader::IsLoading(runtime()));

    // A match left with the question's answer is over: its save goes.
    sim->Run(3.0);
    GameManager* hub = GameManager::instance(runtime());
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    hub->GoToMainMenuScene();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(ContinueMatchTest, ASaveThatCannotBeContinuedIsSetAsideAndTheMenuSaysWhy) {
    ToMenu();
    std::ofstream(SavePath()) << "{\"journal\":\"skerry\",\"version\":1,\"game\":\"0.1.0\"\n";
    MainMenuScene& menu = ToMenu();
    EXPECT_FALSE(menu.Btn_Continue->gameObject().activeSelf());
    ASSERT_TRUE(menu.Text_SaveNotice->gameObject().activeSelf());
    EXPECT_EQ(menu.Text_SaveNotice->text(), kSaveUnreadable);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(Path("user"))) {
        kept = kept || entry.path().filename().string().rfind("match-cannot-continue-", 0) == 0;
    }
    EXPECT_TRUE(kept);
    menu.OnClickBtnGameStart();
    EXPECT_TRUE(engine::SceneLoader::IsLoading(runtime())) << "Start works as ever";
}

TEST_F(ContinueMatchTest, ASaveWhoseMarksDoNotMatchGoesBackToTheMenuWithTheReason) {
    sim->Run(12.0);
    MainMenuScene& menu = ToMenu();
    ASSERT_TRUE(menu.Btn_Continue->gameObject().activeSelf());
    // The file read fine, but its match is not what the save says.
    menu.OnClickBtnContinue();
    ContinueRequest& request = runtime().Get<ContinueRequest>();
    ASSERT_TRUE(request.journal.has_value());
    for (JournalEntry& entry : request.journal->entries) {
        if (auto* mark = std::get_if<JournalMark>(&entry); mark != nullptr && mark->frame > 0) {
            mark->hash = "0000000000000000";
        }
    }
    ASSERT_TRUE(ServeContinueRequest(runtime()));
    MainMenuScene& back = Find<MainMenuScene>(runtime());
    EXPECT_EQ(back.Text_SaveNotice->text(), kSaveDoesNotReplay);
    EXPECT_FALSE(back.Btn_Continue->gameObject().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
}  // namespace skerry::testing
