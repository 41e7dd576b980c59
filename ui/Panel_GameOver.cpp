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

std::string Panel_GameOver::Clock(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return hours > 0 ? std::to_string(hours) + ":" + two(minutes) + ":" + two(rest)
                     : std::to_string(minutes) + ":" + two(rest);
}

std::string Panel_GameOver::Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return (value < 0 ? "-" : "") + digits;
}

void Panel_GameOver::Start() {
    if (Btn_GoMainMenuScene) {
        Btn_GoMainMenuScene->onClick.AddListener([this] { OnClickBtn_GoMainMenuScene(); });
    }
}

void Panel_GameOver::OnEnable() {
    if (const GameManager* match = GameManager::instance(runtime())) {
        CountMatch(*match);
        Refresh(*match);
    }
}

void Panel_GameOver::CountMatch(const GameManager& match) {
    if (_counted) {
        return;
    }
    _counted = true;
    PlayRecords& records = runtime().Get<PlayRecords>();
    const int wave = match.GetWave();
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
            captions += (captions.empty() ? "" : "\n") + Text(caption, language);
        }
        Text_Captions->SetText(captions);
    }
    if (Text_Values) {
        Text_Values->SetText(std::to_string(wave) + "\n" + std::to_string(records.bestWave) + "\n" +
                             Clock(record.timePlayed) + "\n" + Grouped(record.killed) + "\n" +
                             Grouped(record.coinEarned) + "\n" + Grouped(record.coinSpent));
    }
    const GameConfigDataManager* config = match.GameConfigDataManager.get();
    std::string kinds = Text("Tower", language);
    std::string built = Text("Built", language);
    std::string kills = Text("Kills", language);
    std::string damage = Text("Damage", language);
    for (const GameManager::TowerRecord& tower : record.towers) {
        const GameConfigDataEntity_Tower* row =
            config != nullptr ? config->GetTowerConfigData(tower.type) : nullptr;
        kinds +=
            "\n" + (row != nullptr ? TowerName(*row, language) : "#" + std::to_string(tower.type));
        built += "\n" + std::to_string(tower.built);
        kills += "\n" + Grouped(tower.kills);
        damage += "\n" + Grouped(std::llround(tower.damageDealt));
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
