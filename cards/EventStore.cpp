/*
 * Keeps events in a map for lookup by id and their ids in a separate list for order; storing and
 * removing update both, so each listed id has its map entry.
 */
#include "cards/EventStore.h"

#include <algorithm>

namespace skerry {

std::optional<EventData> EventStore::GetEventData(int id) const {
    const auto found = _eventDic.find(id);
    return found != _eventDic.end() ? std::optional<EventData>(found->second) : std::nullopt;
}

std::optional<float> EventStore::StoredNum(EventId id) const {
    const std::optional<EventData> event = GetEventData(id);
    return event ? std::optional<float>(event->Num) : std::nullopt;
}

void EventStore::SetEventData(int id) {
    SetEventData(id, EventData(id, 0.0f));
}

void EventStore::SetEventData(int id, float num) {
    SetEventData(id, EventData(id, num));
}

void EventStore::SetEventData(int id, const EventData& eventData) {
    if (const auto found = _eventDic.find(id); found != _eventDic.end()) {
        // Only the map changes here, so an event stored again keeps its first place: storing 5, 9
        // and 5 again lists 5, 9.
        found->second = eventData;
        return;
    }
    _eventDic.emplace(id, eventData);
    _order.push_back(id);
}

void EventStore::RemoveEventData(int id) {
    if (_eventDic.erase(id) > 0) {
        std::erase(_order, id);
    }
}

std::vector<EventData> EventStore::StoredEvents() const {
    std::vector<EventData> events;
    for (const int id : _order) {
        events.push_back(_eventDic.at(id));
    }
    return events;
}

}  // namespace skerry
