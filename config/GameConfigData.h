#pragma once

#include <array>
#include <string>
#include <vector>

namespace skerry {

// One tower type. Columns in file order; a row starts empty and is filled by the loader.
struct GameConfigDataEntity_Tower {
    int ID = 0;
    std::string NameEN;
    std::string NameCN;
    float ShotRateSec = 0.0f;
    float ShotRate = 0.0f;
    float ShotRateMax = 0.0f;
    float BulletSpeed = 0.0f;
    float BulletTopHeight = 0.0f;
    float BulletRadius = 0.0f;
    float DamageSec = 0.0f;
    float Damage = 0.0f;
    float Radius = 0.0f;
    float SlowSpeedPercent = 0.0f;
    float EffectDuration = 0.0f;
    std::string GetTargetEnemyLike;
    std::string PrefabPath;
    std::string CardImgPath;
    std::string Info;
};

struct GameConfigDataEntity_Enemy {
    int ID = 0;
    std::string NameEN;
    std::string NameCN;
    int HPMax = 0;
    int CoinDrop = 0;
    float MoveSpeed = 0.0f;  // path segments per second
    float RotateSpeed = 0.0f;
    int Damage = 0;
    std::string Info;
    std::string PrefabPath;
};

// Tower[k - 1] is the column Tower_k: cumulative draw thresholds of the tower types.
struct GameConfigDataEntity_TowerCardOdds {
    int Wave = 0;
    std::array<float, 8> Tower{};
};

// EnemyNum[k - 1] is the column EnemyNum_k: how many enemies of type k the wave holds.
struct GameConfigDataEntity_Wave {
    int Wave = 0;
    std::array<int, 20> EnemyNum{};
};

struct GameConfigDataEntity_Event {
    int ID = 0;
    std::string NameEN;
    std::string NameCN;
    std::string IntroEN;
    std::string IntroCN;
    float NumMin = 0.0f;
    float NumMax = 0.0f;
    int NeedTower = 0;
    float Odds = 0.0f;
};

struct GameConfigData {
    std::vector<GameConfigDataEntity_Tower> Tower;
    std::vector<GameConfigDataEntity_Enemy> Enemy;
    std::vector<GameConfigDataEntity_TowerCardOdds> TowerCardOdds;
    std::vector<GameConfigDataEntity_Wave> Wave;
    std::vector<GameConfigDataEntity_Event> Event;
};

}  // namespace skerry
