/*
 * Drives a skill panel the way its callers do: values are added first, SetData then ties them to a
 * skill and a hero, and Upd later moves the panel to another level. The fixture takes the panel
 * and its upgrade show from one instantiated object, so a test can feed the first and watch the
 * second. Time is stepped with Run, which lets a test stop while the show is still playing.
 */
#include <gtest/gtest.h>

#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "menu/skills/skill_upgrade.h"
#include "menu/skills/skill_views.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::SkillParamType;

/// A full skill panel of the game's content with its show, the settings of the skills published, and the
/// built profile (account level 1).
class SkillPanelTest : public Testing::MenuFixture {
protected:
    SkillPanelTest() {
        // Both settings are initialised before the panel is instantiated below, and the vector
        // keeps a share in them for the whole test.
        for (const char* name : {"settings/skill_params_config", "settings/hero_skills_param_config"}) {
            settings.push_back(SettingObject::Read(catalogue.Read(name)));
            settings.back()->Init();
        }
        panel = runtime.templates()
                    .Instantiate("menu/skills/full_skill_panel", &canvasObject)
                    ->Get<FullSkillInfoBehavior>()
                    .Get();
        // The show sits on the same object as the panel; both pointers are borrowed from it, not
        // owned by the fixture.
        show = panel->object().Get<SkillUpgradeBehaviour>().Get();
        Run(0.1f);
    }
    // Call this before SetData or Upd, which put the added values into the rows in the order given
    // here.
    void Fill(const SkillParams& params) {
        for (const auto& [type, text] : params) panel->AddSkillParametr(type, text);
    }
    std::vector<std::string> Values() const {
        std::vector<std::string> values;
        for (const auto& row : panel->Rows()) values.push_back(row->parametrValue->text);
        return values;
    }

    std::vector<std::shared_ptr<SettingObject>> settings;
    FullSkillInfoBehavior* panel = nullptr;
    SkillUpgradeBehaviour* show = nullptr;
};

TEST_F(SkillPanelTest, ARefreshRefillsTheRowsInPlaceAndSkipsValuesBeyondThem) {
    Fill({{SkillParamType::Damage, "40"}, {SkillParamType::Duration, "4"}});
    Database::PlayerProfileHero hero;
    hero.level(1);
    panel->SetData("skills:202:title", "skills:202:description", &hero);
    ASSERT_EQ(panel->Rows().size(), 2u);
    const auto first = panel->Rows()[0];
    // The unit is looked up rather than written out, so the expected text follows the loaded
    // locale: a duration of "4" gains the unit, while a damage of "40" stays bare.
    const std::string seconds = Database::Locales::Get("locale:8640");
    EXPECT_EQ(Values(), (std::vector<std::string>{"40", "4 " + seconds}));
    Fill({{SkillParamType::Damage, "44"}, {SkillParamType::Duration, "5"}, {SkillParamType::Radius, "3"}});
    panel->Upd(2);
    ASSERT_EQ(panel->Rows().size(), 2u) << "a third value has no row and is skipped";
    EXPECT_EQ(panel->Rows()[0].Get(), first.Get()) << "the rows are not made again";
    EXPECT_EQ(Values(), (std::vector<std::string>{"44", "5 " + seconds}));
    EXPECT_EQ(panel->title->text, Database::Locales::Get("skills:202:title"));
}

TEST_F(SkillPanelTest, TheUpgradeIsOpenBelowTheAccountLevelOnly) {
    Database::PlayerProfileHero hero;
    // The hero's level equals the account level, which closes the upgrade: at account level 1, a
    // level 1 hero has no room left.
    hero.level(world.Profile().Level().level());
    panel->SetData("skills:202:title", "skills:202:description", &hero);
    EXPECT_FALSE(panel->CanUpdate());
    EXPECT_EQ(panel->freeText->text, Database::Locales::Get("locale:892"));
    // One below the account level is the highest level that still opens the upgrade, here 0. The
    // subtraction yields an int, hence the cast.
    panel->Upd(static_cast<uint8_t>(world.Profile().Level().level() - 1));
    EXPECT_TRUE(panel->CanUpdate());
    EXPECT_EQ(panel->freeText->text, Database::Locales::Get("locale:1090"));
    // The same panel is reused, so a missing hero must also clear the text that the open upgrade
    // left behind.
    panel->SetData("skills:202:title", "skills:202:description", nullptr);
    EXPECT_FALSE(panel->upgradeButton->object().activeSelf()) << "a hero not owned has no upgrade";
    EXPECT_EQ(panel->freeText->text, "");
}

TEST_F(SkillPanelTest, AProfileUpdatePlaysTheShowOnceAndTheRowsCountToTheirNewValues) {
    Fill({{SkillParamType::Damage, "12"}});
    Database::PlayerProfileHero hero;
    hero.level(1);
    panel->SetData("skills:202:title", "skills:202:description", &hero);
    EXPECT_EQ(show->State(), SkillUpgradeStates::DoNothing);
    show->PlayUpgrade();
    Run(0.1f);
    ASSERT_TRUE(show->Running());
    EXPECT_TRUE(show->blockImage->object().activeSelf()) << "the panel is blocked while the show plays";
    // The new value arrives while the show runs; a second update does not restart it.
    Fill({{SkillParamType::Damage, "15"}});
    panel->Upd(2);
    // Taken after Upd and compared after a second PlayUpgrade, so a show thrown back to an earlier
    // state would be noticed.
    const SkillUpgradeStates reached = show->State();
    show->PlayUpgrade();
    EXPECT_EQ(show->State(), reached);
    // Long enough for the show to end, after which the block is lifted and the row must rest on
    // 15, not on 12 or a number between.
    Run(5);
    EXPECT_FALSE(show->Running());
    EXPECT_FALSE(show->blockImage->object().activeSelf());
    EXPECT_EQ(Values(), (std::vector<std::string>{"15"}));
}

}  // namespace
}  // namespace Tarvex::Client
