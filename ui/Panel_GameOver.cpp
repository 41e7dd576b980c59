/*
 * Sums up a finished match when the panel is enabled: the match is first counted into the kept
 * PlayRecords, then its figures are written to the labels. That order matters, as Refresh reads
 * the best wave and the new-best mark that CountMatch has just set. Clock and Grouped turn the raw
 * numbers into the text shown.
 */
#include "ui/Panel_GameOver.h"

#include <algorithm>
#include <cmath>

#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/SettingsFile.h"
#include "ui/SoundManager.h"
#include "ui/Texts.h"

namespace skerry {

// Fractions of a second are dropped, and zero or less gives "0:00". Minutes get a leading zero
// only behind an hour: 3723 s is 1 h, 3723 / 60 % 60 = 2 min and 3 s, so "1:02:03", while 65.9 s
// is "1:05".
std::string Panel_GameOver::Clock(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    // Appended piece by piece: g++ 12 warns (-Wrestrict) of "literal" + std::string.
    std::string text;
    const auto two = [&text](long long n) {
        if (n < 10) {
            text += '0';
        }
        text += std::to_string(n);
    };
    if (hours > 0) {
        text += std::to_string(hours);
        text += ':';
        two(minutes);
    } else {
        text += std::to_string(minutes);
    }
    text += ':';
    two(rest);
    return text;
}

std::string Panel_GameOver::Grouped(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text;
    if (value < 0) {
        text += '-';
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: in 12345 that is at i = 2,
        // with 5 - 2 = 3 to go. The test on i keeps 123 from becoming ",123". The sign is written
        // apart so that it is not counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

void Panel_GameOver::Start() {
    if (Btn_GoMainMenuScene) {
        Btn_GoMainMenuScene->onClick.AddListener([this] { OnClickBtn_GoMainMenuScene(); });
    }
}

void Panel_GameOver::OnEnable() {
    // Without a hub nothing is counted, and _counted stays false for a later enabling.
    if (const GameManager* match = GameManager::instance(runtime())) {
        CountMatch(*match);
        Refresh(*match);
    }
}

void Panel_GameOver::CountMatch(const GameManager& match) {
    // Enabling the panel again would otherwise add the same match to the totals twice.
    if (_counted) {
        return;
    }
    _counted = true;
    PlayRecords& records = runtime().Get<PlayRecords>();
    const int wave = match.GetWave();
    // Compared before bestWave is raised, or it could never be true. With a best of 12, wave 15
    // sets the mark and the best becomes 15; another match that ends at 15 only equals it and
    // clears the mark.
    records.lastMatchSetBest = wave > records.bestWave;
    records.bestWave = std::max(records.bestWave, wave);
    ++records.matchesPlayed;
    records.enemiesKilled += match.MatchRecord().killed;
    SaveUserSettings(runtime());
}

void Panel_GameOver::Refresh(const GameManager& match) {
    const PlayRecords& records = runtime().Get<PlayRecords>();
    const int wave = match.GetWave();
    const GameManager::Record record = match.MatchRecord();
    const Language language = LanguageOf(runtime());
    if (Text_Captions) {
        std::string captions;
        for (const char* caption : {"Wave reached", "Best wave", "Time played", "Enemies killed",
                                    "Coins earned", "Coins spent"}) {
            if (!captions.empty()) {
                captions += '\n';
            }
            captions += Text(caption, language);
        }
        Text_Captions->SetText(captions);
    }
    if (Text_Values) {
        std::string values;
        // One value for each caption above, in the same order, as the two labels match up only by
        // line number.
        for (const std::string& value :
             {std::to_string(wave), std::to_string(records.bestWave), Clock(record.timePlayed),
              Grouped(record.killed), Grouped(record.coinEarned), Grouped(record.coinSpent)}) {
            if (!values.empty()) {
                values += '\n';
            }
            values += value;
        }
        Text_Values->SetText(values);
    }
    const GameConfigDataManager* config = match.GameConfigDataManager.get();
    std::string kinds = Text("Tower", language);
    std::string built = Text("Built", language);
    std::string kills = Text("Kills", language);
    std::string damage = Text("Damage", language);
    // Each tower kind adds exactly one line to all four columns, so the rows stay level. A kind
    // without a config row still gets its line, as "#" and its type.
    for (const GameManager::TowerRecord& tower : record.towers) {
        const GameConfigDataEntity_Tower* row =
            config != nullptr ? config->GetTowerConfigData(tower.type) : nullptr;
        kinds += '\n';
        if (row != nullptr) {
            kinds += TowerName(*row, language);
        } else {
            kinds += '#';
            kinds += std::to_string(tower.type);
        }
        built += '\n';
        built += std::to_string(tower.built);
        kills += '\n';
        kills += Grouped(tower.kills);
        damage += '\n';
        // Damage is rounded to a whole number, halves away from zero: 1234.5 becomes "1,235".
        damage += Grouped(std::llround(tower.damageDealt));
    }
    const auto write = [](const engine::Ref<engine::TextLabel>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    write(Text_TowerKinds, kinds);
    write(Text_TowerBuilt, built);
    write(Text_TowerKills, kills);
    write(Text_TowerDamage, damage);
    if (Text_NewBest) {
        Text_NewBest->SetText(Text("A new best wave!", language));
        Text_NewBest->gameObject().SetActive(records.lastMatchSetBest);
    }
}

void Panel_GameOver::OnClickBtn_GoMainMenuScene() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the main menu is not loaded")) {
        hub->GoToMainMenuScene();
    }
}

}  // namespace skerry
