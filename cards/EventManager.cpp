/*
 * Keeps the active events in a map for lookup by id and, beside it, a list of ids in first-stored
 * order, which the map's key order cannot give. Both hold the same ids: a new id is added to both,
 * removal erases it from both, and replacing a value leaves its place in the list alone.
 */
#include "cards/EventManager.h"

#include <algorithm>

namespace skerry {

void EventManager::Awake() {
    _eventDic.clear();
    _order.clear();
}

std::optional<EventData> EventManager::GetEventData(int id) const {
    const auto found = _eventDic.find(id);
    return found != _eventDic.end() ? std::optional<EventData>(found->second) : std::nullopt;
}

void EventManager::SetEventData(int id) {
    SetEventData(id, EventData(id, 0.0f));
}

void EventManager::SetEventData(int id, float num) {
    SetEventData(id, EventData(id, num));
}

void EventManager::SetEventData(int id, const EventData& eventData) {
    if (const auto found = _eventDic.find(id); found != _eventDic.end()) {
        found->second = eventData;
        return;
    }
    _eventDic.emplace(id, eventData);
    _order.push_back(id);
}

void EventManager::RemoveEventData(int id) {
    if (_eventDic.erase(id) > 0) {
        std::erase(_order, id);
    }
}

std::vector<EventData> EventManager::StoredEvents() const {
    std::vector<EventData> events;
    for (const int id : _order) {
        // at() throws for an id the map lacks, so the list must not hold an id that was removed.
        events.push_back(_eventDic.at(id));
    }
    return events;
}

}  // namespace skerry
