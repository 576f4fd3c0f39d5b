/*
 * Follows a unit's numbers through the sandbox editor: from typed text to values, from stored
 * design data to text, and from values back into the tables and the deck. The parse test works on
 * plain strings. The other tests share a small design with one editable card, built anew for each
 * test because applying an edit changes both the design and the deck.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/interface/screens/sandbox_unit_editor.h"
#include "data/database/design_data.h"

namespace Tarvex::Client {
namespace {

using Database::SandboxPlayerDeck;

// Texts that all parse, so a case can spoil one field and know the error comes from it. The other
// tests parse it for values to apply, among them level 2 and count 3.
SandboxUnitTexts Valid() {
    return {.level = "2",
            .count = "3",
            .hp = "260",
            .aggro = "5",
            .damage = "45",
            .hit = "450",
            .bulletSpeed = "0",
            .damageDuration = "1100",
            .speed = "1",
            .colliderSize = "0.45"};
}

TEST(SandboxUnitEditorTest, ParsesEveryFieldAndNamesTheFirstThatFails) {
    const auto parsed = ParseSandboxUnit(Valid());
    // The result is a variant of values or an error text. The assertion stops the test here, since
    // std::get on the wrong alternative throws.
    ASSERT_TRUE(std::holds_alternative<SandboxUnitValues>(parsed));
    const auto& values = std::get<SandboxUnitValues>(parsed);
    EXPECT_EQ(values.level, 2);
    EXPECT_EQ(values.count, 3);
    EXPECT_FLOAT_EQ(values.colliderSize, 0.45f);
    EXPECT_EQ(values.bulletSpeed, 0) << "a 16-bit number may be 0";

    struct Case {
        const char* what;
        std::string SandboxUnitTexts::* field;
        const char* text;
        const char* error;
    };
    // In these rows the byte and float fields refuse 0 and report "Can not parse level" whichever
    // field failed, while the 16-bit fields use the shorter message. The limits are 255 for a
    // byte, 65535 for 16 bits and about 3.4e38 for a float. The usual float parsers accept "nan"
    // and "inf", so both need a refusal of their own.
    const Case cases[] = {
        {"a byte of 0", &SandboxUnitTexts::level, "0", "Can not parse level 0"},
        {"a byte too big", &SandboxUnitTexts::count, "256", "Can not parse level 256"},
        {"a float of 0", &SandboxUnitTexts::speed, "0", "Can not parse level 0"},
        {"not a number", &SandboxUnitTexts::hp, "nan", "Can not parse level nan"},
        {"infinity", &SandboxUnitTexts::aggro, "inf", "Can not parse level inf"},
        {"too big for a float", &SandboxUnitTexts::colliderSize, "1e39", "Can not parse level 1e39"},
        {"a 16-bit number too big", &SandboxUnitTexts::hit, "70000", "Can not parse 70000"},
        {"a negative 16-bit number", &SandboxUnitTexts::damage, "-1", "Can not parse -1"},
        {"letters", &SandboxUnitTexts::damageDuration, "12a", "Can not parse 12a"},
    };
    for (const Case& c : cases) {
        SandboxUnitTexts texts = Valid();
        texts.*c.field = c.text;
        const auto failed = ParseSandboxUnit(texts);
        ASSERT_TRUE(std::holds_alternative<std::string>(failed)) << c.what;
        EXPECT_EQ(std::get<std::string>(failed), c.error) << c.what;
    }
}

struct EditorData : testing::Test {
    Database::DesignData design;
    SandboxPlayerDeck deck;

    EditorData() {
        // Two different entities give a count of 2 and let the tests tell the first unit from the
        // second. Only entity 40 gets stats.
        design.cards.Read({.index = 7, .entities = {40, 41}, .enabled = true});
        design.entities.Read({.index = 40, .collider = 0.5f});
        design.components.Store<Database::MinionDefence>().Set(40, {.health = 300});
        design.components.Store<Database::MinionOffence>().Set(40, {.damage = 12, .duration = 900, .hit = 300});
        design.components.Store<Database::MinionMovement>().Set(40, {.speed = 1.5f});
        // Card 7 sits in slot 1 behind card 3, so an edit that hit the wrong slot would show in
        // slot 0.
        const Database::BinaryBattleCard cards[] = {{.level = 1, .index = 3}, {.level = 1, .index = 7}};
        deck = SandboxPlayerDeck::PrepareDeck(cards);
    }
};

TEST_F(EditorData, ShowsTheFirstUnitsValuesAndSavesCountLevelAndHealth) {
    const auto texts = ReadSandboxUnit(7, deck, design);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->level, "1");
    EXPECT_EQ(texts->count, "2");
    EXPECT_EQ(texts->hp, "300");
    EXPECT_EQ(texts->speed, "1.5");
    EXPECT_EQ(texts->colliderSize, "0.5");

    SandboxUnitValues values = std::get<SandboxUnitValues>(ParseSandboxUnit(Valid()));
    // 500 differs from both the stored 300 and the 260 of the valid texts.
    values.hp = 500;
    EXPECT_EQ(ApplySandboxUnit(7, values, deck, design), 40);
    // The count of 3 repeats the first entity: {40, 41} becomes {40, 40, 40} and 41 drops out.
    EXPECT_EQ(design.cards.Find(7)->entities, (std::vector<uint16_t>{40, 40, 40}));
    EXPECT_EQ(deck.Get(1).level, 2);
    EXPECT_EQ(deck.Get(1).index, 7) << "the card id is kept";
    EXPECT_EQ(deck.Get(0).level, 1);
    EXPECT_FLOAT_EQ(design.components.Store<Database::MinionDefence>().Find(40)->health, 500);
}

TEST_F(EditorData, ACardItCannotEditLeavesEverythingAsItWas) {
    EXPECT_FALSE(ReadSandboxUnit(9, deck, design)) << "not in the deck";
    const Database::BinaryBattleCard missing[] = {{.level = 1, .index = 8}};
    SandboxPlayerDeck other = SandboxPlayerDeck::PrepareDeck(missing);
    EXPECT_FALSE(ReadSandboxUnit(8, other, design)) << "in the deck, not in the card table";
    // Card 5 is in the table and in the deck, so only its empty entity list can stop the edit.
    design.cards.Read({.index = 5, .enabled = true});
    const Database::BinaryBattleCard empty[] = {{.level = 1, .index = 5}};
    other = SandboxPlayerDeck::PrepareDeck(empty);
    EXPECT_FALSE(ReadSandboxUnit(5, other, design)) << "a card without units";
    const SandboxUnitValues values = std::get<SandboxUnitValues>(ParseSandboxUnit(Valid()));
    EXPECT_FALSE(ApplySandboxUnit(5, values, other, design));
    // The values carry level 2, so a level still at 1 shows that the refusal left the deck
    // unwritten.
    EXPECT_EQ(other.Get(0).level, 1);
}

}  // namespace
}  // namespace Tarvex::Client
