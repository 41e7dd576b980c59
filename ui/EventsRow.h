#pragma once

#include "ui/GameSettings.h"

#include <string>
#include <vector>

#include "cards/EventStore.h"
#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class GameManager;
class Panel_Tips;

// One icon of the events row: a short tag for the event and its value.
class EventIcon : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::TextLabel> Text_Tag;
    engine::Ref<engine::TextLabel> Text_Value;

    int EventID() const { return _id; }
    const std::string& TipText() const { return _tip; }
    void init(const EventData& event, const GameConfigDataEntity_Event* row);

private:
    int _id = 0;
    std::string _tip;
};

// The events in effect, as a row of small icons near the status panel, in the order they were
// stored: one per event of the match's store, each with its value. A tap on one tells what it does
// (its description with the value) as a tip.
class EventsRow : public engine::Component {
public:
    using ListedAs = EventsRow;

    engine::Ref<engine::GameObject> Row;  // the icons are its children
    engine::TemplateRef IconTemplate;     // an EventIcon
    engine::Ref<skerry::Panel_Tips> Panel_Tips;
    static constexpr float kTipSeconds = 4.0f;

    const std::vector<engine::Ref<EventIcon>>& Icons() const { return _icons; }
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> _match;
    std::vector<engine::Ref<EventIcon>> _icons;
    int _listener = 0;
};

// The tag an event's icon shows: a short word for the events that stay in the store, else the
// first word of its name.
std::string EventTag(int eventId, const std::string& name, Language language = Language::English);
// The value an event's icon shows: "+5", "-30", or nothing for a plain flag.
std::string EventValueText(int eventId, float num);

}  // namespace skerry
