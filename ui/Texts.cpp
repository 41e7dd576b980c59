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
    // The pace of the match.
    {"Paused: tap to go on", "已暫停：輕觸繼續"},
    {"{}x", "{}倍"},
    // The wave to come, over the squares where it waits.
    {"{} enemies", "{} 隻海怪"},
    {"1 enemy", "1 隻海怪"},
    {"+{} more", "還有{}種"},
    {", ", "、"},
    // What the match was.
    {"Wave reached", "到達波數"},
    {"Best wave", "最佳波數"},
    {"Time played", "遊戲時間"},
    {"Enemies killed", "撃敗海怪"},
    {"Coins earned", "獲得金子"},
    {"Coins spent", "花費金子"},
    {"Tower", "塔"},
    {"Built", "建造數"},
    {"Kills", "撃殺"},
    {"Damage", "傷害"},
    {"A new best wave!", "新的最佳波數！"},
    // The saved match.
    {"This match cannot be kept on this device.", "這台裝置無法保存本局。"},
    {"The settings cannot be kept on this device.", "這台裝置無法保存配置。"},
    {"Continue (wave {})", "繼續（第 {} 波）"},
    {"Start a new match?\nThe saved match will be lost.", "開始新的一局？\n保存的那局將會消失。"},
    {"Back", "返回"},
    {"There is no saved match to continue.", "沒有可繼續的保存。"},
    {"This saved match was made by another version of the game and cannot be continued.",
     "這局保存由其他版本的遊戲做成，無法繼續。"},
    {"This saved match cannot be read and cannot be continued.", "這局保存無法讀取，無法繼續。"},
    {"This saved match does not play back as it was saved and cannot be continued.",
     "這局保存無法照原樣重現，無法繼續。"},
    // What a tower card tells: its attack per second, what it does and what it is good at.
    {"{}/s", "{}/秒"},
    {"Looses arcing arrows at the enemy nearest your home.", "向離燈塔最近的海怪射出弧形的箭。"},
    {"Locks a steady beam on one enemy and burns it every moment.",
     "用穩定的光束鎖住一隻海怪，不停地燒它。"},
    {"Charges for a second, then shakes every enemy around it.",
     "蓄力一秒，然後震動周圍所有的海怪。"},
    {"Sprays fire on an enemy and on everyone crowding next to it.",
     "向一隻海怪和擠在它旁邊的海怪噴火。"},
    {"Lobs heavy shells far down the road; each blast hurts a whole group.",
     "把重砲彈射到道路遠處；毎次爆炸都傷到一整群。"},
    {"Throws ice balls that chill enemies to 60% speed for 2 seconds.",
     "投出冰球，讓海怪減速到60%，持續2秒。"},
    {"Deals no damage, but every enemy in its aura walks at half speed.",
     "不造成傷害，但光環裡的毎隻海怪都只能半速前進。"},
    {"Fires a heavy round from afar every two and a half seconds.", "毎兩秒半從遠處射出一發重彈。"},
    {"Good at: steady hits on one enemy at a time.", "擅長：穩定地一次打一隻海怪。"},
    {"Good at: wearing down one tough enemy without pause.", "擅長：不停地削弱一隻強大的海怪。"},
    {"Good at: crowds that walk right past it.", "擅長：從它身邊經過的成群海怪。"},
    {"Good at: packed groups; the fire spreads to neighbours.",
     "擅長：密集的海怪群；火會燒到鄰近的海怪。"},
    {"Good at: groups far away; too slow for lone runners.",
     "擅長：遠處的海怪群；對付單獨快速的太慢。"},
    {"Good at: holding back the enemies nearest your home.", "擅長：減慢最靠近燈塔的海怪。"},
    {"Good at: keeping enemies longer under your other towers.",
     "擅長：讓海怪在其他的塔下停留更久。"},
    {"Good at: one huge hit on a tough enemy, from afar.", "擅長：從遠處給強大的海怪重重一撃。"},
    // The first match's guide.
    {"Tap your tower card to pick it.", "點一下塔牌，把它拿起。"},
    {"Tap a grass cell beside the road.", "點一下道路旁邊的草地。"},
    {"Tap Build to raise the tower there.", "點一下建造，在那裡建起塔。"},
    {"Tap Start when you are ready for the wave.", "準備好了就點一下「来呀」。"},
    {"You have the coins: tap Draw for a new card.", "金子已足：點一下抽牌拿新牌。"},
    {"Tap an explore button to raise a new island.", "點一下探索按鈕，升起新的島嶼。"},
    {"Skip", "跳過"},
    // The events in effect, by a short word each.
    {"Rust", "銹蝕"},
    {"Fog", "濃霧"},
    {"Bounty", "懸賞"},
    {"Trade", "貿易"},
    {"Hills", "丘陵"},
    {"Highs", "高地"},
    {"Peaks", "山峰"},
    {"Map", "地圖"},
    {"Light", "燈塔"},
    // Taps that no tower can take.
    {"Towers stand on grass, not on the road.", "塔只能建在草地上，不能建在道路上。"},
    {"Rocks leave no room for a tower. Pick a grass cell.", "岩石上沒有空間建塔。請選一塊草地。"},
    {"A tower stands here already. Pick a free grass cell.", "這裡已經有塔了。請選一塊空的草地。"},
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

std::string EnemyName(const GameConfigDataEntity_Enemy& row, Language language) {
    return language == Language::Chinese && !row.NameCN.empty() ? InShippedFont(row.NameCN)
                                                                : row.NameEN;
}

std::string TowerInfo(const GameConfigDataEntity_Tower& row, Language language) {
    return Text(row.Info, language);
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
