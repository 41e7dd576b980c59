#include "prefabs/GamePrefabs.h"

#include <tuple>
#include <utility>

#include "engine/widgets/Toggle.h"
#include "prefabs/EnemyPrefabs.h"
#include "prefabs/TowerPrefabs.h"
#include "ui/ChooseOneCards.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Bar.h"
#include "prefabs/IslandPrefabs.h"
#include "prefabs/WidgetBuilders.h"
#include "prefabs/WorldPrefabs.h"
#include "ui/Event_HandCard.h"
#include "ui/LocalizedText.h"
#include "ui/Panel_Tips.h"
#include "ui/Tip.h"
#include "ui/Tower_HandCard.h"

namespace skerry {

namespace {

constexpr float kCardBarMax = 10.0f;
// A hand card, in the strip's 276 units of height. Its texts are the least size, so the card is
// as wide as a tower's name and a stat row at that size need; the strip shows fewer cards and
// scrolls.
constexpr glm::vec2 kCardSize{244.0f, 264.0f};
constexpr float kCardMargin = 10.0f;
constexpr float kCardInside = kCardSize.x - 2.0f * kCardMargin;  // what its texts have across
constexpr glm::vec4 kTowerCardFace{0.16f, 0.24f, 0.36f, 0.96f};
constexpr glm::vec4 kEventCardFace{0.3f, 0.2f, 0.4f, 0.96f};
constexpr glm::vec4 kEventTitle{1.0f, 0.86f, 0.5f, 1.0f};
// One colour for each stat, used by the bars of the hand card and the captions of the offered
// card. The tower panel in GameScene.cpp repeats the same values, so a change here needs one there
// too.
constexpr glm::vec4 kAttack{0.92f, 0.36f, 0.3f, 1.0f};
constexpr glm::vec4 kRange{0.38f, 0.78f, 0.42f, 1.0f};
constexpr glm::vec4 kSpeed{0.36f, 0.62f, 0.95f, 1.0f};
constexpr glm::vec4 kBarBack{0.05f, 0.08f, 0.13f, 0.9f};

// The parts every hand card has: the face with its picture, and the use button above the face,
// hidden until the card is selected.
template <class Card>
Card& BuildCardBase(engine::GameObject& root, const char* useLabel, glm::vec4 faceColor) {
    RectOf(root).Place({0.0f, 0.5f}, kCardSize);
    auto& card = root.AddComponent<Card>();
    root.AddComponent<engine::Toggle>();  // a tap on the card selects it
    engine::Image& face = AddImage(root, "CardBG", faceColor, 16.0f);
    card.CardBG = &face.gameObject();
    engine::Image& picture = AddImage(face.gameObject(), "Picture", glm::vec4(1.0f), 10.0f);
    // The card pictures' own shape, 512 x 312.
    RectOf(picture.gameObject()).Place({0.5f, 0.0f}, {150.0f, 92.0f}, {0.0f, 12.0f});
    picture.raycastTarget = false;
    card.Picture = &picture;
    // On the face, so it rises with the selected card and stays clear of its picture.
    engine::Button& use = AddButton(face.gameObject(), "Btn_Use", ui::kStart, 18.0f);
    RectOf(use.gameObject()).Place({0.5f, 0.0f}, {kCardInside, ui::kLeastTap}, {0.0f, -12.0f});
    RectOf(use.gameObject()).pivot = {0.5f, 1.0f};
    card.Btn_Use = &use;
    card.Text_Btn_Use = &AddLabel(use.gameObject(), "Text_Btn_Use", useLabel, 40.0f);
    use.gameObject().SetActive(false);
    return card;
}

// A caption and a bar on one line of a tower card, the caption in the bar's colour.
engine::Bar& AddStatRow(engine::GameObject& face, const char* name, const char* caption, float top,
                        glm::vec4 color) {
    constexpr float kRow = 36.0f;
    constexpr float kCaption = 68.0f;  // "ATK", or two Chinese characters
    constexpr float kBarHeight = 14.0f;
    engine::TextLabel& label = AddLabel(face, std::string(name) + "_Caption", caption,
                                        ui::kLeastText, engine::TextAlignment::MiddleLeft);
    RectOf(label.gameObject()).Place({0.0f, 0.0f}, {kCaption, kRow}, {kCardMargin + 4.0f, top});
    label.color = color;
    label.ellipsis = true;
    engine::Bar& bar = AddBar(face, name, kCardBarMax, color, kBarBack, 6.0f);
    const float barLeft = kCardMargin + 4.0f + kCaption + 6.0f;
    RectOf(bar.gameObject())
        .Place({0.0f, 0.0f}, {kCardSize.x - kCardMargin - 4.0f - barLeft, kBarHeight},
               {barLeft, top + (kRow - kBarHeight) * 0.5f});
    bar.SetValue(0.0f);
    return bar;
}

engine::TemplateRef TowerHandCardTemplate() {
    return engine::MakeTemplate("Tower_HandCard", [](engine::GameObject& root) {
        auto& card = BuildCardBase<Tower_HandCard>(root, "Build", kTowerCardFace);
        engine::GameObject& face = *card.CardBG.get();
        // The picture, the name under it, then a row for each of the attack, range and speed.
        card.Text_Name = &AddLabel(face, "Text_Name", "", ui::kLeastText);
        RectOf(card.Text_Name->gameObject())
            .Place({0.5f, 0.0f}, {kCardInside, 36.0f}, {0.0f, 108.0f});
        card.Text_Name->ellipsis = true;
        card.Bar_ATK = &AddStatRow(face, "Bar_ATK", "ATK", 146.0f, kAttack);
        card.Bar_RNG = &AddStatRow(face, "Bar_RNG", "RNG", 183.0f, kRange);
        card.Bar_SPD = &AddStatRow(face, "Bar_SPD", "SPD", 220.0f, kSpeed);
    });
}

// An offered card: a large face that is one button, its picture, name and what it does, its
// texts the least size.
constexpr glm::vec2 kOfferCardSize{360.0f, 512.0f};
constexpr float kOfferText = ui::kLeastText;

template <class Card>
Card& BuildOfferCard(engine::GameObject& root, glm::vec4 faceColor) {
    RectOf(root).Place({0.0f, 0.5f}, kOfferCardSize);
    engine::Button& face = AddButton(root, "Face", faceColor, 20.0f);
    auto& card = face.gameObject().AddComponent<Card>();
    engine::Image& picture = AddImage(face.gameObject(), "Picture", glm::vec4(1.0f), 12.0f);
    RectOf(picture.gameObject()).Place({0.5f, 0.0f}, {190.0f, 104.0f}, {0.0f, 12.0f});
    picture.raycastTarget = false;
    card.Picture = &picture;
    card.Text_Name = &AddLabel(face.gameObject(), "Text_Name", "", 34.0f);
    RectOf(card.Text_Name->gameObject()).Place({0.5f, 0.0f}, {340.0f, 42.0f}, {0.0f, 120.0f});
    return card;
}

// A wrapped text of an offered card, from `top`.
engine::TextLabel& AddOfferText(engine::GameObject& face, const char* name, float top,
                                float height) {
    engine::TextLabel& text =
        AddLabel(face, name, "", kOfferText, engine::TextAlignment::UpperCenter);
    text.wordWrap = true;
    RectOf(text.gameObject()).Place({0.5f, 0.0f}, {336.0f, height}, {0.0f, top});
    return text;
}

engine::TemplateRef OfferTowerCardTemplate() {
    return engine::MakeTemplate("Btn_ChooseOneCard_Tower", [](engine::GameObject& root) {
        auto& card = BuildOfferCard<Btn_ChooseOneCard_Tower>(root, kTowerCardFace);
        engine::GameObject& face = card.gameObject();
        card.Text_Info = &AddOfferText(face, "Text_Info", 164.0f, 120.0f);
        card.Text_Strength = &AddOfferText(face, "Text_Strength", 286.0f, 110.0f);
        card.Text_Strength->color = ui::kGold;
        // Caption, bar and number: the bar as the hand's card shows it, the number beside it.
        auto stat = [&face](const char* name, const char* bar, const char* caption, float top,
                            glm::vec4 color) {
            engine::TextLabel& label = AddLabel(face, std::string(name) + "_Caption", caption,
                                                kOfferText, engine::TextAlignment::MiddleLeft);
            RectOf(label.gameObject()).Place({0.0f, 0.0f}, {70.0f, 38.0f}, {18.0f, top});
            label.color = color;
            engine::Bar& fill = AddBar(face, bar, kCardBarMax, color, kBarBack, 6.0f);
            RectOf(fill.gameObject()).Place({0.0f, 0.0f}, {96.0f, 14.0f}, {90.0f, top + 12.0f});
            fill.SetValue(0.0f);
            engine::TextLabel& value =
                AddLabel(face, name, "", kOfferText, engine::TextAlignment::MiddleRight);
            RectOf(value.gameObject()).Place({1.0f, 0.0f}, {176.0f, 38.0f}, {-14.0f, top});
            return std::pair{&value, &fill};
        };
        std::tie(card.Text_ATK, card.Bar_ATK) = stat("Text_ATK", "Bar_ATK", "ATK", 396.0f, kAttack);
        std::tie(card.Text_RNG, card.Bar_RNG) = stat("Text_RNG", "Bar_RNG", "RNG", 432.0f, kRange);
        std::tie(card.Text_SPD, card.Bar_SPD) = stat("Text_SPD", "Bar_SPD", "SPD", 468.0f, kSpeed);
    });
}

engine::TemplateRef OfferEventCardTemplate() {
    return engine::MakeTemplate("Btn_ChooseOneCard_Event", [](engine::GameObject& root) {
        auto& card = BuildOfferCard<Btn_ChooseOneCard_Event>(root, kEventCardFace);
        RectOf(card.Text_Name->gameObject()).Place({0.5f, 0.0f}, {360.0f, 44.0f}, {0.0f, 30.0f});
        card.Text_Name->color = kEventTitle;
        card.Text_Intro = &AddOfferText(card.gameObject(), "Text_Intro", 90.0f, 400.0f);
    });
}

engine::TemplateRef EventHandCardTemplate() {
    return engine::MakeTemplate("Event_HandCard", [](engine::GameObject& root) {
        auto& card = BuildCardBase<Event_HandCard>(root, "Use", kEventCardFace);
        engine::GameObject& face = *card.CardBG.get();
        // No picture: the name on two lines at most at the top, and the rest of the face for
        // what the card does, as many lines as it holds. A longer text ends in "…": the box
        // beside the hand shows it whole while the card is raised.
        card.Picture->gameObject().SetActive(false);
        card.Text_Name = &AddLabel(face, "Text_Name", "", ui::kLeastText);
        RectOf(card.Text_Name->gameObject())
            .Place({0.5f, 0.0f}, {kCardInside, 66.0f}, {0.0f, kCardMargin});
        card.Text_Name->color = kEventTitle;
        card.Text_Name->wordWrap = true;
        card.Text_Name->ellipsis = true;
        constexpr float kIntroTop = kCardMargin + 66.0f + 6.0f;
        card.Text_Intro =
            &AddLabel(face, "Text_Intro", "", ui::kLeastText, engine::TextAlignment::UpperCenter);
        card.Text_Intro->wordWrap = true;
        card.Text_Intro->ellipsis = true;
        RectOf(card.Text_Intro->gameObject())
            .Place({0.5f, 0.0f}, {kCardInside, kCardSize.y - kIntroTop - kCardMargin},
                   {0.0f, kIntroTop});
    });
}

engine::TemplateRef TipTemplate() {
    return engine::MakeTemplate("Tip", [](engine::GameObject& root) {
        RectOf(root).Place({0.5f, 0.0f}, {Tip::kWidth, Tip::HeightFor(1, ui::kLeastText)});
        auto& tip = root.AddComponent<Tip>();
        AddImage(root, "Back", ui::kPanel, 18.0f).raycastTarget = false;
        tip.Text_Tip = &AddLabel(root, "Text_Tip", "", ui::kLeastText);
        RectOf(tip.Text_Tip->gameObject()).Stretch(Tip::kPadding);
        tip.Text_Tip->wordWrap = true;
        tip.Text_Tip->ellipsis = true;
    });
}

}  // namespace

PrefabDatabase MakePrefabDatabase() {
    PrefabDatabase prefabs;
    prefabs.UserHome = MakeUserHomeTemplate();
    prefabs.Island = MakeIslandTemplate();
    prefabs.Cells = MakeCellLooks();
    // The interface's templates with their fixed texts in the player's language.
    prefabs.ExploreButton = Localized(MakeExploreButtonTemplate());
    prefabs.Tower_HandCard = Localized(TowerHandCardTemplate());
    prefabs.Event_HandCard = Localized(EventHandCardTemplate());
    prefabs.Tip = TipTemplate();
    prefabs.Btn_ChooseOneCard_Tower = Localized(OfferTowerCardTemplate());
    prefabs.Btn_ChooseOneCard_Event = Localized(OfferEventCardTemplate());
    prefabs.Effect_EnemyDropCoin = MakeEnemyCoinEffectTemplate();
    AddProjectileTemplates(prefabs);
    return prefabs;
}

// The hand cards and the tip go in as the same references the database holds, so both ways lead to
// one template. Enemies and towers are built during this call, with the path that comes with each
// template.
void RegisterPrefabs(engine::Resources& resources, const PrefabDatabase& prefabs) {
    resources.AddTemplate("Prefabs/UI/Tower_HandCard", prefabs.Tower_HandCard);
    resources.AddTemplate("Prefabs/UI/Event_HandCard", prefabs.Event_HandCard);
    resources.AddTemplate("Prefabs/UI/Tip", prefabs.Tip);
    for (auto& [path, enemy] : MakeEnemyTemplates()) {
        resources.AddTemplate(path, enemy);
    }
    for (auto& [path, tower] : MakeTowerTemplates()) {
        resources.AddTemplate(path, tower);
    }
}

}  // namespace skerry
