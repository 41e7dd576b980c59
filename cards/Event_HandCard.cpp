/*
 * Sets up an event card from its table row and the value drawn when it was offered, and passes a
 * click on its use button to the InputManager. The value is written into the description and also
 * kept, so the text and the later effect use the same number.
 */
#include "cards/Event_HandCard.h"

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "ui/SoundManager.h"

namespace skerry {

std::string FillIntro(const std::string& intro, float value) {
    const std::string number = engine::FormatNumber(value);
    std::string text;
    std::size_t from = 0;
    // The search runs over intro and not over the growing text, so inserted digits are not scanned
    // again. For "a{}b{}" the marks lie at 1 and 4, from becomes 3 and then 6, and the tail is
    // empty.
    for (std::size_t at = intro.find("{}"); at != std::string::npos; at = intro.find("{}", from)) {
        text.append(intro, from, at - from).append(number);
        from = at + 2;
    }
    return text.append(intro, from, std::string::npos);
}

void Event_HandCard::init(const GameConfigDataEntity_Event* eventConfigData, float eventNum) {
    _eventNum = eventNum;
    _configData = eventConfigData;
    if (_configData != nullptr) {
        if (Text_Name) {
            Text_Name->SetText(_configData->NameEN);
        }
        if (Text_Intro) {
            Text_Intro->SetText(FillIntro(_configData->IntroEN, eventNum));
        }
    }
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
    // A second init must not add a second listener, or one click would use the card twice.
    if (Btn_Use && !_listening) {
        Btn_Use->onClick.AddListener([this] { onClickBtn_Use(); });
        _listening = true;
    }
    HideUseButton();
}

void Event_HandCard::onClickBtn_Use() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the event card is not used")) {
        if (hub->InputManager) {
            hub->InputManager->UseEventrHandCard(*this);
        }
    }
}

}  // namespace skerry
