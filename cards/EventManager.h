#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace skerry {

// One stored event: its id and its value (0 for a plain flag).
struct EventData {
    EventData(int id, float num) : ID(id), Num(num) {}
    int ID;
    float Num;
};

// The match's store of active events, at most one per id: used event cards put theirs here and
// the parts they change (a wave start, island generation, the exploration price) read them.
// A match starts with none stored.
class EventManager : public engine::Component {
public:
    // The stored event of that id, if any.
    std::optional<EventData> GetEventData(int id) const;
    void SetEventData(int id);
    void SetEventData(int id, float num);
    // Replaces the stored event of that id, or adds it; a second store never combines values.
    void SetEventData(int id, const EventData& eventData);
    void RemoveEventData(int id);
    // The stored events in the order they were first stored.
    std::vector<EventData> StoredEvents() const;

protected:
    void Awake() override;

private:
    std::map<int, EventData> _eventDic;
    std::vector<int> _order;
};

}  // namespace skerry
