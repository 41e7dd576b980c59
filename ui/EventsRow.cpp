/*
 * Shows the match's stored events as a row of icons, each with a tag, a value and a tip on tap.
 * Nothing is patched in place: Refresh, run at start and at each change of the events, destroys
 * the icons it made before and makes new ones from the template. The free functions turn an
 * event's id, name and value into the short texts of its icon.
 */
#include "ui/EventsRow.h"

#include <array>
#include <utility>

#include "cards/EventCatalogue.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/Panel_Tips.h"
#include "ui/SoundManager.h"
#include "ui/Texts.h"

namespace skerry {

namespace {

// The short words of the stored events' icons, by event id.
constexpr std::array<std::pair<int, const char*>, 9> kTags = {{
    {32, "Rust"},
    {33, "Fog"},
    {34, "Bounty"},
    {36, "Trade"},
    {37, "Hills"},
    {38, "Highs"},
    {39, "Peaks"},
    {40, "Map"},
    {43, "Light"},
}};

// Events whose value is taken off something (the price of the next exploration).
constexpr int kLessenedById[] = {40};

}  // namespace

std::string EventTag(int eventId, const std::string& name, Language language) {
    for (const auto& [id, tag] : kTags) {
        if (id == eventId) {
            return Text(tag, language);
        }
    }
    // A name of two words such as "Iron Rain" gives "Iron"; one without a space, or an id standing
    // in for a missing name, comes back whole.
    const std::size_t space = name.find(' ');
    return space == std::string::npos ? name : name.substr(0, space);
}

std::string EventValueText(int eventId, float num) {
    if (num == 0.0f) {
        return {};
    }
    bool lessens = false;
    for (const int id : kLessenedById) {
        lessens = lessens || id == eventId;
    }
    // The sign follows from the event's id and not from num: event 40 with 30 reads "-30", event
    // 34 with 5 reads "+5".
    std::string text = lessens ? "-" : "+";
    text += engine::FormatNumber(num);
    return text;
}

// The tag, value and tip are all made here in the language of the moment, so a change of language
// shows only after another init.
void EventIcon::init(const EventData& event, const GameConfigDataEntity_Event* row) {
    _id = event.ID;
    const Language language = LanguageOf(runtime());
    const std::string name = row != nullptr ? EventName(*row, language) : std::to_string(event.ID);
    _tip = row != nullptr ? name + (language == Language::Chinese ? "：" : ": ") +
                                EventIntro(*row, event.Num, language)
                          : name;
    if (Text_Tag) {
        Text_Tag->SetText(EventTag(event.ID, name, language));
    }
    if (Text_Value) {
        Text_Value->SetText(EventValueText(event.ID, event.Num));
    }
}

void EventsRow::Start() {
    _match = GameManager::instance(runtime());
    if (GameManager* match = _match.get()) {
        _listener = match->OnEventsChanged.AddListener([this] { Refresh(); });
    }
    Refresh();
}

void EventsRow::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnEventsChanged.RemoveListener(_listener);
    }
}

void EventsRow::Refresh() {
    const GameManager* match = _match.get();
    engine::GameObject* row = Row.get();
    if (match == nullptr || row == nullptr) {
        return;
    }
    for (const auto& icon : _icons) {
        if (icon) {
            runtime().Destroy(icon->gameObject());
        }
    }
    _icons.clear();
    // Checked after the old icons are gone, so a missing template leaves the row empty and not out
    // of date.
    if (!IconTemplate) {
        return;
    }
    const GameConfigDataManager* config = match->GameConfigDataManager.get();
    for (const EventData& event : match->Events().StoredEvents()) {
        engine::GameObject& object = runtime().Instantiate(*IconTemplate, row);
        object.SetAsLastSibling();
        auto* icon = object.GetComponentInChildren<EventIcon>(true);
        // Such an object could not be listed in _icons, so no later Refresh would remove it from
        // the row; it has to go now.
        if (icon == nullptr) {
            runtime().Destroy(object);
            continue;
        }
        // Stays null when no row has the event's id, and init then shows the id itself as name and
        // tip. The search does not stop at a match, so the last of several rows would count.
        const GameConfigDataEntity_Event* eventRow = nullptr;
        if (config != nullptr) {
            for (const GameConfigDataEntity_Event& candidate : config->GetEventConfigDataList()) {
                if (candidate.ID == event.ID) {
                    eventRow = &candidate;
                }
            }
        }
        icon->init(event, eventRow);
        if (icon->Btn) {
            // The handler holds a Ref to the icon and tests it before reading the tip, as icons
            // are replaced at every Refresh.
            icon->Btn->onClick.AddListener([this, ref = engine::Ref<EventIcon>(*icon)] {
                PlayButtonClick(runtime());
                if (ref && Panel_Tips) {
                    Panel_Tips->AddTip(ref->TipText(), kTipSeconds);
                }
            });
        }
        _icons.emplace_back(*icon);
    }
}

}  // namespace skerry
