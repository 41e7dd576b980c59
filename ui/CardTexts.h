#pragma once

#include "ui/GameSettings.h"

namespace skerry {

class Btn_ChooseOneCard_Event;
class Btn_ChooseOneCard_Tower;
class Event_HandCard;
class Tower_HandCard;

// The words a card shows, in `language`, from its configuration row: its name, and an event's
// description with its value. The cards write them when they are made and again when the
// language changes (HudRelabel).
void WriteCardTexts(Tower_HandCard& card, Language language);
void WriteCardTexts(Event_HandCard& card, Language language);
void WriteCardTexts(Btn_ChooseOneCard_Tower& card, Language language);
void WriteCardTexts(Btn_ChooseOneCard_Event& card, Language language);

}  // namespace skerry
