// The configuration loader under libFuzzer: whatever it accepts must be playable.
//
// The first byte picks the mode:
//   a JSON start ('{', '[', '"', a digit, '-' or white space): the whole input is a
//         configuration text, loaded as it is (the shipped file is a seed as it stands);
//   any other byte: the rest steers mutations of the shipped configuration: each takes a table, a
//   row,
//         a column and a value from the bytes (extremes such as 0, -1, 1e-38, 1e38, 2^31-1,
//         text where a number belongs, other templates' names ...), then the result is loaded.
// Every configuration the loader accepts is played headless: a Simulation of it builds every
// tower kind on free ground of the home island, starts the wave and plays 30 s of it, checking
// after every half second that each enemy's health lies in [0, its maximum]. A crash, a
// sanitizer report or a health outside that range is a fault: either the loader accepted a value
// the game cannot play with (fix the loader) or play code fails within the accepted ranges.
//
// A match is played once per distinct set of the values play reads (names and texts aside), so
// most executions only load.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfigLoader.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "world/Island.h"
#include "world/IslandData.h"
#include "world/IslandManager.h"
#include "world/Node.h"

#ifndef SKERRY_SOURCE_DIR
#define SKERRY_SOURCE_DIR "."
#endif

namespace {

using Json = nlohmann::ordered_json;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            w = (w << 8) | Byte();
        }
        return w;
    }
    std::string Text(std::size_t most) {
        std::string text;
        const std::size_t n = Byte() % (most + 1);
        for (std::size_t i = 0; i < n && !empty(); ++i) {
            text += static_cast<char>(Byte());
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const std::string& ShippedText() {
    static const std::string text = [] {
        const char* env = std::getenv("SKERRY_CONFIG_FUZZ_BASE");
        const std::string path =
            env != nullptr ? env : SKERRY_SOURCE_DIR "/assets/config/game_config.json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "ConfigFuzz: cannot read %s\n", path.c_str());
            std::abort();
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

const Json& Shipped() {
    static const Json doc = Json::parse(ShippedText());
    return doc;
}

// A value for a cell, from the bytes and the cell's current value.
Json PickValue(Bytes& in, const Json& current, const Json& column) {
    static const std::array<double, 20> kNumbers = {
        0.0,  -1.0, 1e-38, 1e38,   2147483647.0, -2147483648.0, 1e12, 3.4e38, 0.5,  1.0,
        1e-7, 0.1,  0.05,  1000.0, 20.0,         60.0,          1e6,  30.0,   10.0, 100.0};
    static const std::array<const char*, 10> kTexts = {"NaN",
                                                       "inf",
                                                       "-inf",
                                                       "",
                                                       "Prefabs/Towers/Tower_9",
                                                       "Prefabs/Enemies/Enemy_21",
                                                       "Prefabs/Towers/Tower_1",
                                                       "Prefabs/Enemies/Enemy_3",
                                                       "InRadius",
                                                       "../x"};
    const std::uint8_t kind = in.Byte() % 16;
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
            return kNumbers[in.Byte() % kNumbers.size()];
        case 4: {
            // A float from raw bits, when it is one JSON can write.
            const std::uint32_t bits = in.Word();
            float f = 0.0f;
            std::memcpy(&f, &bits, sizeof f);
            return std::isfinite(f) ? Json(static_cast<double>(f)) : Json(0.0);
        }
        case 5:
            return static_cast<std::int32_t>(in.Word());
        case 6:
            return kTexts[in.Byte() % kTexts.size()];
        case 7:
            switch (in.Byte() % 4) {
                case 0:
                    return nullptr;
                case 1:
                    return true;
                case 2:
                    return Json::array();
                default:
                    return Json::object();
            }
        case 8:
            // The same column of another row, when the table has it.
            return column.is_null() ? current : column;
        case 9:
            return in.Text(24);
        case 10:
        case 11: {
            // Near the current value: scaled, nudged, negated.
            if (!current.is_number()) {
                return current;
            }
            const double v = current.get<double>();
            switch (in.Byte() % 6) {
                case 0:
                    return v * 2.0;
                case 1:
                    return v / 2.0;
                case 2:
                    return -v;
                case 3:
                    return v + 1.0;
                case 4:
                    return v - 1.0;
                default:
                    return std::nextafter(v, v + 1.0);
            }
        }
        case 12:
            return in.Byte() % 32;
        case 13:
            return static_cast<double>(in.Byte()) / 16.0;
        case 14:
            return static_cast<double>(in.Word() % 100000) / 100.0;
        default:
            return static_cast<int>(in.Byte()) - 128;
    }
}

// Applies one mutation, steered by the bytes.
void Mutate(Bytes& in, Json& doc) {
    static const std::array<const char*, 5> kTables = {"Tower", "Enemy", "TowerCardOdds", "Wave",
                                                       "Event"};
    Json& table = doc[kTables[in.Byte() % kTables.size()]];
    if (!table.is_array() || table.empty()) {
        return;
    }
    const std::size_t rowIndex = in.Byte() % table.size();
    Json& row = table[rowIndex];
    if (!row.is_object() || row.empty()) {
        return;
    }
    const std::size_t columnIndex = in.Byte() % row.size();
    auto cell = row.begin();
    std::advance(cell, static_cast<std::ptrdiff_t>(columnIndex));
    const std::string name = cell.key();
    const std::uint8_t how = in.Byte();
    if (how % 64 == 0) {
        row.erase(name);  // a missing column
        return;
    }
    if (how % 64 == 1) {
        table.erase(rowIndex);  // a missing row
        return;
    }
    const Json& other = table[in.Byte() % table.size()];
    const Json sameColumn = other.is_object() && other.contains(name) ? other[name] : Json();
    row[name] = PickValue(in, row[name], sameColumn);
}

// The values play reads, names and texts left out: a match is played once for each.
std::string PlayKey(const skerry::GameConfigData& data) {
    std::ostringstream key;
    key.precision(9);
    for (const auto& t : data.Tower) {
        key << t.ID << ' ' << t.ShotRateSec << ' ' << t.ShotRate << ' ' << t.ShotRateMax << ' '
            << t.BulletSpeed << ' ' << t.BulletTopHeight << ' ' << t.BulletRadius << ' '
            << t.DamageSec << ' ' << t.Damage << ' ' << t.Radius << ' ' << t.SlowSpeedPercent << ' '
            << t.EffectDuration << ' ' << t.GetTargetEnemyLike << ' ' << t.PrefabPath << ';';
    }
    for (const auto& e : data.Enemy) {
        key << e.ID << ' ' << e.HPMax << ' ' << e.CoinDrop << ' ' << e.MoveSpeed << ' '
            << e.RotateSpeed << ' ' << e.Damage << ' ' << e.PrefabPath << ';';
    }
    for (const auto& w : data.Wave) {
        key << w.Wave;
        for (int n : w.EnemyNum) {
            key << ' ' << n;
        }
        key << ';';
    }
    for (const auto& o : data.TowerCardOdds) {
        key << o.Wave;
        for (float f : o.Tower) {
            key << ' ' << f;
        }
        key << ';';
    }
    for (const auto& e : data.Event) {
        key << e.ID << ' ' << e.NumMin << ' ' << e.NumMax << ' ' << e.NeedTower << ' ' << e.Odds
            << ';';
    }
    return key.str();
}

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "ConfigFuzz: %s\n", what.c_str());
    std::abort();
}

void CheckEnemies(skerry::Simulation& sim, double at) {
    const skerry::EnemyManager* enemies = sim.hub().EnemyManager.get();
    if (enemies == nullptr) {
        return;
    }
    for (const skerry::EnemyBase* enemy : enemies->allEnemiesList()) {
        if (enemy == nullptr || enemy->ConfigData() == nullptr) {
            continue;
        }
        const float hp = enemy->Hp();
        const float max = enemy->HPMax();
        if (!(hp >= 0.0f && hp <= max)) {
            Fault("enemy " + std::to_string(enemy->ConfigData()->ID) + " has health " +
                  std::to_string(hp) + " outside [0, " + std::to_string(max) + "] at " +
                  std::to_string(at) + " s");
        }
    }
}

// Every tower kind on free ground of the home island, the wave started, 30 s played.
void Play(const std::shared_ptr<const skerry::GameConfigData>& data, int wave, std::uint32_t seed) {
    using namespace skerry;
    Simulation sim(data, seed);
    sim.runtime().log().SetEchoToStderr(false);
    sim.Start();
    sim.Do(command::SetCoin{1 << 20});

    std::vector<CellAddress> ground;
    const IslandManager& islands = *sim.hub().IslandManager;
    if (!islands.AllIslandList().empty()) {
        const Island* home = islands.AllIslandList().front().get();
        for (int r = 0; r < islands.IslandRowCount; ++r) {
            for (int c = 0; c < islands.IslandColCount; ++c) {
                const Node* node = home->GetNodeByRowAndCol(r, c);
                if (node != nullptr && node->data->WalkAble == NodeData::kGround &&
                    node->GetTower() == nullptr) {
                    ground.push_back({home->Data()->RowIndex, home->Data()->ColIndex, r, c});
                }
            }
        }
    }
    std::size_t next = 0;
    for (const auto& tower : data->Tower) {
        if (next < ground.size()) {
            sim.Do(command::Build{tower.ID, ground[next++]});
        }
    }
    // The wave's enemies in place of the first wave's, then the wave under way.
    if (wave > 1) {
        sim.Do(command::SetWave{wave});
        sim.hub().EnemyManager->GenerateAllWaitEnemy(wave);
    }
    const CommandResult started = sim.Do(command::PressStart{});
    std::size_t mostEnemies = 0;
    for (int half = 1; half <= 60; ++half) {
        sim.Run(0.5);
        CheckEnemies(sim, half * 0.5);
        mostEnemies = std::max(mostEnemies, sim.hub().EnemyManager->allEnemiesList().size());
        if (sim.hub().state().phase == MatchPhase::GameOver) {
            break;
        }
    }
    if (std::getenv("SKERRY_CONFIG_FUZZ_VERBOSE") != nullptr) {
        std::fprintf(stderr,
                     "ConfigFuzz: played: %zu towers built, start %s, at most %zu "
                     "enemies, wave %d, home %g\n",
                     next, started.accepted() ? "accepted" : started.message.c_str(), mostEnemies,
                     sim.hub().state().wave, static_cast<double>(sim.hub().state().hp));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Bytes in(data + 1, size - 1);
    std::string text;
    if (std::strchr("{[\"-0123456789 \t\r\n", data[0]) != nullptr && data[0] != 0) {
        text.assign(reinterpret_cast<const char*>(data), size);
    } else {
        Json doc = Shipped();
        const int mutations = 1 + in.Byte() % 3;
        for (int i = 0; i < mutations && !in.empty(); ++i) {
            Mutate(in, doc);
        }
        text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    const skerry::GameConfigLoadResult result = skerry::ParseGameConfig(text, "fuzz.json");
    if (!result.ok()) {
        if (result.error.empty()) {
            Fault("a refused configuration without a message");
        }
        return 0;
    }
    // The wave played: one of the Wave table's rows, from the input's last byte.
    const int wave =
        1 + static_cast<int>(data[size - 1] % std::max<std::size_t>(result.data->Wave.size(), 1));
    static std::set<std::string> played;
    if (played.insert(std::to_string(wave) + ":" + PlayKey(*result.data)).second) {
        Play(result.data, wave, 1);
    }
    return 0;
}
