#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/EventId.h"

namespace skerry {

// One stored event: its id and its value (0 for a plain flag).
struct EventData {
    EventData(int id, float num) : ID(id), Num(num) {}
    int ID;
    float Num;
    bool operator==(const EventData&) const = default;
};

// The match's store of active events, at most one per id: used event cards put theirs here and
// the parts they change (a wave start, island generation, the exploration price) read them.
// A match starts with none stored.
class EventStore {
public:
    // The stored event of that id, if any.
    std::optional<EventData> GetEventData(int id) const;
    std::optional<EventData> GetEventData(EventId id) const { return GetEventData(ToInt(id)); }
    // The stored value of an event, none when it is not stored.
    std::optional<float> StoredNum(EventId id) const;
    bool IsStored(EventId id) const { return GetEventData(id).has_value(); }
    void SetEventData(int id);
    void SetEventData(int id, float num);
    // Replaces the stored event of that id, or adds it; a second store never combines values.
    void SetEventData(int id, const EventData& eventData);
    void RemoveEventData(int id);
    void RemoveEventData(EventId id) { RemoveEventData(ToInt(id)); }
    // The stored events in the order they were first stored.
    std::vector<EventData> StoredEvents() const;

private:
    std::map<int, EventData> _eventDic;
    std::vector<int> _order;
};

}  // namespace skerry
