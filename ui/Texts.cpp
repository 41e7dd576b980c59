#include "ui/Texts.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include "cards/EventCatalogue.h"
#include "engine/core/Runtime.h"
#include "ui/Settings.h"

namespace skerry {

namespace {

// Every text of the interface, English first. The Chinese uses only characters that the shipped
// font (assets/fonts/DotGothic16-Regular.ttf) draws, which is why some wordings are not the
// most usual ones: the font lacks 设 (so "Settings" is 配置), 乐 (the music is 背景音), 开 (the
// menu's start is 出航, setting sail), 敌 (the enemies are 海怪, sea monsters), 币 (coins are
// 金子), 岛 (the menu's line speaks of the sea instead) and 语 (the language is 文字).
constexpr auto kTexts = std::to_array<InterfaceText>({
    // The main menu.
    {"Tower defence on a growing archipelago", "守住灯塔，探索大海"},
    {"Start", "出航"},
    {"Loading...", "稍候……"},
    {"Please turn your device\nto landscape", "手机横放\n即可游玩"},
    // The HUD.
    {"Wave: {}", "第 {} 波"},
    {"Wave  {}\nStart!!!", "第 {} 波\n来呀!!!"},
    {"Draw", "抽牌"},
    {"No cards in hand.\nDraw one to build a tower.", "手里无牌。\n抽牌即可建塔。"},
    {"Explore", "探索"},
    {"The enemies are coming!", "海怪来了！"},
    // Cards and the tower panel.
    {"Build", "建造"},
    {"Use", "使用"},
    {"ATK", "威力"},
    {"RNG", "射程"},
    {"SPD", "速度"},
    {"{}/sec", "{}/秒"},
    {"Continuous", "不停"},
    {"Remove", "拆除"},
    // The panels.
    {"Choose one card", "任取一牌"},
    {"Wave cleared!", "守住了！"},
    {"The next wave will be larger.", "下一波海怪会更多。"},
    {"OK", "好"},
    {"The home has fallen", "灯塔失守"},
    {"The sea takes the archipelago back.", "大海收回了一切。"},
    {"Main menu", "主画面"},
    // The settings.
    {"Settings", "配置"},
    {"Music", "背景音"},
    {"Effects", "音效"},
    {"Mute", "静音"},
    {"Language", "文字"},
    {"Interface size", "界面大小"},
    {"Back to the game", "返回"},
    {"Leave this match?\nIt will be lost.", "退出本局？\n本局将不会保存。"},
    {"Leave", "退出"},
    {"Stay", "留下"},
    // The match's refusals, shown as tips.
    {"The match is over.", "本局已落幕。"},
    {"A wave is under way.", "海怪正在路上。"},
    {"The last wave is not over yet.", "上一波尚未平息。"},
    {"The hand is hidden while a tower is selected.", "已点中塔，手牌收起了。"},
    {"Choose a card first.", "先点中手牌。"},
    {"Choose a tower card first.", "先点中塔牌。"},
    {"Choose a free ground cell to build on.", "先点中空地再建塔。"},
    {"Not enough coins.", "金子不足。"},
    {"No cards are offered.", "没有可取的牌。"},
    {"Choose a tower first.", "先点中一座塔。"},
    {"The wave is on its way.", "海怪已在路上。"},
});

const std::unordered_map<std::string_view, std::string_view>& TableByEnglish() {
    static const auto table = [] {
        std::unordered_map<std::string_view, std::string_view> byEnglish;
        for (const InterfaceText& text : kTexts) {
            byEnglish.emplace(text.english, text.chinese);
        }
        return byEnglish;
    }();
    return table;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    auto next = values.begin();
    std::size_t from = 0;
    for (std::size_t at = text.find("{}"); at != std::string_view::npos && next != values.end();
         at = text.find("{}", from)) {
        filled.append(text.substr(from, at - from)).append(*next++);
        from = at + 2;
    }
    return filled.append(text.substr(from));
}

// The simplified characters of the configuration's Chinese that the shipped font lacks, each
// with the form it has: traditional where the font has it, else Japanese (撃 for 击, 毎 for
// 每). The words first: their characters the font has in no form.
constexpr auto kWords = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"漩涡", "旋渦"},
    {"望远瞄准镜", "高倍鏡"},
    {"加压泵", "增壓器"},
});
constexpr std::string_view kVariants[][2] = {
    {"击", "撃"}, {"减", "減"}, {"图", "圖"}, {"腾", "騰"}, {"虾", "蝦"}, {"壳", "殼"},
    {"鳗", "鰻"}, {"壶", "壺"}, {"夺", "奪"}, {"锤", "錘"}, {"头", "頭"}, {"鲨", "鯊"},
    {"铁", "鐵"}, {"钳", "鉗"}, {"龙", "龍"}, {"鱼", "魚"}, {"涡", "渦"}, {"龟", "龜"},
    {"锋", "鋒"}, {"每", "毎"}, {"伤", "傷"}, {"镜", "鏡"}, {"换", "換"}, {"药", "藥"},
    {"烧", "燒"}, {"弹", "彈"}, {"发", "發"}, {"锯", "鋸"}, {"齿", "齒"}, {"战", "戰"},
    {"为", "為"}, {"长", "長"}, {"喷", "噴"}, {"扩", "擴"}, {"环", "環"}, {"远", "遠"},
    {"变", "變"}, {"础", "礎"}, {"电", "電"}, {"压", "壓"}, {"动", "動"}, {"冻", "凍"},
    {"稳", "穩"}, {"频", "頻"}, {"类", "類"}, {"围", "圍"}, {"敌", "敵"}, {"续", "續"},
    {"锈", "銹"}, {"蚀", "蝕"}, {"时", "時"}, {"损", "損"}, {"浓", "濃"}, {"雾", "霧"},
    {"进", "進"}, {"悬", "懸"}, {"赏", "賞"}, {"额", "額"}, {"币", "幣"}, {"获", "獲"},
    {"贸", "貿"}, {"线", "線"}, {"开", "開"}, {"缓", "緩"}, {"岛", "島"}, {"块", "塊"},
    {"测", "測"}, {"紧", "緊"}, {"复", "復"}, {"园", "園"},
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::span<const InterfaceText> InterfaceTexts() {
    return kTexts;
}

bool HasInterfaceText(std::string_view english) {
    return TableByEnglish().contains(english);
}

std::string Text(std::string_view english, Language language) {
    if (language == Language::Chinese) {
        const auto& table = TableByEnglish();
        if (const auto found = table.find(english); found != table.end()) {
            return std::string(found->second);
        }
    }
    return std::string(english);
}

std::string Text(std::string_view english, Language language,
                 std::initializer_list<std::string_view> values) {
    return Fill(Text(english, language), values);
}

Language LanguageOf(engine::Runtime& runtime) {
    return Settings::Of(runtime).language();
}

std::string Text(engine::Runtime& runtime, std::string_view english) {
    return Text(english, LanguageOf(runtime));
}

std::string Text(engine::Runtime& runtime, std::string_view english,
                 std::initializer_list<std::string_view> values) {
    return Text(english, LanguageOf(runtime), values);
}

std::string InShippedFont(std::string_view chinese) {
    std::string text(chinese);
    for (const auto& [word, synonym] : kWords) {
        ReplaceAll(text, word, synonym);
    }
    for (const auto& variant : kVariants) {
        ReplaceAll(text, variant[0], variant[1]);
    }
    return text;
}

std::string TowerName(const GameConfigDataEntity_Tower& row, Language language) {
    return language == Language::Chinese && !row.NameCN.empty() ? InShippedFont(row.NameCN)
                                                                : row.NameEN;
}

std::string EventName(const GameConfigDataEntity_Event& row, Language language) {
    return language == Language::Chinese && !row.NameCN.empty() ? InShippedFont(row.NameCN)
                                                                : row.NameEN;
}

std::string EventIntro(const GameConfigDataEntity_Event& row, float value, Language language) {
    const bool chinese = language == Language::Chinese && !row.IntroCN.empty();
    return FillIntro(chinese ? InShippedFont(row.IntroCN) : row.IntroEN, value);
}

}  // namespace skerry
