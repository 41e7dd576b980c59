#include "prefabs/GameScene.h"

#include "cards/Panel_ChooseOne.h"
#include "config/GameConfigDataManager.h"
#include "engine/scenes/SceneManager.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GamePrefabs.h"
#include "prefabs/SceneLook.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"
#include "ui/Tip.h"

namespace skerry {

namespace {

template <class Panel>
Panel& AddPanel(engine::GameObject& canvas, const char* name, bool shown) {
    engine::GameObject& object = canvas.CreateChild(name);
    object.SetActive(shown);
    return object.AddComponent<Panel>();
}

void BuildHud(engine::Scene& scene, GameManager& hub, InputManager& input) {
    engine::GameObject& canvas = scene.CreateObject("Canvas_HUD");

    engine::Bar& hpBar = AddBar(canvas, "Bar_HP", hub.HPMax);
    hub.Bar_HP = &hpBar;
    hub.Text_HP = &AddLabel(hpBar.gameObject(), "Text_HP", "");
    hub.Text_Coin = &AddLabel(canvas, "Text_Coin", "");
    hub.Text_Wave = &AddLabel(canvas, "Text_Wave", "");

    engine::Button& startWave = AddButton(canvas, "Btn_StartWave");
    AddLabel(startWave.gameObject(), "Text", "");
    input.Btn_StartWave = &startWave;
    engine::Button& drawCard = AddButton(canvas, "Btn_DrawCard");
    AddLabel(drawCard.gameObject(), "Text_Coin_Btn_DrawCard", "");
    input.Btn_DrawCard = &drawCard;
    input.Btn_Setting = &AddButton(canvas, "Btn_Setting");

    engine::GameObject& handPanel = canvas.CreateChild("Panel_Handcard");
    input.Panel_Handcard = &handPanel;
    input.HandCard_Content = &handPanel.CreateChild("HandCard_Content");
    engine::GameObject& towerInfo = canvas.CreateChild("Panel_TowerInfo");
    towerInfo.SetActive(false);
    input.Panel_TowerInfo = &towerInfo;

    hub.Panel_Tips = &AddPanel<Panel_Tips>(canvas, "Panel_Tips", true);
    hub.Panel_EnemyComing = &AddPanel<Panel_EnemyComing>(canvas, "Panel_EnemyComing", false);

    auto& chooseOne = AddPanel<Panel_ChooseOne>(canvas, "Panel_ChooseOne", false);
    chooseOne.Panel = &chooseOne.gameObject().CreateChild("Panel");
    hub.Panel_ChooseOne = &chooseOne;

    auto& victory = AddPanel<Panel_Victory>(canvas, "Panel_Victory", false);
    victory.Btn_OK = &AddButton(victory.gameObject(), "Btn_OK");
    hub.Panel_Victory = &victory;

    auto& gameOver = AddPanel<Panel_GameOver>(canvas, "Panel_GameOver", false);
    gameOver.Btn_GoMainMenuScene = &AddButton(gameOver.gameObject(), "Btn_GoMainMenuScene");
    hub.Panel_GameOver = &gameOver;

    auto& settings = AddPanel<Panel_Settings>(canvas, "Panel_Settings", false);
    settings.Btn_Close = &AddButton(settings.gameObject(), "Btn_Close");
    settings.Btn_MainMenu = &AddButton(settings.gameObject(), "Btn_MainMenu");
    hub.Panel_Settings = &settings;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup) {
    auto& hub = scene.CreateObject("GameManager").AddComponent<GameManager>();
    hub.PrefabDatabase = setup.prefabs;
    hub.HPMax = setup.homeHPMax;

    auto& config =
        scene.CreateObject("GameConfigDataManager").AddComponent<GameConfigDataManager>();
    config.GameConfigData = setup.config;
    hub.GameConfigDataManager = &config;

    auto& input = scene.CreateObject("InputManager").AddComponent<InputManager>();
    hub.InputManager = &input;

    BuildHud(scene, hub, input);
    BuildCameraRig(scene);
    BuildSea(scene);
}

void RegisterGame(engine::Runtime& runtime, std::shared_ptr<const GameConfigData> config) {
    GameSceneSetup setup;
    setup.config = std::move(config);
    setup.prefabs = MakePrefabDatabase();
    RegisterPrefabs(runtime.resources(), setup.prefabs);
    runtime.sceneManager().Register(
        kGameSceneName, [setup](engine::Scene& scene) { BuildGameScene(scene, setup); });
}

}  // namespace skerry
