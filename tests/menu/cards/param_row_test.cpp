/*
 * Tests one parameter row of a hero or card, and the sectioned bar that a hero's row drives. A row
 * is first given its kind with UpdateParamView, which decides how the number passed to SetValue is
 * written; LerpParamValue then animates from the previous number. Given a bar, bounds and a hero
 * window, SetValue also rates the hero and passes a number of sections to the bar. The bar turns
 * that number into a width, separators and a colour, over several frames.
 */
#include <gtest/gtest.h>

#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "engine/scene/object.h"
#include "menu/cards/param_row.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client::Testing {
namespace {

class ParamRowTest : public MenuFixture {
protected:
    // Places another row at each call, so a test calls it once and keeps the reference.
    HeroParamBehaviour& Row() { return *PlaceYaml("{use: menu/cards/param_row, name: Row}").Get<HeroParamBehaviour>(); }
};

TEST_F(ParamRowTest, AGrowingValueShowsItsGrowthAndTheNextLevelsRoundHalvesToEven) {
    HeroParamBehaviour& row = Row();
    row.UpdateParamView(UnitParamType::HP);
    // A next value of 0 means that none is known, so the row works it out: 100 + 10 % is 110, and
    // 110 + 10 % is 121 for the level after.
    row.SetValue(100, true, 0);
    EXPECT_EQ(row.Value->text, "100");
    EXPECT_EQ(row.PlusValue->text, "+10") << "10 % of the value without a next value";
    EXPECT_FLOAT_EQ(row.GetNextLvlValue(), 110);
    EXPECT_FLOAT_EQ(row.GetDifferenceValue(), 10);
    EXPECT_FLOAT_EQ(row.GetNextNextLvlValue(), 121);
    // With a next value given, the growth is the difference, 112 - 100 = 12, and the 10 % rule is
    // not used.
    row.SetValue(100, true, 112);
    EXPECT_EQ(row.PlusValue->text, "+12") << "the next level's value above the value";

    // Hit speed keeps a decimal and its unit; it does not grow.
    row.UpdateParamView(UnitParamType::AttackSpeed);
    row.SetDefaultValue();
    // 1.85 lies halfway between two decimals: 18.5 tenths go to the even 18, so 1.8 is shown and
    // not 1.9. The row is told that the value grows, yet the growth stays hidden for this kind.
    row.SetValue(1.85f, true, 0);
    EXPECT_EQ(row.Value->text, "1.8" + Database::Locales::Get("locale:8640"));
    EXPECT_FALSE(row.PlusValue->object().activeSelf());
}

TEST_F(ParamRowTest, TargetsListEveryLayerAndASummonNamesItsUnit) {
    HeroParamBehaviour& row = Row();
    row.UpdateParamView(UnitParamType::Targets);
    // 20 is 4 + 16, two layers as bits. The building layer adds no word, so only the ground word
    // shows.
    row.SetValue(20, false, 0);
    EXPECT_EQ(row.Value->text, " " + Database::Locales::Get("locale:913") + " ") << "ground, and building's no word";

    row.UpdateParamView(UnitParamType::Summon);
    // Closed beforehand, so the check below shows that an unknown unit leaves the button closed
    // and a known one opens it.
    row.CloseInfoButtom();
    row.SetValue(9999, false, 0);
    EXPECT_EQ(row.Value->text, "");
    EXPECT_FALSE(row.InfoButton->object().activeSelf()) << "no unit, no info";
    // For this kind the number is a unit's id, not an amount: it selects the title to show.
    row.SetValue(121, false, 0);
    EXPECT_EQ(row.Value->text, Database::Locales::Get("entities:121:title"));
    EXPECT_TRUE(row.InfoButton->object().activeSelf());
}

TEST_F(ParamRowTest, AKindTheListLacksTakesTheFirstEntryAndEqualBoundsGiveTwoSections) {
    HeroParamBehaviour& row = Row();
    // Cut down to the first entry, which is the HP one, so the kind asked for next is not in the
    // list.
    row.data_list.resize(1);
    row.UpdateParamView(UnitParamType::Summon);
    EXPECT_EQ(row.GetType(), UnitParamType::HP);
    EXPECT_EQ(row.BarsNumberCounter(500), 2) << "no bounds: no division by zero";
}

TEST_F(ParamRowTest, TheCountUpRunsFromThePreviousNumbersAndTheGrowthEndsOnItsStart) {
    HeroParamBehaviour& row = Row();
    row.UpdateParamView(UnitParamType::HP);
    row.SetValue(100, true, 0);
    // The first SetValue has no number before it to count from, so the value stands at 100
    // throughout.
    row.LerpParamValue();
    Run(1.2f);
    EXPECT_EQ(row.Value->text, "100") << "no count without a previous value";

    // The earlier 100 is now the start of the count, and the growth becomes 10 % of 200, which is
    // 20.
    row.SetValue(200, true, 0);
    row.LerpParamValue();
    // Half a second falls inside the count, so the text must lie strictly between both ends; the
    // 0.7 s that follow take it past the end.
    Run(0.5f);
    const int halfway = std::stoi(row.Value->text);
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 200);
    Run(0.7f);
    EXPECT_EQ(row.Value->text, "200") << "no ending, no prefix";
    EXPECT_EQ(row.PlusValue->text, "20") << "counted towards 0, shown on its start without the plus";
}

/// A bar of six sections 600 wide with five separators, and a hero window that names the hero to rate.
class ParamBarTest : public ParamRowTest {
protected:
    struct Hero : CountingWindow, HeroParamsSource {
        // The same hero whose record the last test looks up to work out the expected rating.
        uint16_t ChosenHero() const override { return 1; }
    };

    HeroParamBarController& Bar() {
        // The fill starts at width 0 and is anchored at its left edge, so its sizeDelta.x is the
        // filled width.
        Engine::Object& bar = PlaceYaml(R"(
name: Bar
rect: {size: [600, 20]}
with:
  HeroParamBarController: {barHolderRect: Holder, imageBarRect: Fill, imageBar: Fill, barColors: [c/green, c/orange, c/yellow, c/blue],
                           separators: [S0, S1, S2, S3, S4], timeToAnim: 0.3}
children:
  - {name: Holder, rect: {size: [600, 20]}}
  - {name: Fill, rect: {anchor: left, pivot: left, size: [0, 20]}, with: {Image: {}}}
  - {name: S0, active: false}
  - {name: S1, active: false}
  - {name: S2, active: false}
  - {name: S3, active: false}
  - {name: S4, active: false}
)");
        // Lets the placed objects start before a test uses the bar.
        Run(0.1f);
        return *bar.Get<HeroParamBarController>();
    }
    static std::vector<bool> Shown(const HeroParamBarController& bar) {
        std::vector<bool> shown;
        for (const auto& separator : bar.separators) shown.push_back(separator->activeSelf());
        return shown;
    }
};

TEST_F(ParamBarTest, SectionsFillTheBarAndGainTheSeparatorsInsideThem) {
    HeroParamBarController& bar = Bar();
    bar.SetUpBar(UnitParamType::HP, 4);
    // Longer than the 0.3 s of timeToAnim, so the width has settled when it is read.
    Run(0.5f);
    // One section is 600 × 1.0175 / 6 = 101.75 wide, so four make 407. Four sections have three
    // borders between them, hence three separators.
    EXPECT_NEAR(bar.imageBarRect->rect()->sizeDelta.x, 600 * 1.0175f / 6 * 4, 0.01f);
    EXPECT_EQ(Shown(bar), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(bar.imageBar->sprite, "c/green");

    // Going down from four sections to two must also hide the separators shown before.
    bar.SetUpBar(UnitParamType::AttackSpeed, 2);
    Run(0.5f);
    EXPECT_NEAR(bar.imageBarRect->rect()->sizeDelta.x, 600 * 1.0175f / 6 * 2, 0.01f);
    EXPECT_EQ(Shown(bar), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(bar.imageBar->sprite, "c/yellow");
    bar.SetUpBar(UnitParamType::Summon, 2);
    EXPECT_EQ(bar.imageBar->sprite, "c/yellow") << "other kinds keep the colour";
}

TEST_F(ParamBarTest, AHeroRowRatesItsLevelOneValueAgainstTheBoundsAndACardRowLeavesItsBar) {
    HeroParamBehaviour& row = Row();
    HeroParamBarController& bar = Bar();
    row.heroParamBarController = &bar;
    row.UpdateParamView(UnitParamType::HP);
    row.SetValue(100, false, 0);
    Run(0.5f);
    EXPECT_EQ(bar.imageBarRect->rect()->sizeDelta.x, 0) << "no hero window, no bar";

    const auto bounds = SettingObject::Read(Engine::ContentNode::Parse(
        "type: HeroStatsBarsConfig\ncutscenesSetsHolder: [{type: 0, MinVal: 100, MaxVal: 500}]\n", "bars.yaml"));
    // The row gets a plain pointer, so `bounds` has to stay alive while the row uses it.
    row.heroStatsBarsConfig = dynamic_cast<const HeroStatsBarsConfig*>(bounds.get());
    ASSERT_NE(row.heroStatsBarsConfig, nullptr);
    // At the minimum 1 section, clamped to 2; at the maximum 5; beyond it the clamp of 6.
    EXPECT_EQ(row.BarsNumberCounter(100), 2);
    // The scale is linear between the bounds: 300 is halfway from 100 to 500, and 3 is halfway
    // from 1 to 5.
    EXPECT_EQ(row.BarsNumberCounter(300), 3);
    EXPECT_EQ(row.BarsNumberCounter(500), 5);
    EXPECT_EQ(row.BarsNumberCounter(5000), 6);

    Hero& hero = Window<Hero>("Hero");
    row.heroWindowBehaviour = &hero;
    // The value is set again because the bar is only rated during SetValue. The 100 passed here is
    // not what gets rated: the expected width comes from the hero's health at level 1.
    row.SetValue(100, false, 0);
    Run(0.5f);
    const Database::BinaryHero* record = Database::Heroes::Instance().Find(1);
    ASSERT_NE(record, nullptr);
    const auto defence = Database::Components::Instance().Get<Database::MinionDefence>().Find(record->minion);
    ASSERT_TRUE(defence);
    const float health =
        Database::_health(*defence, Database::Settings::Get<Database::BaseBattleSettings>().minions.health, 1);
    EXPECT_NEAR(bar.imageBarRect->rect()->sizeDelta.x, 600 * 1.0175f / 6 * row.BarsNumberCounter(health), 0.01f);
}

}  // namespace
}  // namespace Tarvex::Client::Testing
