/*
 * Checks how skill numbers become the texts of the skill views. A client parameter kind selects a
 * getter that reads the skill's effects at a given level, and the result is formatted as a plain
 * number, a slow factor or a unit's name. The same kinds map to a smaller set of displayed kinds,
 * which the configured parameter rows use as their keys. The pure text helpers are tested without
 * the fixture, while the rest needs its loaded tables.
 */
#include "menu/skills/hero_skills_helper.h"

#include <gtest/gtest.h>

#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "menu/skills/skill_views.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

using C = ClientSkillParamType;
using Database::SkillParamType;

class HeroSkillsHelperTest : public ClientFixture {
protected:
    // The index must exist in the loaded table, since the found entry is dereferenced directly.
    static const Database::BinarySkill& Skill(uint16_t index) { return *Database::Skills::Instance().Find(index); }
    static std::string Text(C type, uint16_t skill, uint8_t level = 1) {
        return HeroSkillsHelper::SkillValue(static_cast<int32_t>(type), Skill(skill), level);
    }
};

TEST(HeroSkillTexts, NumbersShowWholeAboveTenOrWithOneDecimal) {
    struct Case {
        float x;
        const char* text;
    };
    // From ten upwards the number is rounded to a whole one with halves going to the even side, so
    // 12.5 gives 12 and 13.5 gives 14. Below ten one decimal stays, as in 1.24 to 1.2, and a zero
    // decimal is left out, as in 3.
    const Case cases[] = {{1.24f, "1.2"}, {12.5f, "12"}, {13.5f, "14"}, {10.f, "10"},
                          {3.f, "3"},     {0.5f, "0.5"}, {-3.f, "-3"},  {-1.f, "-1"}};
    for (const Case& c : cases) EXPECT_EQ(HeroSkillsHelper::Plain(c.x), c.text) << c.x;
}

TEST(HeroSkillTexts, SlowShowsTheFactorAndNoSlowShowsTimesZero) {
    // The factor is 100 divided by the value: 100 / 50 = 2, 100 / 40 = 2.5 and 100 / -1 = -100.
    // Zero is handled apart.
    EXPECT_EQ(HeroSkillsHelper::SlowText(50), "x2");
    EXPECT_EQ(HeroSkillsHelper::SlowText(40), "x2") << "2.5 rounds to even";
    EXPECT_EQ(HeroSkillsHelper::SlowText(-1), "x-100");
    EXPECT_EQ(HeroSkillsHelper::SlowText(0), "x0") << "no division by zero";
}

TEST(HeroSkillTexts, DisplayedKindsFollowTheTableAndUnknownKindsAreTheLevel) {
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(13), SkillParamType::DamagePerSecond);
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(28), SkillParamType::Slow);
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(33), SkillParamType::Radius);
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(29), SkillParamType::Width);
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(34), SkillParamType::Lvl);
    EXPECT_EQ(HeroSkillsHelper::ToDisplayed(-1), SkillParamType::Lvl);
}

// The stand-in's hero skills, one family each, at levels 1 and 2 (growth 10 % a level, stuns 5 %).
TEST_F(HeroSkillsHelperTest, EachFamilyReadsItsNumberFromItsEffects) {
    struct Case {
        C type;
        uint16_t skill;
        uint8_t level;
        const char* text;
    };
    // The first two rows show the growth: 150 at level 1 becomes 150 * 1.1 = 165 at level 2. The
    // last two ask skill 201 for kinds it does not have: the duration gives the marker -1, and the
    // slow gives x-100, which is 100 / -1.
    const Case cases[] = {
        {C::RazorDamage, 201, 1, "150"},
        {C::RazorDamage, 201, 2, "165"},
        {C::RazorRadius, 201, 1, "3"},
        {C::RazorStun, 201, 1, "1.5"},
        {C::Heal, 202, 1, "40"},
        {C::HealDuration, 202, 1, "4"},
        {C::Radius, 202, 1, "3.5"},
        {C::TrapDamage, 203, 1, "35"},
        {C::TrapRoot, 203, 1, "2"},
        {C::TrapLifeDuration, 203, 1, "15"},
        {C::Damage, 204, 1, "200"},
        {C::PiercingArrowStun, 204, 1, "1"},
        {C::PiercingArrowKnockback, 204, 1, "2"},
        {C::TotemDamage, 205, 1, "25"},
        {C::TotemHeal, 205, 1, "20"},
        {C::PlagueDamage, 206, 1, "30"},
        {C::PlagueDuration, 206, 1, "6"},
        {C::MagmaBallWidth, 207, 1, "2.2"},
        {C::MagmaBallDistance, 207, 1, "12"},
        {C::HellFireDamage, 208, 1, "45"},
        {C::HellFireDuration, 208, 1, "5"},
        {C::HellFireWidth, 208, 1, "2.5"},
        {C::TouchDeathRadius, 209, 1, "1.5"},
        {C::Quantity, 210, 1, "3"},
        {C::BlizzardDamage, 213, 1, "25"},
        {C::FrostSlow, 213, 1, "x0.7"},
        {C::FrostSlow, 214, 1, "x0.5"},
        {C::HellDuration, 201, 1, "-1"},
        {C::Slow, 201, 1, "x-100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.type, c.skill, c.level), c.text)
            << "kind " << static_cast<int>(c.type) << " skill " << c.skill << " level " << int(c.level);
    }
    // A summon shows a name and not a number: the unit's index, here 120, goes into the locale
    // key.
    EXPECT_EQ(Text(C::Summon, 210), Database::Locales::Get("entities:120:title"));
}

TEST_F(HeroSkillsHelperTest, ASkillWithoutEffectsGivesTheMissingMarkersInsteadOfReadingPastTheList) {
    // Cleared on a copy, so the shared skill table keeps its effects.
    Database::BinarySkill empty = Skill(201);
    empty.effects.clear();
    // The marker depends on the getter, either -3 or -2, and plain damage gives 0, so a caller
    // cannot test for one common value.
    EXPECT_EQ(HeroSkillsHelper::GetRazorDamage(empty, 1), -3);
    EXPECT_EQ(HeroSkillsHelper::GetRazorStun(empty, 1), -3);
    EXPECT_EQ(HeroSkillsHelper::GetHealDuration(empty), -2);
    EXPECT_EQ(HeroSkillsHelper::GetTotemDamage(empty, 1), -2);
    EXPECT_EQ(HeroSkillsHelper::GetTrapDamage(empty, 1), -3);
    EXPECT_EQ(HeroSkillsHelper::GetPiercingArrowKnockback(empty), -2);
    EXPECT_EQ(HeroSkillsHelper::GetDamage(empty, 1), 0);
    EXPECT_EQ(Text(C::Summon, 201), Database::Locales::Get("entities:0:title")) << "an unknown unit reads as 0";
}

TEST_F(HeroSkillsHelperTest, TheConfiguredParametersKeepTheirOrderAndRefuseAKindTwice) {
    HeroSkillsParamConfig config;
    // The kinds 6, 11 and 12 must come back as stun, damage and radius in just this order, which
    // is the order of the configuration.
    config.skillData = {{.skillIndex = 201, .name = "axe", .parameters = {6, 11, 12}}};
    const auto values = config.GetSkillParamValues(Skill(201), 1, HeroSkillsHelper());
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].first, SkillParamType::Stun);
    EXPECT_EQ(values[1].first, SkillParamType::Damage);
    EXPECT_EQ(values[2].first, SkillParamType::Radius);
    // These are two different client kinds that end up as the same displayed kind, and a second
    // row for one displayed kind is refused with an exception.
    config.skillData[0].parameters = {3, 11};
    EXPECT_THROW(config.GetSkillParamValues(Skill(201), 1, HeroSkillsHelper()), std::invalid_argument);
    EXPECT_TRUE(config.GetSkillParamValues(Skill(202), 1, HeroSkillsHelper()).empty()) << "no entry, no rows";
}

TEST(SkillTexts, TitlesShowTheirLastBracketedPartAndDescriptionsTwoSentences) {
    EXPECT_EQ(BracketedTitle("The [Axe] of the [Storm]"), "Storm");
    // Without brackets the result is nullopt and not an empty string, so the caller can tell that
    // there is no short title.
    EXPECT_EQ(BracketedTitle("Hunter's Axe"), std::nullopt);
    // The third sentence is dropped, and the two that remain lose their full stops and are joined
    // by a line break.
    EXPECT_EQ(TwoLineDescription("Hurls an axe. It stuns. It comes back."), "Hurls an axe\nIt stuns");
    EXPECT_EQ(TwoLineDescription("A rain that heals"), "A rain that heals") << "once, not twice";
}

}  // namespace
}  // namespace Tarvex::Client
