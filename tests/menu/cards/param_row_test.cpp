#include <gtest/gtest.h>

#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "menu/cards/param_row.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client::Testing {
namespace {

class ParamRowTest : public MenuFixture {
protected:
    HeroParamBehaviour& Row() { return *PlaceYaml("{use: menu/cards/param_row, name: Row}").Get<HeroParamBehaviour>(); }
};

TEST_F(ParamRowTest, AGrowingValueShowsItsGrowthAndTheNextLevelsRoundHalvesToEven) {
    HeroParamBehaviour& row = Row();
    row.UpdateParamView(UnitParamType::HP);
    row.SetValue(100, true, 0);
    EXPECT_EQ(row.Value->text, "100");
    EXPECT_EQ(row.PlusValue->text, "+10") << "10 % of the value without a next value";
    EXPECT_FLOAT_EQ(row.GetNextLvlValue(), 110);
    EXPECT_FLOAT_EQ(row.GetDifferenceValue(), 10);
    EXPECT_FLOAT_EQ(row.GetNextNextLvlValue(), 121);
    row.SetValue(100, true, 112);
    EXPECT_EQ(row.PlusValue->text, "+12") << "the next level's value above the value";

    // Hit speed keeps a decimal and its unit; it does not grow.
    row.UpdateParamView(UnitParamType::AttackSpeed);
    row.SetDefaultValue();
    row.SetValue(1.85f, true, 0);
    EXPECT_EQ(row.Value->text, "1.8" + Database::Locales::Get("locale:8640"));
    EXPECT_FALSE(row.PlusValue->object().activeSelf());
}

TEST_F(ParamRowTest, TargetsListEveryLayerAndASummonNamesItsUnit) {
    HeroParamBehaviour& row = Row();
    row.UpdateParamView(UnitParamType::Targets);
    row.SetValue(20, false, 0);
    EXPECT_EQ(row.Value->text, " " + Database::Locales::Get("locale:913") + " ") << "ground, and building's no word";

    row.UpdateParamView(UnitParamType::Summon);
    row.CloseInfoButtom();
    row.SetValue(9999, false, 0);
    EXPECT_EQ(row.Value->text, "");
    EXPECT_FALSE(row.InfoButton->object().activeSelf()) << "no unit, no info";
    row.SetValue(121, false, 0);
    EXPECT_EQ(row.Value->text, Database::Locales::Get("entities:121:title"));
    EXPECT_TRUE(row.InfoButton->object().activeSelf());
}

TEST_F(ParamRowTest, AKindTheListLacksTakesTheFirstEntryAndEqualBoundsGiveTwoSections) {
    HeroParamBehaviour& row = Row();
    row.data_list.resize(1);
    row.UpdateParamView(UnitParamType::Summon);
    EXPECT_EQ(row.GetType(), UnitParamType::HP);
    EXPECT_EQ(row.BarsNumberCounter(500), 2) << "no bounds: no division by zero";
}

}  // namespace
}  // namespace Tarvex::Client::Testing
