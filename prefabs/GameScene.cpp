#include "prefabs/GameScene.h"

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/math/Rotation.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CoversWorldLabels.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/HorizontalLayout.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ToggleGroup.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GamePrefabs.h"
#include "prefabs/HudControls.h"
#include "prefabs/HudTelling.h"
#include "prefabs/SceneLook.h"
#include "prefabs/SettingsPanelPrefab.h"
#include "prefabs/SoundPrefabs.h"
#include "prefabs/WidgetBuilders.h"
#include "towers/BuilderTowerManager.h"
#include "ui/ExploreButtons.h"
#include "ui/HandHint.h"
#include "ui/HandView.h"
#include "ui/Hud.h"
#include "ui/HudRelabel.h"
#include "ui/InterfaceSize.h"
#include "ui/LocalizedText.h"
#include "ui/MatchKeeper.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/Panel_Victory.h"
#include "ui/SoundManager.h"
#include "ui/Tip.h"
#include "world/IslandManager.h"

namespace skerry {

namespace {

// Makes a rect below the canvas with one panel component on it. The active state is set before the
// component is added, so the component of a hidden panel joins an object that is already inactive.
// Swapping the two steps would attach it to an active object first.
template <class Panel>
Panel& AddPanel(engine::GameObject& canvas, const char* name, bool shown) {
    engine::RectTransform& rect = AddRect(canvas, name);
    rect.gameObject().SetActive(shown);
    return rect.gameObject().AddComponent<Panel>();
}

// A dialog in the middle of the screen over a dimmed scene: the dim takes the pointer, so the
// map cannot be touched behind it.
engine::GameObject& AddDialog(engine::GameObject& panel, glm::vec2 size, const char* title,
                              glm::vec4 titleColor) {
    // The dim and the box are both children of the panel, so switching the panel on or off shows
    // or hides the whole dialog at once.
    AddImage(panel, "Dim", glm::vec4(0.0f, 0.02f, 0.05f, 0.55f));
    engine::Image& box = AddImage(panel, "Box", ui::kPanel, 28.0f);
    RectOf(box.gameObject()).Place({0.5f, 0.5f}, size);
    engine::TextLabel& heading = AddLabel(box.gameObject(), "Title", title, 64.0f);
    // The title covers 36 to 126 below the top of the box. Callers start their own text at 140 to
    // stay clear of it.
    RectOf(heading.gameObject()).Place({0.5f, 0.0f}, {size.x - 60.0f, 90.0f}, {0.0f, 36.0f});
    heading.color = titleColor;
    heading.outlineWidth = 4.0f;
    // Callers get the box and not the panel, so the places of their texts and buttons count from
    // the edges of the dialog and not of the screen.
    return box.gameObject();
}

engine::Button& AddDialogButton(engine::GameObject& box, const char* name, const char* text,
                                glm::vec4 color, glm::vec2 offset) {
    engine::Button& button = AddButton(box, name, color, 24.0f);
    RectOf(button.gameObject()).Place({0.5f, 1.0f}, {340.0f, ui::kLeastTap}, offset);
    AddLabel(button.gameObject(), "Text", text, 40.0f);
    return button;
}

// The marker on the selected cell and the range circle around it.
void BuildSelectionMarks(engine::Scene& scene, InputManager& input) {
    engine::GameObject& marker = scene.CreateObject("Node_Selected");
    auto mesh = std::make_shared<const engine::Mesh>(
        engine::MakeBox({0.98f, 0.04f, 0.98f}, glm::vec4(1.0f, 0.85f, 0.3f, 0.55f)));
    marker.AddComponent<engine::MeshFilter>().mesh = mesh;
    // One material serves the marker and the range circle, so a change to it shows on both. The
    // marker's own tint and its alpha of 0.55 come from the vertex colour of the box.
    auto material = engine::MakeMaterial(engine::shaders::kTransparent);
    material->renderQueue = engine::RenderQueue::Transparent;
    marker.AddComponent<engine::MeshRenderer>().material = material;
    input.Node_Selected = &marker;
    engine::GameObject& circle = scene.CreateObject("DrawCircleLine");
    // Raised above y = 0, while the marker stays at the origin until it is moved. The line gets no
    // points here; InputManager receives the renderer through RangeCircle.
    circle.transform().localPosition = {0.0f, 0.35f, 0.0f};
    auto& line = circle.AddComponent<engine::LineRenderer>();
    line.material = material;
    input.RangeCircle = &line;
}

engine::GameObject& BuildHud(engine::Scene& scene, InputManager& input) {
    engine::GameObject& canvas = scene.CreateObject("Canvas_HUD");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    Hud& hud = canvas.AddComponent<Hud>();

    // Top left: the home's health and the coins.
    engine::Image& status = AddImage(canvas, "Panel_Status", ui::kPanel, 22.0f);
    status.raycastTarget = false;
    RectOf(status.gameObject()).Place({0.0f, 0.0f}, {560.0f, 132.0f}, {24.0f, 20.0f});
    engine::Bar& hpBar = AddBar(status.gameObject(), "Bar_HP", 20.0f);
    RectOf(hpBar.gameObject()).Place({0.0f, 0.0f}, {520.0f, 46.0f}, {20.0f, 18.0f});
    hud.Bar_HP = &hpBar;
    hud.Text_HP = &AddLabel(hpBar.gameObject(), "Text_HP", "", 32.0f);
    engine::Image& coinIcon = AddImage(status.gameObject(), "Icon_Coin", ui::kGold, 19.0f);
    RectOf(coinIcon.gameObject()).Place({0.0f, 0.0f}, {38.0f, 38.0f}, {22.0f, 80.0f});
    hud.Text_Coin =
        &AddLabel(status.gameObject(), "Text_Coin", "", 40.0f, engine::TextAlignment::MiddleLeft);
    RectOf(hud.Text_Coin->gameObject()).Place({0.0f, 0.0f}, {240.0f, 48.0f}, {74.0f, 75.0f});
    hud.Text_Coin->color = ui::kGold;

    // Beside the coins: the wave under way (the top row's middle is left to the buttons, which
    // need it on a small canvas).
    hud.Text_Wave =
        &AddLabel(status.gameObject(), "Text_Wave", "", 40.0f, engine::TextAlignment::MiddleRight);
    RectOf(hud.Text_Wave->gameObject()).Place({1.0f, 0.0f}, {230.0f, 48.0f}, {-22.0f, 75.0f});

    // Top right: the settings, three bars on a round button.
    engine::Button& setting = AddButton(canvas, "Btn_Setting", ui::kPanelLight, 48.0f);
    RectOf(setting.gameObject())
        .Place({1.0f, 0.0f}, {ui::kLeastTap, ui::kLeastTap}, {-24.0f, 16.0f});
    for (int i = 0; i < 3; ++i) {
        engine::Image& line =
            AddImage(setting.gameObject(), "Line_" + std::to_string(i + 1), ui::kText, 3.0f);
        RectOf(line.gameObject())
            .Place({0.5f, 0.5f}, {46.0f, 7.0f}, {0.0f, -15.0f + 15.0f * static_cast<float>(i)});
        line.raycastTarget = false;
    }
    hud.Btn_Setting = &setting;
    BuildPaceControls(canvas);
    input.Btn_Home = &BuildHomeButton(canvas);
    // What the camera frames stays below the top row.
    for (engine::GameObject* item :
         {&status.gameObject(), &setting.gameObject(), &input.Btn_Home->gameObject()}) {
        input.TopBar.emplace_back(item);
    }

    // Bottom right, under the thumb: start the wave, and draw cards.
    engine::Button& startWave = AddButton(canvas, "Btn_StartWave", ui::kStart, 30.0f);
    RectOf(startWave.gameObject()).Place({1.0f, 1.0f}, {300.0f, 156.0f}, {-28.0f, -28.0f});
    AddLabel(startWave.gameObject(), "Text", "", 44.0f).outlineWidth = 4.0f;
    hud.Btn_StartWave = &startWave;
    BuildWaveForecast(canvas, startWave.gameObject());

    engine::Button& drawCard = AddButton(canvas, "Btn_DrawCard", ui::kDraw, 30.0f);
    RectOf(drawCard.gameObject()).Place({1.0f, 1.0f}, {220.0f, 156.0f}, {-352.0f, -28.0f});
    engine::TextLabel& drawLabel = AddLabel(drawCard.gameObject(), "Text", "Draw", 44.0f);
    RectOf(drawLabel.gameObject()).Place({0.5f, 0.0f}, {200.0f, 60.0f}, {0.0f, 24.0f});
    engine::TextLabel& price = AddLabel(drawCard.gameObject(), "Text_Coin_Btn_DrawCard", "", 36.0f);
    RectOf(price.gameObject()).Place({0.5f, 1.0f}, {200.0f, 52.0f}, {0.0f, -24.0f});
    price.color = ui::kGold;
    hud.Btn_DrawCard = &drawCard;
    hud.Text_Coin_Btn_DrawCard = &price;

    // Bottom left: the hand of cards, or the selected tower's information.
    engine::Image& handPanel =
        AddImage(canvas, "Panel_Handcard", glm::vec4(0.05f, 0.09f, 0.15f, 0.45f), 24.0f);
    engine::RectTransform& handRect = RectOf(handPanel.gameObject());
    handRect.anchorMin = {0.0f, 1.0f};
    handRect.anchorMax = {1.0f, 1.0f};
    handRect.pivot = {0.0f, 1.0f};
    handRect.sizeDelta = {-(24.0f + 600.0f), 300.0f};
    handRect.anchoredPosition = {24.0f, -24.0f};
    input.Panel_Handcard = &handPanel.gameObject();
    // The cards scroll sideways under a masked viewport; the newest card stands first.
    engine::RectTransform& viewport = AddRect(handPanel.gameObject(), "Viewport");
    viewport.Stretch(12.0f);
    // Clipped at the sides only: the selected card rises with its Build button above the strip.
    viewport.gameObject().AddComponent<engine::RectMask>().clipVertically = false;
    engine::RectTransform& content = AddRect(viewport.gameObject(), "HandCard_Content");
    content.anchorMin = {0.0f, 0.0f};
    content.anchorMax = {0.0f, 1.0f};
    content.pivot = {0.0f, 0.5f};
    content.sizeDelta = {0.0f, 0.0f};
    auto& row = content.gameObject().AddComponent<engine::HorizontalLayout>();
    row.spacing = 16.0f;
    row.padding.left = row.padding.right = 8.0f;
    auto& scroll = handPanel.gameObject().AddComponent<engine::ScrollView>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    handPanel.gameObject().AddComponent<HandView>().HandCard_Content = &content.gameObject();
    engine::TextLabel& emptyHand = AddLabel(handPanel.gameObject(), "Text_HandEmpty",
                                            "No cards in hand.\nDraw one to build a tower.", 34.0f);
    RectOf(emptyHand.gameObject()).Stretch(12.0f);
    emptyHand.color = glm::vec4(ui::kText.r, ui::kText.g, ui::kText.b, 0.8f);
    emptyHand.raycastTarget = false;
    auto& hint = handPanel.gameObject().AddComponent<HandHint>();
    hint.Hint = &emptyHand.gameObject();
    hint.Cards = &content.gameObject();
    // At most one card selected; tapping the selected card again puts it back.
    content.gameObject().AddComponent<engine::ToggleGroup>().allowSwitchOff = true;

    engine::Image& towerInfo = AddImage(canvas, "Panel_TowerInfo", ui::kPanel, 24.0f);
    engine::RectTransform& infoRect = RectOf(towerInfo.gameObject());
    infoRect.anchorMin = handRect.anchorMin;
    infoRect.anchorMax = handRect.anchorMax;
    infoRect.pivot = handRect.pivot;
    infoRect.sizeDelta = handRect.sizeDelta;
    infoRect.anchoredPosition = handRect.anchoredPosition;
    auto& info = towerInfo.gameObject().AddComponent<Panel_TowerInfo>();
    engine::Image& picture =
        AddImage(towerInfo.gameObject(), "Image_Tower", glm::vec4(1.0f), 14.0f);
    // Narrow enough for the hand's strip at the largest interface size (656 units): the picture
    // with the Remove button under it, the name and the numbers beside them.
    RectOf(picture.gameObject()).Place({0.0f, 0.0f}, {200.0f, 124.0f}, {24.0f, 22.0f});
    info.Image_Tower = &picture;
    info.Text_Name = &AddLabel(towerInfo.gameObject(), "Text_Name", "", 40.0f,
                               engine::TextAlignment::MiddleLeft);
    RectOf(info.Text_Name->gameObject()).Place({0.0f, 0.0f}, {384.0f, 56.0f}, {248.0f, 20.0f});
    auto statRow = [&towerInfo](const char* caption, float top, glm::vec4 color,
                                engine::Ref<engine::TextLabel>& value,
                                engine::Ref<engine::TextLabel>& bonus) {
        engine::TextLabel& name =
            AddLabel(towerInfo.gameObject(), std::string(caption) + "_Caption", caption,
                     ui::kLeastText, engine::TextAlignment::MiddleLeft);
        RectOf(name.gameObject()).Place({0.0f, 0.0f}, {90.0f, 40.0f}, {248.0f, top});
        name.color = color;
        value = &AddLabel(towerInfo.gameObject(), std::string("Text_") + caption, "",
                          ui::kLeastText, engine::TextAlignment::MiddleLeft);
        RectOf(value->gameObject()).Place({0.0f, 0.0f}, {140.0f, 40.0f}, {348.0f, top});
        bonus = &AddLabel(towerInfo.gameObject(), std::string("Text_") + caption + "_Add", "",
                          ui::kLeastText, engine::TextAlignment::MiddleLeft);
        RectOf(bonus->gameObject()).Place({0.0f, 0.0f}, {130.0f, 40.0f}, {498.0f, top});
        bonus->color = ui::kGold;
    };
    statRow("ATK", 96.0f, glm::vec4(0.92f, 0.36f, 0.3f, 1.0f), info.Text_ATK, info.Text_ATK_Add);
    statRow("RNG", 148.0f, glm::vec4(0.38f, 0.78f, 0.42f, 1.0f), info.Text_RNG, info.Text_RNG_Add);
    statRow("SPD", 200.0f, glm::vec4(0.36f, 0.62f, 0.95f, 1.0f), info.Text_SPD, info.Text_SPD_Add);
    engine::Button& destroy = AddButton(towerInfo.gameObject(), "Btn_Destory", ui::kStart, 24.0f);
    RectOf(destroy.gameObject()).Place({0.0f, 0.0f}, {200.0f, ui::kLeastTap}, {24.0f, 158.0f});
    AddLabel(destroy.gameObject(), "Text", "Remove", 40.0f);
    input.Btn_Destroy = &destroy;
    towerInfo.gameObject().SetActive(false);
    input.Panel_TowerInfo = &towerInfo.gameObject();

    auto& tips = AddPanel<Panel_Tips>(canvas, "Panel_Tips", true);
    RectOf(tips.gameObject()).Place({0.5f, 0.0f}, {800.0f, 320.0f}, {0.0f, 120.0f});
    hud.Panel_Tips = &tips;

    auto& coming = AddPanel<Panel_EnemyComing>(canvas, "Panel_EnemyComing", false);
    engine::Image& banner =
        AddImage(coming.gameObject(), "Banner", glm::vec4(0.45f, 0.08f, 0.1f, 0.82f), 28.0f);
    RectOf(banner.gameObject()).Place({0.5f, 0.36f}, {980.0f, 150.0f});
    AddLabel(banner.gameObject(), "Text", "The enemies are coming!", 64.0f).outlineWidth = 4.0f;
    hud.Panel_EnemyComing = &coming;

    auto& chooseOne = AddPanel<Panel_ChooseOne>(canvas, "Panel_ChooseOne", false);
    engine::GameObject& chooseBox =
        AddDialog(chooseOne.gameObject(), {1200.0f, 660.0f}, "Choose one card", ui::kText);
    // The offered cards in a row, centred in the dialog under its title. Like every dialog it
    // fits the smallest canvas the largest interface leaves (1280 x 720 units).
    engine::RectTransform& offer = AddRect(chooseBox, "Panel");
    offer.Place({0.5f, 0.5f}, {0.0f, 512.0f}, {0.0f, 52.0f});
    offer.gameObject().AddComponent<engine::HorizontalLayout>().spacing = 30.0f;
    chooseOne.Panel = &offer.gameObject();
    hud.Panel_ChooseOne = &chooseOne;

    auto& victory = AddPanel<Panel_Victory>(canvas, "Panel_Victory", false);
    engine::GameObject& victoryBox =
        AddDialog(victory.gameObject(), {760.0f, 400.0f}, "Wave cleared!", ui::kGold);
    engine::TextLabel& next =
        AddLabel(victoryBox, "Text_Next", "The next wave will be larger.", 34.0f);
    RectOf(next.gameObject()).Place({0.5f, 0.0f}, {680.0f, 60.0f}, {0.0f, 140.0f});
    victory.Btn_OK = &AddDialogButton(victoryBox, "Btn_OK", "OK", ui::kStart, {0.0f, -40.0f});
    hud.Panel_Victory = &victory;

    auto& gameOver = AddPanel<Panel_GameOver>(canvas, "Panel_GameOver", false);
    engine::GameObject& overBox =
        AddDialog(gameOver.gameObject(), {1200.0f, 660.0f}, "The home has fallen", ui::kHealth);
    engine::TextLabel& overText =
        AddLabel(overBox, "Text", "The sea takes the archipelago back.", 32.0f);
    RectOf(overText.gameObject()).Place({0.5f, 0.0f}, {1120.0f, 46.0f}, {0.0f, 118.0f});
    // What the match was: the summary on the left, the towers by kind on the right.
    const auto column = [&overBox](const char* name, float left, float width, float size,
                                   engine::TextAlignment alignment, glm::vec4 color) {
        engine::TextLabel& label = AddLabel(overBox, name, "", size, alignment);
        RectOf(label.gameObject()).Place({0.0f, 0.0f}, {width, 330.0f}, {left, 178.0f});
        label.color = color;
        label.lineSpacing = 1.15f;
        return &label;
    };
    constexpr auto kLeft = engine::TextAlignment::UpperLeft;
    constexpr auto kRight = engine::TextAlignment::UpperRight;
    const glm::vec4 caption(0.75f, 0.8f, 0.88f, 1.0f);
    gameOver.Text_Captions = column("Text_Captions", 50.0f, 300.0f, 34.0f, kLeft, caption);
    gameOver.Text_Values = column("Text_Values", 350.0f, 170.0f, 34.0f, kRight, ui::kGold);
    constexpr float kTowerText = ui::kLeastText;
    gameOver.Text_TowerKinds =
        column("Text_TowerKinds", 570.0f, 260.0f, kTowerText, kLeft, ui::kText);
    gameOver.Text_TowerBuilt =
        column("Text_TowerBuilt", 830.0f, 100.0f, kTowerText, kRight, ui::kText);
    gameOver.Text_TowerKills =
        column("Text_TowerKills", 930.0f, 110.0f, kTowerText, kRight, ui::kText);
    gameOver.Text_TowerDamage =
        column("Text_TowerDamage", 1040.0f, 130.0f, kTowerText, kRight, ui::kText);
    gameOver.Text_NewBest = &AddLabel(overBox, "Text_NewBest", "", 34.0f, kLeft);
    RectOf(gameOver.Text_NewBest->gameObject())
        .Place({0.0f, 0.0f}, {470.0f, 46.0f}, {50.0f, 440.0f});
    gameOver.Text_NewBest->color = ui::kGold;
    gameOver.Text_NewBest->gameObject().SetActive(false);
    gameOver.Btn_GoMainMenuScene =
        &AddDialogButton(overBox, "Btn_GoMainMenuScene", "Main menu", ui::kNeutral, {0.0f, -30.0f});
    hud.Panel_GameOver = &gameOver;

    hud.Panel_Settings = &BuildSettingsPanel(canvas);

    BuildHudTelling(canvas, hud, input);

    // The player's settings: the interface's size, and its texts in their language.
    FollowInterfaceSize(canvas);
    canvas.AddComponent<HudRelabel>();
    return canvas;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup) {
    engine::Runtime& runtime = scene.runtime();
    // A match keeps its own clock: its frames count from 0 wherever the runtime has been.
    runtime.RestartGameClock();
    const auto prefabs = std::make_shared<const PrefabDatabase>(setup.prefabs);

    auto& hub = scene.CreateObject("GameManager").AddComponent<GameManager>();

    hub.Prefabs = prefabs;
    hub.HPMax = setup.homeHPMax;
    const engine::Ref<GameManager> match(hub);

    auto& config =
        scene.CreateObject("GameConfigDataManager").AddComponent<GameConfigDataManager>();
    config.GameConfigData = setup.config;
    hub.GameConfigDataManager = &config;

    auto& input = scene.CreateObject("InputManager").AddComponent<InputManager>();
    SoundManager& sounds = BuildSoundManager(scene);

    // The match's event store, as the parts below the match read it.
    const auto storedNum = [match](EventId id) -> std::optional<float> {
        return match ? match->Events().StoredNum(id) : std::nullopt;
    };
    const auto removeStored = [match](EventId id) {
        if (match) {
            match->RemoveEvent(id);
        }
    };

    // Made before the islands: each rebuild of the outlets places the waiting enemies.
    auto& enemies = scene.CreateObject("EnemyManager").AddComponent<EnemyManager>();
    enemies.Config = &config;
    enemies.Prefabs = prefabs;
    enemies.StoredEventNum = storedNum;
    enemies.RemoveStoredEvent = removeStored;
    hub.EnemyManager = &enemies;
    enemies.OnEnemyKilled.AddListener([match](const EnemyBase& enemy) {
        if (match) {
            match->EarnCoins(enemy.CoinDrop() + enemy.EventCoinDrop());
        }
    });
    enemies.OnEnemyReachedHome.AddListener([match](const EnemyBase& enemy) {
        if (match) {
            match->DamageUserHome(enemy);
        }
    });
    enemies.OnWaveCleared.AddListener([match] {
        if (match) {
            match->OnWaveCleared();
        }
    });

    auto& builder = scene.CreateObject("BuilderTowerManager").AddComponent<BuilderTowerManager>();
    builder.Enemies = &enemies;
    builder.Prefabs = prefabs;
    hub.BuilderTowerManager = &builder;
    const engine::Ref<SoundManager> soundsRef(sounds);
    builder.OnMortarShot.AddListener([soundsRef] {
        if (soundsRef && soundsRef->FxPlayer_Tower_5_OnShot) {
            soundsRef->FxPlayer_Tower_5_OnShot->Play();
        }
    });
    builder.OnMortarShellHit.AddListener([soundsRef] {
        if (soundsRef && soundsRef->FxPlayer_Bullet_Mortar_OnHit) {
            soundsRef->FxPlayer_Bullet_Mortar_OnHit->Play();
        }
    });

    // Made after the hub, so the hub's match start has run when the home island is made.
    auto& islands = scene.CreateObject("IslandManager").AddComponent<IslandManager>();
    // Draws below 0.06 raise a ground cell to height 3, below 0.2 to 2, below 0.45 to 1.
    islands.HeightOdds = {0.06f, 0.2f, 0.45f};
    islands.Prefabs = prefabs;
    islands.StoredEventNum = storedNum;
    hub.IslandManager = &islands;
    enemies.Islands = &islands;
    // The first tower, beside the home's exit once the home has risen.
    islands.BuildTower = [builderRef = engine::Ref<BuilderTowerManager>(builder),
                          configRef = engine::Ref<GameConfigDataManager>(config)](
                             Island& island, int rowIndex, int colIndex, int towerTypeId) {
        if (builderRef && configRef) {
            builderRef->BuildTower(island, rowIndex, colIndex,
                                   configRef->GetTowerConfigData(towerTypeId));
        }
    };
    // After each rebuild of the outlets the explore buttons follow them, then the enemies of
    // outlets that closed go and the current wave's are placed at every outlet.
    auto& buttons = scene.CreateObject("ExploreButtons").AddComponent<ExploreButtons>();
    buttons.Islands = &islands;
    buttons.ButtonTemplate = prefabs->ExploreButton;
    islands.OnOutletsRebuilt.AddListener([buttonsRef = engine::Ref<ExploreButtons>(buttons),
                                          enemiesRef = engine::Ref<EnemyManager>(enemies),
                                          match](const std::vector<IslandOutletDataRef>& dropped) {
        if (buttonsRef) {
            buttonsRef->Rebuild();
        }
        if (enemiesRef) {
            enemiesRef->DropWaiting(dropped);
            enemiesRef->GenerateAllWaitEnemy(match ? match->GetWave() : 0);
        }
    });
    // A new island lets the selected cell go, and the camera frames it.
    islands.OnIslandMade.AddListener(
        [match, inputRef = engine::Ref<InputManager>(input)](Island& island) {
            if (match) {
                match->SelectCell(std::nullopt);
            }
            if (inputRef) {
                inputRef->FrameNewIsland(island);
            }
        });

    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& hudCanvas = BuildHud(scene, input);
    // The labels and buttons standing on the map keep off the hand's strip (see-through, and
    // where a finger rests), the buttons beside it and the status panel (which lets taps
    // through); under the round buttons of the top row they may pass, those take the taps.
    for (const char* name :
         {"Panel_Status", "Panel_Handcard", "Panel_TowerInfo", "Btn_DrawCard", "Btn_StartWave"}) {
        if (engine::GameObject* widget = hudCanvas.FindChild(name)) {
            widget->AddComponent<engine::CoversWorldLabels>();
        }
    }
    // The map at a finger's scale: on a phone's landscape screen (390 points high) the band
    // between the top row and the hand's strip is about 220 points, which this view spans with
    // about 4.3 cells of the ground, so that the farthest row of the island in the middle has
    // cells about 50 points across. New islands and tapped cells are framed from the same height
    // and field of view, so the scale holds as the view moves about; a larger screen shows the
    // same in proportion, its cells larger.
    constexpr float kTopViewHeight = 9.4f;
    constexpr float kTopViewFieldOfView = 20.0f;
    const CameraRig rig =
        BuildCameraRig(scene, glm::vec3(0.0f), kTopViewHeight, kTopViewFieldOfView);
    input.MainCamera = rig.mainCamera;
    input.Vcam_TOP = rig.topView;
    input.Vcam_TOP_Preview_1 = rig.preview1;
    // The secondary camera rides beside the live view, looking down at the sea; it is not a game
    // camera, so nothing draws through it.
    engine::GameObject& ripple = scene.CreateObject("CameraRipple");
    ripple.transform().localPosition = glm::vec3(25.0f, kTopViewHeight, 25.0f);
    ripple.transform().localRotation = engine::FromEuler({0.0f, 90.0f, 0.0f});
    auto& rippleCamera = ripple.AddComponent<engine::Camera>();
    rippleCamera.cameraType = engine::CameraType::Preview;
    input.CameraRipple = &rippleCamera;
    input.Vcam_TOP_Preview_2 = rig.preview2;
    BuildSea(scene);
    BuildSelectionMarks(scene, input);
    AddRotateHint(scene);
    // A player's match is saved as it goes, when there is a user folder; made last, so it
    // starts after every other part and its first mark is the match as it begins.
    scene.CreateObject("MatchKeeper").AddComponent<MatchKeeper>();
    LocalizeTexts(scene);
}

// Called to make the game known to the runtime, not to start it: the scene is built only when the
// scene manager runs the callback. homeHPMax is not set here, so it keeps the default from
// GameSceneSetup.
void RegisterGame(engine::Runtime& runtime, std::shared_ptr<const GameConfigData> config) {
    GameSceneSetup setup;
    setup.config = std::move(config);
    setup.prefabs = MakePrefabDatabase();
    // Done before the scene is registered, so the paths are in place by the time a scene can be
    // built.
    RegisterPrefabs(runtime.resources(), setup.prefabs);
    runtime.Get<engine::SceneManager>().Register(
        kGameSceneName, [setup](engine::Scene& scene) { BuildGameScene(scene, setup); });
}

}  // namespace skerry
