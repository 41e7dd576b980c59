#include "prefabs/GamePrefabs.h"

#include "cards/Event_HandCard.h"
#include "cards/Tower_HandCard.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Bar.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/Panel_Tips.h"
#include "ui/Tip.h"

namespace skerry {

namespace {

constexpr float kCardBarMax = 10.0f;

// The parts every hand card has: the face with its picture, and the hidden use button.
template <class Card>
Card& BuildCardBase(engine::GameObject& root, const char* useLabel) {
    auto& card = root.AddComponent<Card>();
    engine::GameObject& face = root.CreateChild("CardBG");
    card.CardBG = &face;
    card.Picture = &AddImage(face, "Picture");
    engine::Button& use = AddButton(root, "Btn_Use");
    card.Btn_Use = &use;
    card.Text_Btn_Use = &AddLabel(use.gameObject(), "Text_Btn_Use", useLabel);
    use.gameObject().SetActive(false);
    return card;
}

engine::TemplateRef TowerHandCardTemplate() {
    return engine::MakeTemplate("Tower_HandCard", [](engine::GameObject& root) {
        auto& card = BuildCardBase<Tower_HandCard>(root, "Build");
        engine::GameObject& face = *card.CardBG.get();
        card.Text_Name = &AddLabel(face, "Text_Name", "");
        card.Bar_ATK = &AddBar(face, "Bar_ATK", kCardBarMax);
        card.Bar_RNG = &AddBar(face, "Bar_RNG", kCardBarMax);
        card.Bar_SPD = &AddBar(face, "Bar_SPD", kCardBarMax);
    });
}

engine::TemplateRef EventHandCardTemplate() {
    return engine::MakeTemplate("Event_HandCard", [](engine::GameObject& root) {
        auto& card = BuildCardBase<Event_HandCard>(root, "Use");
        engine::GameObject& face = *card.CardBG.get();
        card.Text_Name = &AddLabel(face, "Text_Name", "");
        card.Text_Intro = &AddLabel(face, "Text_Intro", "");
    });
}

engine::TemplateRef TipTemplate() {
    return engine::MakeTemplate("Tip", [](engine::GameObject& root) {
        auto& tip = root.AddComponent<Tip>();
        tip.Text_Tip = &AddLabel(root, "Text_Tip", "");
    });
}

}  // namespace

PrefabDatabase MakePrefabDatabase() {
    PrefabDatabase prefabs;
    prefabs.Tower_HandCard = TowerHandCardTemplate();
    prefabs.Event_HandCard = EventHandCardTemplate();
    prefabs.Tip = TipTemplate();
    return prefabs;
}

void RegisterPrefabs(engine::Resources& resources, const PrefabDatabase& prefabs) {
    resources.AddTemplate("Prefabs/UI/Tower_HandCard", prefabs.Tower_HandCard);
    resources.AddTemplate("Prefabs/UI/Event_HandCard", prefabs.Event_HandCard);
    resources.AddTemplate("Prefabs/UI/Tip", prefabs.Tip);
}

}  // namespace skerry
