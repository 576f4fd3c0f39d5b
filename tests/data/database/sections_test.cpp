/*
 * Reads hand-written design files through ReadSections, checks the records that land in
 * DesignData, and has DatabaseWriter turn that data back into the same bytes. ReadFile is the way
 * in for the file tests: it takes off the version string, reads the sections in order and hands
 * back the log lines. FileWith builds the broken and unusual files by swapping one section of the
 * fixture, so the sections around it stay readable and show whether the reader kept its place. The
 * last tests go straight to BinaryReader and DatabaseWriter, for string lengths and for data that
 * the format cannot hold.
 */
#include <gmock/gmock.h>

#include "data/database/database_file.h"
#include "data/database/settings.h"
#include "tests/data/database/design_file_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

using Testing::DesignFileFixture;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Hex;

/// Reads a whole design file after its version string.
std::vector<std::string> ReadFile(std::string_view file, DesignData& data) {
    BinaryReader in(file);
    // The reader moves forward through the bytes, so the version string has to be taken off first.
    // Without this call ReadSections would take the string's length byte for the start of the card
    // section. The version itself is dropped, which is why the writer test passes it in again.
    in.String();
    std::vector<std::string> log;
    ReadSections(in, data, log);
    return log;
}

// One test covers the whole file because the sections follow one another: a field read with the
// wrong width in one section shifts whatever comes after it. When many checks fail at once, look
// for the earliest one.
TEST(DesignFile, ReadsEveryFieldOfTheHandWrittenFile) {
    DesignData data;
    const auto log = ReadFile(DesignFileFixture(), data);

    const BinaryCard& card = *data.cards.Find(5);
    EXPECT_EQ(card.title, "t");
    EXPECT_EQ(card.icon, "ic");
    EXPECT_EQ(card.type, CardType::Minions);
    EXPECT_EQ(card.manaCost, 3);
    EXPECT_EQ(card.rarity, CardRarity::Epic);
    EXPECT_TRUE(card.enabled && card.coming_soon && !card.is_special);
    EXPECT_EQ(card.squadPositionType, SquadPositionType::Square);
    EXPECT_THAT(card.entities, ElementsAre(10, 11));

    const BinaryEntity& unit = *data.entities.Find(10);
    EXPECT_EQ(unit.prefab, "u");
    EXPECT_EQ(unit.type, MinionLayerType::Ground);
    EXPECT_EQ(unit.collider, 0.5f);
    EXPECT_EQ(unit.mass, 100);
    EXPECT_EQ(unit.appearTime, 200);
    EXPECT_EQ(unit.chillTime, 300);
    EXPECT_TRUE(unit.taunt);
    EXPECT_THAT(unit.components, ElementsAre(1));
    // A payload is kept apart from its unit, in the store of its own type and under the unit's
    // index. So the lookup uses 10, the unit, and not 1, the class number that unit.components
    // lists.
    const auto defence = data.components.Store<MinionDefence>().Find(10);
    ASSERT_TRUE(defence);
    EXPECT_EQ(defence->health, 100.f);
    EXPECT_EQ(defence->evasion, 20);

    const BinaryEffect& effect = *data.effects.Find(9);
    EXPECT_EQ(effect.type, BinaryEffectType::Duration);
    EXPECT_EQ(effect.duration.value, 2.f);
    EXPECT_EQ(effect.duration.type, BinaryPercentType::Increse);
    EXPECT_EQ(effect.duration.percent, 10.f);
    EXPECT_EQ(effect.iteration, 100);
    EXPECT_EQ(effect.delay, 50);
    EXPECT_EQ(effect.chance.value, 1.f);
    EXPECT_EQ(effect.prefab, "fx");
    EXPECT_TRUE(effect.replicated);
    EXPECT_EQ(effect.iterationsCount, 5);
    // Effects keep their payload the same way as units, under their own index, here 9.
    const auto radius = data.components.Store<EffectRadius>().Find(9);
    ASSERT_TRUE(radius);
    EXPECT_EQ(radius->radius, 1.5f);
    EXPECT_EQ(radius->filter.type, 1);
    EXPECT_EQ(radius->filter.side, 2);

    const BinarySkill& skill = *data.skills.Find(7);
    EXPECT_EQ(skill.type, TriggerEvent::OnPlayerRequest);
    EXPECT_EQ(skill.duration, 1000);
    EXPECT_EQ(skill.cooldown.value, 3.f);
    EXPECT_EQ(skill.drag_prefab, "d");
    EXPECT_EQ(skill.component, 2);
    EXPECT_THAT(skill.effects, ElementsAre(9));
    // Skill 7 and effect 9 both have an EffectRadius, so they share one store and the owner's
    // index tells the two payloads apart: radius 2 under 7, radius 1.5 under 9.
    EXPECT_EQ(data.components.Store<EffectRadius>().Find(7)->radius, 2.f);
    // A skill without a component has no payload: its effect count follows at once.
    EXPECT_EQ(data.skills.Find(8)->component, 0);
    EXPECT_TRUE(data.skills.Find(8)->effects.empty());

    const BinaryHero& hero = *data.heroes.Find(1);
    EXPECT_EQ(hero.minion, 10);
    EXPECT_EQ(hero.type, BinaryHeroType::Player);
    EXPECT_EQ(hero.color, "#fff");
    EXPECT_EQ(hero.price.soft, 500u);
    EXPECT_TRUE(hero.price.isSoft());
    // IsHero asks about a minion index, not a hero index: hero 1 plays as minion 10, so 10 is the
    // number that answers true.
    EXPECT_TRUE(data.heroes.IsHero(10));

    const BinaryMission& mission = *data.missions.Find(2);
    EXPECT_EQ(mission.battlefield, 14);
    EXPECT_EQ(mission.win, 3u);
    EXPECT_EQ(mission.enemy, 2);
    EXPECT_EQ(mission.settings.duration, 180000);
    EXPECT_EQ(mission.reward, 3);
    ASSERT_EQ(mission.effects.size(), 1u);
    EXPECT_EQ(mission.effects[0].side, MinionTargetType::Ally);
    EXPECT_EQ(mission.effects[0].position.y, -1.f);
    EXPECT_EQ(mission.effects[0].rotation, 90.f);

    BinaryTutorial tutorial;
    // Get fills the caller's record and returns whether the index was found. The ASSERT matters
    // because the lines below index into events, which is empty when nothing was found.
    ASSERT_TRUE(data.tutorial.Get(1, tutorial));
    EXPECT_EQ(tutorial.mission, 2);
    ASSERT_EQ(tutorial.events.size(), 1u);
    EXPECT_EQ(tutorial.events[0].type, TutorialEvent::SpawnUnit);
    EXPECT_EQ(tutorial.events[0].timer, 500);
    EXPECT_EQ(tutorial.events[0].trigger, TutorialEventTrigger::OnPlayerMinionSpawn);
    EXPECT_EQ(tutorial.events[0].param_y, 2.5f);
    EXPECT_EQ(tutorial.events[0].message, "Hi");
    EXPECT_EQ(tutorial.events[0].analytic_event, AnalyticTutorialStep::Battle1Loaded);
    EXPECT_EQ(data.tutorial.TotalCount(), 1);
    const auto& menuEvent = data.menuTutorial.Find(1)->events.at(0);
    EXPECT_EQ(menuEvent.trigger, MenuTutorialEventTrigger::OnOpenHomeWindow);
    EXPECT_TRUE(menuEvent.save_state);
    EXPECT_FALSE(menuEvent.skip_on_start);

    const BinaryCampaign& campaign = *data.campaigns.Find(1);
    EXPECT_EQ(campaign.open_conditions.max_rating, 1000u);
    EXPECT_THAT(campaign.missions, ElementsAre(2));
    EXPECT_EQ(campaign.lives.hp_count, 3);
    EXPECT_EQ(campaign.lives.hard_restore_price, 5);
    EXPECT_EQ(campaign.lives.free, 1);
    EXPECT_EQ(campaign.lives.tries_restore_hours, 24u);

    const BinaryBattlefields& field = *data.battlefields.Find(14);
    EXPECT_EQ(field.rating, 100);
    EXPECT_EQ(field.type, MatchmakingType::BattlePvE1x1);
    EXPECT_EQ(field.rating_rules.victory.value, 30);
    EXPECT_EQ(field.rating_rules.victory.soft.amount, 20);
    EXPECT_EQ(field.rating_rules.victory.soft.count, 3);
    EXPECT_EQ(field.rating_rules.lose.value, 10);
    EXPECT_EQ(field.rating_rules.lose.soft.amount, 0);
    EXPECT_TRUE(field.rating_rules.is_checkpoint);
    EXPECT_EQ(field.prefabs.client, "Field");
    ASSERT_EQ(field.rewards.size(), 1u);
    EXPECT_EQ(field.rewards[0].rating, 50);
    EXPECT_THAT(field.cards, ElementsAre(5));

    const BinaryLoot& loot = *data.loots.Find(4);
    EXPECT_EQ(loot.prefab, "Box");
    EXPECT_EQ(loot.type, BinaryLootType::Rare);
    EXPECT_EQ(loot.currency.hard.max, 5);
    EXPECT_EQ(loot.currency.soft.min, 10);
    EXPECT_EQ(loot.cards.total, 6);
    EXPECT_EQ(loot.cards.rest.variety, 2);
    EXPECT_EQ(loot.time, 3600u);
    ASSERT_EQ(loot.cards.options.size(), 1u);
    EXPECT_EQ(loot.cards.options[0].type, CardRarity::Legendary);
    EXPECT_EQ(loot.cards.options[0].card, 5);
    EXPECT_EQ(loot.cards.options[0].percent, 100);

    const BinaryReward& reward = *data.rewards.Find(3);
    EXPECT_EQ(reward.soft, 100);
    EXPECT_EQ(reward.hard, 5);
    EXPECT_EQ(reward.shard, 7);
    EXPECT_EQ(reward.lootbox, 4);
    EXPECT_EQ(reward.cards.at(0).rarity_card.rarity, CardRarity::Rare);

    const BinaryBot& bot = *data.bots.Find(1);
    EXPECT_EQ(bot.deck.at(0).level, 3);
    EXPECT_EQ(bot.rating, 50u);
    EXPECT_EQ(bot.type, BotType::Tutorial);
    EXPECT_EQ(bot.brain_frequency, 4);

    // First takes a settings record by its type alone, so the test need not know where in the
    // section the record stands.
    const auto cardsSettings = data.components.First<CardsSettings>();
    EXPECT_EQ(cardsSettings.startLevel.epic, 6);
    EXPECT_EQ(cardsSettings.cards_rarity.legendary.soft, 40);
    const auto rage = data.components.First<HeroRageSettings>();
    EXPECT_EQ(rage.cooldown, 30000);
    EXPECT_EQ(rage.effect, 9);
    EXPECT_EQ(rage.skill2_cooldown, 20000);
    EXPECT_EQ(rage.attack_speed_bonus, 6);
    // Settings are keyed by their place in the section.
    EXPECT_THAT(data.components.Store<HeroRageSettings>().Indexes(), ElementsAre(1));

    const BinaryDaylic& quest = *data.daylics.Records().Find(1);
    EXPECT_EQ(quest.type, DaylicType::Heroic);
    EXPECT_EQ(quest.ctr, 5);
    EXPECT_EQ(quest.act, 2);
    EXPECT_EQ(quest.targetRarity, CardRarity::Epic);

    BinaryBank pack;
    ASSERT_TRUE(data.shop.Bank().Get(1, pack));
    EXPECT_EQ(pack.count, 500u);
    EXPECT_EQ(pack.hardPrice, 50);
    EXPECT_EQ(pack.price, 0.99f);
    EXPECT_EQ(pack.storeKeys.android, "pack");
    EXPECT_EQ(pack.storeKeys.ios, "");
    EXPECT_EQ(data.shop.LootBox().GetAdBox()->lootbox, 4);

    const BinaryBattlePass& season = *data.shop.BattlePass().Records().Find(1);
    EXPECT_EQ(season.price, 5.f);
    // The season and the offer share this start time, given in Unix seconds, so both end times
    // below can be written as the start plus a span.
    const UtcTime seasonStart = UtcTime::FromUnix(std::chrono::seconds(1'780'315'200));
    EXPECT_EQ(season.timeStart, seasonStart);
    EXPECT_EQ(season.timeEnd, seasonStart + std::chrono::days(30));
    EXPECT_EQ(season.tresures.Find(1)->free, 5);
    EXPECT_EQ(season.uiInfo.chests.legendary, 4);

    BinaryAction offer;
    ASSERT_TRUE(data.shop.Actions().Get(1, offer));
    EXPECT_EQ(offer.type, 2);
    EXPECT_EQ(offer.store_keys.android, "offer");
    // The duration is in seconds: 172800 / 3600 is 48 hours, and the end checked on the next line
    // is the start plus those 48 hours.
    EXPECT_EQ(offer.time.duration, 172800);
    EXPECT_EQ(offer.time.end, seasonStart + std::chrono::hours(48));
    EXPECT_EQ(offer.title, "o");

    BinaryLevel level;
    ASSERT_TRUE(data.levels.Get(2, level));
    EXPECT_EQ(level.cards_count, 4u);
    EXPECT_EQ(level.hero_soft, 200u);
    EXPECT_EQ(level.account_exp_hero, 12u);

    // The log has one line for each section, in file order, with the number of records. The same
    // order gives the section numbers that FileWith takes, counted from 0: cards are 0, entities
    // 2, bots 13, settings 14. The four shop lines are four sections, 16 to 19, so the levels are
    // 20.
    EXPECT_THAT(log, ElementsAre("<color=blue>_cards</color>: 1", "<color=blue>_linker</color>: 2",
                                 "<color=blue>_entities</color>: 1", "<color=blue>_effects</color>: 1",
                                 "<color=blue>_skills</color>: 2", "<color=blue>_heroes</color>: 1",
                                 "<color=blue>_missions</color>: 1", "<color=blue>_tutorial</color>: 1",
                                 "<color=blue>_menu_tutorial</color>: 1", "<color=blue>_company</color>: 1",
                                 "<color=blue>_battlefields</color>: 1", "<color=blue>_loots</color>: 1",
                                 "<color=blue>_rewards</color>: 1", "<color=blue>_bots</color>: 1",
                                 "<color=blue>_settings</color>: 2", "<color=blue>_daylics</color>: 1",
                                 "<color=blue>_shop => Bank</color>: 1", "<color=blue>_shop => LootBox</color>: 1",
                                 "<color=blue>_shop => BattlePass</color>: 1",
                                 "<color=blue>_shop => Actions</color>: 1", "<color=blue>_levels</color>: 2"));
}

TEST(DesignFile, WriterGivesBackTheHandWrittenBytes) {
    DesignData data;
    ReadFile(DesignFileFixture(), data);
    // The comparison is byte for byte, so a field that the reader drops or the writer puts in
    // another order shows up here even if no check above looks at it.
    EXPECT_EQ(DatabaseWriter::DatabaseFile(data, "v1"), DesignFileFixture());

    // The grid is a file of its own with its own read and write pair. ReadGrid is called on the
    // first byte, with no version string to take off before it.
    const std::string grid = Testing::GridFileFixture();
    BinaryReader in(grid);
    std::vector<std::string> log;
    ReadGrid(in, data.grid, log);
    EXPECT_EQ(DatabaseWriter::GridFile(data.grid), Testing::GridFileFixture());
}

/// The fixture's sections, with one replaced.
std::string FileWith(size_t section, std::string_view bytes) {
    // In the notation of Hex, text in quotes stands for its own characters. The 02 before it is
    // the string's length, which has to match the two characters of v1.
    std::string file = Hex("02 \"v1\"");
    // The replacement goes in unchanged, so the caller has to supply a complete section, starting
    // with its record count. A section number of kFixtureSections or more matches no turn of the
    // loop and gives back the plain fixture.
    for (size_t i = 0; i < Testing::kFixtureSections; ++i)
        file += i == section ? std::string(bytes) : Testing::FixtureSection(i);
    return file;
}

TEST(DesignFile, DropsDisabledCardsAndBotsAndKeepsTheEnabledTwinOfAnIndex) {
    DesignData data;
    // Card 5 disabled, then card 5 enabled with another title.
    ReadFile(
        FileWith(
            0,
            Hex("02 00 | 05 00 01 \"x\" 00 00 01 03 02 00 00 00 01 00 | 05 00 01 \"t\" 00 00 01 03 02 01 00 00 01 00")),
        data);
    // Two records were read and one is kept. The disabled card must be read to its end, so that
    // the next record starts in the right place, but it must not take index 5, or its enabled twin
    // could not have it.
    EXPECT_EQ(data.cards.Count(), 1u);
    EXPECT_EQ(data.cards.Find(5)->title, "t");

    // A new DesignData is needed here because the first one already holds the fixture's bot, which
    // would spoil the count of 0.
    DesignData bots;
    ReadFile(FileWith(13, Hex("01 00 | 02 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00")), bots);
    EXPECT_EQ(bots.bots.Count(), 0u);
}

TEST(DesignFile, SkipsAPayloadOfAnUnlinkedClassAndFailsOnAnEmptyOneOfALinkedClass) {
    DesignData data;
    // Unit 10 with an unlinked class 9 (three bytes, even empty) before its MinionDefence.
    ReadFile(
        FileWith(2, Hex("01 00 | 0A 00 00 04 00 00 00 3F 64 00 C8 00 2C 01 01 | 03 09 00 03 00 AA BB CC | 09 00 00 00 "
                        "| 01 00 08 00 00 00 C8 42 14 00 00 00")),
        data);
    // The unit keeps the class number of every payload in file order, also of those that were
    // skipped and also when a number repeats.
    EXPECT_THAT(data.entities.Find(10)->components, ElementsAre(9, 9, 1));
    // Health comes out as 100 only if the reader stepped over exactly three bytes for the first
    // payload and none for the second. A slip of one byte would garble the number.
    EXPECT_EQ(data.components.Store<MinionDefence>().Find(10)->health, 100.f);

    // Class 1 is linked to MinionDefence by the fixture, so its payload is really parsed. A length
    // of 0 leaves nothing to parse and has to fail, while the same length was fine for the
    // unlinked class 9 above.
    DesignData broken;
    EXPECT_THROW(
        ReadFile(FileWith(2, Hex("01 00 | 0A 00 00 04 00 00 00 3F 64 00 C8 00 2C 01 01 | 01 01 00 00 00")), broken),
        DatabaseError);
    EXPECT_THROW(
        ReadFile(FileWith(6, Hex("01 00 | 02 00 00 00 0E 00 03 00 00 00 01 00 02 00 | 00 00 | 03 00 00")), broken),
        DatabaseError);
}

TEST(DesignFile, FailsOnRepeatedIndexesAndLinks) {
    DesignData data;
    // Section 20 holds the levels, and both rows are for level 1. The second has to be refused,
    // since a level is looked up by its number and can stand for one row.
    EXPECT_THROW(ReadFile(FileWith(20, Hex("02 00 | 01 z24 | 01 z24")), data), DatabaseError);
    DesignData links;
    // Here class 1 is linked to two names. Accepting both would leave it open which type the
    // payloads of class 1 are read as.
    EXPECT_THROW(ReadFile(FileWith(1, Hex("02 00 00 00 | 01 00 01 \"A\" | 01 00 01 \"B\"")), links), DatabaseError);
}

TEST(DesignFile, LogsASettingsRecordWithoutAStoreAndGoesOn) {
    DesignData data;
    // The capture has to exist before the file is read, as the message is logged during the read.
    // It is a different log from the list of section lines that ReadFile returns.
    Testing::LogCapture capture;
    ReadFile(FileWith(14, Hex("01 00 | 09 \"NoSuchOne\" 01 00 07")), data);
    EXPECT_TRUE(capture.Contains("Component: NoSuchOne not find >> Re Generate Components"));
    // The levels are the last section. Finding both rows shows that the payload of the unknown
    // settings record was stepped over by its length and that the sections after it were read from
    // the right place.
    EXPECT_EQ(data.levels.Records().size(), 2u);
}

TEST(DesignFile, CutsATutorialMessageToSixtyOneBytesOnACharacterBoundary) {
    DesignData data;
    // 60 ASCII bytes and a two-byte character: the character would end at byte 62, so it goes.
    const std::string text = std::string(60, 'a') + "\xC3\xA9";
    // The length is written as one byte, which works because the text has 62 bytes and one byte
    // can give a length up to 127. All 62 bytes have to be consumed although 60 are kept, or the
    // byte after the text and the later sections would be misread.
    std::string tutorial = Hex("01 00 | 01 00 02 00 01 | 00 00 00 00 00 00 z8") + char(text.size()) + text + Hex("00");
    ReadFile(FileWith(7, tutorial), data);
    // A plain cut at 61 would keep the first half of the two-byte character and leave invalid
    // UTF-8, so the result is one byte shorter than the limit.
    EXPECT_EQ(data.tutorial.Find(1)->events.at(0).message, std::string(60, 'a'));
}

TEST(BinaryReader, RefusesABrokenOrOverlongStringLength) {
    // A string length is stored in groups of seven bits, lowest first, and a set high bit
    // announces another group. The first case goes on for too many groups, the second promises
    // five bytes where three follow, and the third announces a group that never comes.
    const struct {
        const char* bytes;
        const char* why;
    } cases[] = {
        {"80 80 80 80 80 01", "broken length"},
        {"05 \"abc\"", "past the end"},
        {"81", "ends"},
    };
    for (const auto& example : cases) {
        const std::string bytes = Hex(example.bytes);
        BinaryReader in(bytes);
        // All three cases throw the same type, so a part of the message is needed to tell which
        // check refused the input.
        EXPECT_THAT([&] { in.String(); }, testing::ThrowsMessage<DatabaseError>(HasSubstr(example.why)))
            << example.bytes;
    }
    // Two groups: 0x80 | 0, then 1, is 128.
    const std::string long_text = Hex("80 01") + std::string(128, 'x');
    BinaryReader in(long_text);
    EXPECT_EQ(in.String().size(), 128u);
    BinaryWriter out;
    // The writer has to produce the same two-byte length. 128 is the smallest size that needs it,
    // since seven bits reach only 127.
    out.String(std::string(128, 'x'));
    EXPECT_EQ(out.bytes(), long_text);
}

TEST(DatabaseWriter, RefusesWhatTheFileCannotHold) {
    DesignData data;
    BinaryLoot loot;
    loot.index = 1;
    // 256 is the first number that does not fit in one byte. Cutting it to eight bits would write
    // card 0 without a word, so the writer has to throw.
    loot.cards.options.push_back({.card = 256});
    data.loots.Add(loot);
    EXPECT_THAT([&] { DatabaseWriter::DatabaseFile(data, "v1"); },
                testing::ThrowsMessage<DatabaseError>(HasSubstr("256 does not fit")));

    DesignData unlinked;
    BinaryEntity unit;
    unit.index = 3;
    // Nothing in this DesignData links class 4 to a type, so the writer cannot tell which store
    // holds the unit's payload and has to refuse the unit.
    unit.components = {4};
    unlinked.entities.Add(unit);
    EXPECT_THROW(DatabaseWriter::DatabaseFile(unlinked, "v1"), DatabaseError);
}

}  // namespace
}  // namespace Tarvex::Database
