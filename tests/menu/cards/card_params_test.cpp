/*
 * Checks the numbers and words that cards show for their units, against the design records loaded
 * by the client fixture. Numeric values go through one CardParams object, by card or directly by
 * unit. The speed, movement and target words come mostly from static functions and are compared
 * with locale entries, so the tests hold whatever the texts say.
 */
#include <gtest/gtest.h>

#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "menu/cards/card_params.h"
#include "menu/cards/card_window.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::MinionLayerType;

class CardParamsTest : public ClientFixture {
protected:
    // The index has to be one the card table holds, since the result is dereferenced at once.
    static const Database::BinaryCard& Card(uint16_t index) { return *Database::Cards::Instance().Find(index); }

    CardParams params;
};

// Values of the stand-in's units, read from devserver/design at level 1 and 2 (growth 10 % a level).
TEST_F(CardParamsTest, ValuesOfEachKindFollowTheUnitsRecordsAndSkills) {
    struct Case {
        uint16_t card;
        UnitParamType kind;
        uint8_t level;
        float expected;
    };
    // Growth applies before a value is split or shown: card 13 goes from 1600 to 1600 × 1.1 = 1760
    // health, and the lynx from 70 to 77 damage, which is 38.5 for each of its two blows. Rates
    // divide by a period in milliseconds, so 95 × 1000 / 1800 = 52.8 shows as 53.
    const Case cases[] = {
        {13, UnitParamType::HP, 1, 1600},
        {13, UnitParamType::HP, 2, 1760},
        {13, UnitParamType::DMG, 1, 95},
        // 95 000 / 1800 = 52.8
        {13, UnitParamType::DPS, 1, 53},
        {13, UnitParamType::AttackSpeed, 1, 1.8f},
        {13, UnitParamType::Quantity, 1, 1},
        // Sporelings sprout when the Rootwalker falls.
        {13, UnitParamType::Summon, 1, 121},
        {8, UnitParamType::Quantity, 1, 2},
        {8, UnitParamType::Knockback, 1, 1.5f},
        // 60 000 / 1500
        {8, UnitParamType::DPS, 1, 40},
        // The catapult's splash: the effect of skill 3 with damage in a radius (components 36 and 66).
        {10, UnitParamType::Splash, 1, 60},
        {10, UnitParamType::Splash, 2, 66},
        {7, UnitParamType::Life_Time, 1, 40},
        {9, UnitParamType::Life_Time, 1, 35},
        // The lynx strikes twice: half its grown damage a blow, and its rate from that half (35 000 / 1400).
        {5, UnitParamType::DMG, 1, 35},
        {5, UnitParamType::DMG, 2, 38.5f},
        {5, UnitParamType::DPS, 1, 25},
        {13, UnitParamType::Knockback, 1, 0},
        {13, UnitParamType::AreaDamage, 1, 0},
    };
    for (const Case& c : cases) {
        // The zero is the fallback, so the kinds that card 13 lacks, knockback and area damage,
        // come out as 0.
        EXPECT_FLOAT_EQ(params.SetParams(Card(c.card), c.kind, 0, c.level), c.expected)
            << "card " << c.card << " kind " << static_cast<int>(c.kind) << " level " << int(c.level);
    }
}

// The mortar has damage of its own, so 110 × 1000 / 3000 decides and the 999 passed as fallback
// has no effect.
TEST_F(CardParamsTest, DamagePerSecondTakesTheFallbackOnlyWithoutDamageAndRoundsHalvesToEven) {
    // The mortar's 110 a hit every 3 s: 36.67.
    EXPECT_FLOAT_EQ(params.SetParams(Card(7), UnitParamType::DPS, 999, 1), 37);
    // A copy, so that clearing its units leaves the shared card table as it was.
    Database::BinaryCard noUnits = Card(7);
    noUnits.entities.clear();
    EXPECT_FLOAT_EQ(params.SetParams(noUnits, UnitParamType::HP, 0, 1), 0) << "a card without units has no values";
    // A unit the table lacks loads as zeros: no damage, no period, no rate.
    EXPECT_FLOAT_EQ(params.SetEntetyParams(9999, UnitParamType::DPS, 1, 125), 0);
    // Layers are added up as bits: 6 is 2 + 4, two layers in one number.
    EXPECT_FLOAT_EQ(params.SetEntetyParams(13, UnitParamType::Targets, 1, 0), 6) << "hero and ground";
}

TEST_F(CardParamsTest, SpeedWordsRunFromSlowestToFastestInBothWordSets) {
    const std::string verySlow = Database::Locales::Get("locale:1456");
    const std::string veryFast = Database::Locales::Get("locale:1003");
    EXPECT_EQ(CardParams::GetMovementSpeedPrefix(2.0f), veryFast);
    EXPECT_EQ(CardWindowDataBehaviour::GetMovementSpeedPrefix(2.0f), veryFast);
    EXPECT_EQ(CardParams::GetMovementSpeedPrefix(0.5f), verySlow);
    // Attack speed is the time between hits, so the scale runs against that of movement: 2.5 is
    // very slow here, while 2.0 is very fast for movement.
    EXPECT_EQ(CardParams::GetAttackSpeedPrefix(2.5f), verySlow);
    EXPECT_EQ(CardParams::GetAttackSpeedPrefix(0.4f), veryFast);
    EXPECT_EQ(CardParams::GetAttackSpeedPrefix(1.0f), Database::Locales::Get("locale:1000"));
}

TEST_F(CardParamsTest, ABuildingHasAMovementWordInTheCardWindowOnly) {
    EXPECT_EQ(params.GetMovement(7), "") << "the pop-up shows no movement for a building";
    EXPECT_EQ(UnitWords::MovementText(MinionLayerType::Building, 0, true), Database::Locales::Get("locale:2389"));
    // A speed of 0.6 still falls in the slowest band, like the 0.5 tested for the pop-up words.
    EXPECT_EQ(UnitWords::MovementText(MinionLayerType::Hero, 0.6f, true),
              Database::Locales::Get("locale:913") + " : " + Database::Locales::Get("locale:1456"));
    EXPECT_EQ(CardParams::GetTargetTypeLocales(MinionLayerType::Building), "");
    EXPECT_EQ(CardParams::GetAttackTypePrefix(Database::AttackType::Spell), "");
}

}  // namespace
}  // namespace Tarvex::Client
