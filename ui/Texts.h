#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "config/GameConfigData.h"
#include "ui/GameSettings.h"

namespace engine {
class Runtime;
}

namespace skerry {

// The interface's texts in every language, in one table (ui/Texts.cpp) keyed by the English
// text, which is the game's own. To add a text: write it in English where the screen shows it
// and add its line to the table; a test checks that every text of the screen has a line and
// that every character of the table is in the shipped font. "{}" in a text stands for a value
// filled in when it is shown ("Wave: {}").
struct InterfaceText {
    std::string_view english;
    std::string_view chinese;
};
std::span<const InterfaceText> InterfaceTexts();

// Whether the table has a line for this English text.
bool HasInterfaceText(std::string_view english);
// The text in `language`: the table's line for it, or the English itself where there is none.
std::string Text(std::string_view english, Language language);
// The same with each "{}" replaced by the next of `values`.
std::string Text(std::string_view english, Language language,
                 std::initializer_list<std::string_view> values);
// In the language of the runtime's settings.
std::string Text(engine::Runtime& runtime, std::string_view english);
std::string Text(engine::Runtime& runtime, std::string_view english,
                 std::initializer_list<std::string_view> values);
Language LanguageOf(engine::Runtime& runtime);

// The cards' texts from the configuration: NameEN and IntroEN, or NameCN and IntroCN in
// Chinese (written for the shipped font, see InShippedFont). An intro's "{}" is the card's value.
// A tower's Info has no Chinese column: the interface's table has a line for each shipped one.
std::string TowerName(const GameConfigDataEntity_Tower& row, Language language);
std::string TowerInfo(const GameConfigDataEntity_Tower& row, Language language);
std::string EnemyName(const GameConfigDataEntity_Enemy& row, Language language);
std::string EventName(const GameConfigDataEntity_Event& row, Language language);
std::string EventIntro(const GameConfigDataEntity_Event& row, float value, Language language);

// Chinese text of the configuration (simplified characters) as the shipped font can draw it.
// The font (DotGothic16) is Japanese: it has most of the ideographs, but not 73 of the
// simplified ones the configuration uses. Each of those is written in its traditional form
// (伤 as 傷, 岛 as 島), or its Japanese one where the font has no traditional form (击 as 撃,
// 每 as 毎); the three words whose characters the font has in no form take a synonym
// (漩涡 旋渦, 望远瞄准镜 高倍鏡, 加压泵 增壓器). Other text passes unchanged.
std::string InShippedFont(std::string_view chinese);

}  // namespace skerry
