#pragma once

#include <string>

#include "tests/data/database/hex.h"

// A small design database written out by hand, byte by byte, from the file layout: one or two records a table.
namespace Tarvex::Testing {

inline const std::string kFixtureVersion = "v1";

/// Where each section of DesignFileFixture() begins, to cut the file inside every one of them.
inline constexpr size_t kFixtureSections = 21;

inline std::string FixtureSection(size_t number) {
    switch (number) {
        case 0:  // cards: index 5, "t", "", "ic", Minions, mana 3, Epic, enabled, not special, coming soon, Square,
                 // units 10 and 11
            return Hex("01 00 | 05 00 01 \"t\" 00 02 \"ic\" 01 03 02 01 00 01 01 | 02 0A 00 0B 00");
        case 1:  // linker: i32 count; 1 MinionDefence, 2 EffectRadius
            return Hex("02 00 00 00 | 01 00 0D \"MinionDefence\" | 02 00 0C \"EffectRadius\"");
        case 2:  // minions: 10, "u", Ground, collider 0.5, mass 100, appear 200, chill 300, taunt; MinionDefence 100.0
                 // / 20
            return Hex(
                "01 00 | 0A 00 01 \"u\" 04 00 00 00 3F 64 00 C8 00 2C 01 01 | 01 01 00 08 00 00 00 C8 42 14 00 00 00");
        case 3:  // effects: 9, Duration, LF(2.0, Increse, 10.0), 100 ms, delay 50, LF(1.0, None, 0), "fx", replicated,
                 // 5 ticks; EffectRadius 1.5 with filter 1/2
            return Hex(
                "01 00 | 09 00 01 | 00 00 00 40 01 00 00 20 41 | 64 00 32 00 | 00 00 80 3F 00 00 00 00 00 | 02 \"fx\" "
                "01 05 00 "
                "| 01 02 00 08 00 00 00 C0 3F 01 02 00 00");
        case 4:  // skills: 7 with an EffectRadius payload and effect 9; 8 without component or effects
            return Hex(
                "02 00 | 07 00 01 \"s\" 00 04 00 00 00 E8 03 | 00 00 40 40 00 00 00 00 00 | 00 01 \"d\" 00 | 02 00 08 "
                "00 00 00 "
                "00 40 03 04 00 00 | 01 09 00"
                "| 08 00 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 00 | 00 00 00 | 00 00 | 00");
        case 5:  // heroes: 1, unit 10, "h", "", Player, "p", "", "", "#fff", soft 500, no store keys, hard 0
            return Hex("01 00 | 01 00 0A 00 01 \"h\" 00 01 01 \"p\" 00 00 04 \"#fff\" F4 01 00 00 00 00 00 00");
        case 6:  // missions: 2 on battlefield 14, win 3, player 1, enemy 2, 104 settings bytes (duration 180000),
                 // reward 3, one effect 9 for Ally at (1, -1) turned 90
            return Hex(
                "01 00 | 02 00 00 00 0E 00 03 00 00 00 01 00 02 00 | 68 00 20 BF 02 00 z100 | 03 00 "
                "| 01 09 00 02 00 00 80 3F 00 00 80 BF 00 00 B4 42");
        case 7:  // battle tutorial: 1 on mission 2; SpawnUnit, timer 500, OnPlayerMinionSpawn, 10, (0, 2.5), "Hi",
                 // Battle1Loaded
            return Hex("01 00 | 01 00 02 00 01 | 03 F4 01 01 0A 00 00 00 00 00 00 00 20 40 02 \"Hi\" 02");
        case 8:  // menu tutorial: 1; Message, 0, OnOpenHomeWindow, "", save, no skip, None
            return Hex("01 00 | 01 00 01 | 00 00 00 07 00 01 00 00");
        case 9:  // campaigns: 1, max rating 1000, mission 2, 3 lives, 10 soft, 5 hard, 1 free, 24 hours, reward 3, no
                 // heroes
            return Hex("01 00 | 01 00 00 00 E8 03 00 00 01 02 00 03 00 0A 00 05 00 01 18 00 00 00 03 00 00");
        case 10:  // battlefields: 14, span 100, "a", PvE, victory 30/2 soft 20×3, lose 10/1, checkpoint, "Field", "",
                  // reward 3 at 50, hero 1, card 5, no bots
            return Hex(
                "01 00 | 0E 00 64 00 01 \"a\" 00 00 02 | 1E 02 14 00 03 0A 01 01 | 05 \"Field\" 00 | 01 32 00 03 00 "
                "| 01 01 00 | 01 05 00 | 00");
        case 11:  // loot boxes: 4, "Box", Rare, 2 shards, hard 1-5, soft 10-20, 6 cards, rest Rare/2, 3600 s,
                  // option Legendary/1 card 5 at 100
            return Hex(
                "01 00 | 04 00 00 00 03 \"Box\" 01 | 02 00 01 00 05 00 0A 00 14 00 | 06 00 01 02 | 10 0E 00 00 | 01 03 "
                "01 05 64 00");
        case 12:  // rewards: 3, soft 100, hard 5, shard 7, box 4, card 5 × 2 (rarity Rare, 0)
            return Hex("01 00 | 03 00 64 00 05 00 07 00 04 00 | 01 05 00 02 00 01 00 00");
        case 13:  // bots: 1, "b", hero 1, card 5 at level 3, enabled, rating 50, Tutorial, hero level 2, brain 4, no
                  // tank range
            return Hex("01 00 | 01 00 01 \"b\" 01 00 01 03 05 00 00 00 32 00 00 00 01 02 04 00");
        case 14:  // settings: CardsSettings (start levels 1 3 6 9, prices), HeroRageSettings
            return Hex(
                "02 00 | 0D \"CardsSettings\" 14 00 01 03 06 09 0A 00 01 00 14 00 02 00 1E 00 03 00 28 00 04 00 "
                "| 10 \"HeroRageSettings\" 14 00 30 75 00 00 0A 00 09 00 10 27 00 00 20 4E 00 00 05 06 00 00");
        case 15:  // daily quests: 1, reward 3, 10 points, need 5, Heroic, group 5, operation 2, "q", "", "", card 5,
                  // hero 0, Epic
            return Hex("01 00 | 01 00 03 00 0A 00 05 00 01 05 02 01 \"q\" 00 00 05 00 00 00 02");
        case 16:  // bank: 1, 500 of Soft at hard 50, no discount, order 1, 0.99, "", "", "bk", "pack"
            return Hex("01 00 | 01 00 F4 01 00 00 32 00 00 00 02 01 A4 70 7D 3F 00 00 02 \"bk\" 04 \"pack\"");
        case 17:  // shop loot boxes: 1, box 4, free (advert), arena 1
            return Hex("01 00 | 01 00 04 00 00 00 01 00 00 00");
        case 18:  // battle pass: 1, 5.0, "S", from 2026-06-01 12:00 UTC for 30 days, levels (3, 4) and (5, 0), totals
            return Hex(
                "01 00 | 01 00 00 00 A0 40 01 \"S\" 40 74 1D 6A 00 8D 27 00 | 02 03 00 04 00 05 00 00 00 "
                "| E8 03 00 00 14 00 00 00 01 02 03 04");
        case 19:  // offers: 1, reward 3, limit 1, layout 2, no prices, "offer", "", from 2026-06-01 12:00 UTC for 48 h,
                  // Server, "o", ""
            return Hex(
                "01 00 | 01 00 03 00 01 02 00 00 00 00 00 00 00 00 05 \"offer\" 00 40 74 1D 6A 00 A3 02 00 00 "
                "01 \"o\" 00");
        case 20:  // levels 1 and 2
            return Hex(
                "02 00 | 01 02 00 00 00 0A 00 00 00 03 00 00 00 64 00 00 00 05 00 00 00 06 00 00 00 "
                "| 02 04 00 00 00 14 00 00 00 06 00 00 00 C8 00 00 00 0A 00 00 00 0C 00 00 00");
        default: return {};
    }
}

/// The version string "v1", then every section.
inline std::string DesignFileFixture() {
    std::string file = Hex("02 \"v1\"");
    for (size_t i = 0; i < kFixtureSections; ++i) file += FixtureSection(i);
    return file;
}

/// Tile size 1, a 26 × 14 field, BridgeUp at (0.5, -5.5) and BridgeDown (layer 1) at (0.5, 5.5).
inline std::string GridFileFixture() {
    return Hex(
        "00 00 80 3F 00 00 D0 41 00 00 60 41 | 02 00 | 03 00 00 00 00 3F 00 00 B0 C0 | 04 01 00 00 00 3F 00 00 B0 40");
}

}  // namespace Tarvex::Testing
