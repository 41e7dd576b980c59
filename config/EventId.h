#pragma once

namespace skerry {

// The ids of the configuration's Event table, by what each event does. The numbers are the
// table's `ID` column; the rules name an event only through these.
enum class EventId : int {
    // Damage of every built tower of one kind (the row's NeedTower).
    ArrowDamage = 1,
    BeamDamage = 2,
    BlastDamage = 3,
    FlameDamage = 4,
    MortarDamage = 5,
    FrostDamage = 6,
    TotemDamage = 7,
    SniperDamage = 8,
    AllDamage = 9,
    // Range.
    ArrowRange = 10,
    BeamRange = 11,
    BlastRange = 12,
    FlameRange = 13,
    MortarRange = 14,
    FrostRange = 15,
    TotemRange = 16,
    SniperRange = 17,
    AllRange = 18,
    // Rate of fire, as a factor of the base rate.
    ArrowRate = 19,
    BeamRate = 20,
    BlastRate = 21,
    FlameRate = 22,
    MortarRate = 23,
    FrostRate = 24,
    TotemRate = 25,
    SniperRate = 26,
    AllRate = 27,
    // Splash radius of the projectiles.
    ExplosiveArrows = 28,
    WideShells = 29,
    ShatteringIce = 30,
    // The totem's slow.
    DeepChill = 31,
    // Stored until the next wave starts: that wave's enemies.
    HalfHealthWave = 32,
    HalfSpeedWave = 33,
    BountyWave = 34,
    // Coins at once, and at every wave start.
    TreasureChest = 35,
    TradeRoute = 36,
    // Stored for the rest of the match: every explored island has a ground cell this high.
    GentleHills = 37,
    Highlands = 38,
    Peaks = 39,
    // Stored until the next exploration, which it makes cheaper.
    CheaperExplore = 40,
    // The home.
    Repair = 41,
    SeaWall = 42,
    LighthouseKeeper = 43,
};

constexpr int ToInt(EventId id) {
    return static_cast<int>(id);
}

}  // namespace skerry
