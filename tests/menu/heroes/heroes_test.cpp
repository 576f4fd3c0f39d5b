/*
 * Tests which heroes a player owns, can buy or finds locked, and how the heroes list, its badge
 * and the hero window show this. A test edits the raw `player` record and calls Rebuild, which
 * brings the change into the profile and the open windows. Commands that the client sends are read
 * with TakeObserverMessages, which also empties the queue, so tests call it before the step they
 * want to watch.
 */
#include <gtest/gtest.h>

#include "client/profile/profile_instance.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "data/database/unit_tables.h"
#include "data/wire/profile_commands.h"
#include "menu/heroes/hero_state.h"
#include "menu/heroes/hero_window.h"
#include "menu/heroes/heroes_list.h"
#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// The stand-in's heroes in the heroes order: 1 and 2 of the tutorial field, 7 of the first arena, then 3, 4, 5 of
/// the next three and 6 of the sixth. The player owns 1 and 2, has finished the battle tutorial and stands in
/// the second arena (number 1).
class HeroesTest : public Testing::MenuFixture {
protected:
    static constexpr uint32_t kSecondArenaRating = 150;

    HeroesTest() {
        // Kept in a member, so the arena settings stay alive as long as the test.
        arenas = SettingObject::Read(catalogue.Read("settings/arena_temporary_settings"));
        arenas->Init();
        // Replaces the heroes the profile was built with, so that exactly 1 and 2 are owned.
        player->heroes = {};
        player->heroes.Add(1, {});
        player->heroes.Add(2, {});
        player->tutorial.hard_tutorial_state(ProfileInstance::kBattleTutorials);
        player->rating.current(kSecondArenaRating);
        player->currency.soft(0);
        Rebuild();
        // Drops what the set-up sent, so that a test sees only its own messages.
        TakeObserverMessages();
    }
    ProfileInstance& Profile() { return world.Profile(); }
    const std::vector<uint16_t>& Order() { return Database::Heroes::Instance().SortedByArenaList(); }

    std::shared_ptr<SettingObject> arenas;
};

TEST_F(HeroesTest, HeroStatesFollowOwnershipArenaAndTutorial) {
    ASSERT_EQ(Profile().CurrentArena().number, 1);
    EXPECT_EQ(CheckHero(Profile(), 1).state, HeroState::Exists);
    EXPECT_EQ(CheckHero(Profile(), 7).state, HeroState::NeedBuy);
    EXPECT_EQ(CheckHero(Profile(), 3).state, HeroState::NeedBuy) << "its arena is the current one";
    const HeroStanding locked = CheckHero(Profile(), 4);
    EXPECT_EQ(locked.state, HeroState::NeedOpen);
    EXPECT_EQ(locked.arena, 2) << "counted from 0";
    const HeroStanding missing = CheckHero(Profile(), 999);
    EXPECT_EQ(missing.state, HeroState::None);
    EXPECT_EQ(missing.arena, 1);
    // Hero 7 belongs to the first arena, which the player has already passed, so only the
    // unfinished tutorial can lock it.
    player->tutorial.hard_tutorial_state(0);
    Rebuild();
    EXPECT_EQ(CheckHero(Profile(), 7).state, HeroState::NeedOpen) << "the battle tutorial locks every arena's hero";
}

TEST_F(HeroesTest, ArrowsStepOverOwnedAndBuyableHeroesSkipLockedOnesAndDoNotWrap) {
    ASSERT_EQ(Order(), (std::vector<uint16_t>{1, 2, 7, 3, 4, 5, 6}));
    EXPECT_EQ(NextHero(Profile(), Order(), 1), 2);
    EXPECT_EQ(NextHero(Profile(), Order(), 7), 3);
    EXPECT_EQ(NextHero(Profile(), Order(), 3), std::nullopt) << "4, 5 and 6 are locked";
    EXPECT_EQ(PreviousHero(Profile(), Order(), 1), std::nullopt);
    EXPECT_EQ(PreviousHero(Profile(), Order(), 3), 7);
    // An unknown hero counts as standing before the first, so there is a next one but none before
    // it.
    EXPECT_EQ(NextHero(Profile(), Order(), 999), 1) << "a hero outside the order starts at the first";
    EXPECT_EQ(PreviousHero(Profile(), Order(), 999), std::nullopt);
}

TEST_F(HeroesTest, TheTopLevelHasNoUpgrade) {
    Database::PlayerProfileHero hero;
    hero.level(Database::Levels::Instance().MaxLevel());
    // At the top there is no price to read, so callers look at `atTop` first.
    EXPECT_TRUE(UpgradeCost(hero).atTop);
    hero.level(2);
    const HeroUpgradeCost cost = UpgradeCost(hero);
    EXPECT_FALSE(cost.atTop);
    EXPECT_EQ(cost.soft, 300u);
    EXPECT_EQ(cost.experience, 20u);
}

/// The heroes list of the game's content, built as the window manager starts it.
class HeroesListTest : public HeroesTest {
protected:
    HeroesListTest() {
        window = runtime.templates()
                     .Instantiate("menu/heroes/heroes_window", &canvasObject)
                     ->Get<HeroesWindowBehaviour>()
                     .Get();
        window->Init([] {});
        Run(0.1f);
    }
    // Taken from the child order in the scene, which is what the player sees, and not from the
    // window's own list of panels.
    std::vector<std::string> ContentOrder() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < window->Content->childCount(); ++i) names.push_back(window->Content->child(i).name());
        return names;
    }
    HeroPanelBehaviour& Panel(uint16_t hero) {
        for (const auto& panel : window->Panels()) {
            if (panel->Hero() == hero) return *panel;
        }
        // A missing panel ends the test with a message instead of a null dereference.
        throw std::out_of_range("no panel");
    }

    HeroesWindowBehaviour* window = nullptr;
};

TEST_F(HeroesListTest, PanelsReadOwnedThenBuyableThenLockedEachInHeroesOrder) {
    EXPECT_EQ(ContentOrder(),
              (std::vector<std::string>{"Hero1", "Hero2", "Hero7", "Hero3", "Hero4", "Hero5", "Hero6"}));
    // Buying hero 3 moves it to the owned group on the next profile.
    player->heroes.Add(3, {});
    // The list stands open and is not made again: the rebuilt profile alone has to reorder its
    // panels.
    Rebuild();
    EXPECT_EQ(ContentOrder(),
              (std::vector<std::string>{"Hero1", "Hero2", "Hero3", "Hero7", "Hero4", "Hero5", "Hero6"}));
    // The strip ends with a button: every button but the last is followed by its separator.
    const Engine::Object& strip = *window->SmallContent;
    // Seven buttons and the six separators between them make 13 children, so the last one has
    // index 12.
    ASSERT_EQ(strip.childCount(), 13u);
    EXPECT_TRUE(strip.child(12).Get<SmallHeroButtonBehaviour>());
}

TEST_F(HeroesListTest, LockedAndComingSoonPanelsAnswerATapWithTheirArena) {
    const HeroPanelBehaviour& locked = Panel(4);
    EXPECT_EQ(locked.state, HeroPanelState::Closed);
    EXPECT_TRUE(locked.HeroButton->isLocked);
    // Hero 4 has arena 2 counted from 0, and the text adds one: 3.
    EXPECT_EQ(locked.HeroButton->localeAlert, Database::Locales::Get("locale:1843", 3)) << "the third arena, from 1";
    EXPECT_EQ(locked.Arena->text, Database::Locales::Get("locale:712") + " 3");
    const HeroPanelBehaviour& soon = Panel(6);
    EXPECT_EQ(soon.HeroButton->localeAlert, Database::Locales::Get("locale:1291")) << "beyond the arenas to play";
    EXPECT_EQ(soon.Arena->text, Database::Locales::Get("locale:1291"));
    EXPECT_FALSE(Panel(7).HeroButton->isLocked);
}

TEST_F(HeroesListTest, TheBadgeCountsNewBuyableHeroesUntilTheyAreViewed) {
    auto& badge = PlaceYaml("use: ui/alert_badge\nname: Badge\nwith: {HeroesAlertBoxBehaviour: {alertBox: .}}");
    Run(0.1f);
    const auto alert = badge.Get<AlertBoxBehaviour>();
    EXPECT_TRUE(alert->RedAlert->activeSelf());
    // Heroes 7 and 3 can be bought, but 7 is already viewed, so one is left to count. The locked
    // 4, 5 and 6 are not counted.
    EXPECT_EQ(alert->AlertText->text, "1") << "hero 3: a new player has viewed 1, 2 and 7";
    EXPECT_TRUE(Panel(3).NewLabel->activeSelf());
    EXPECT_FALSE(Panel(7).NewLabel->activeSelf());
    // With hero 3 viewed as well the count falls to 0, and the badge hides instead of showing a
    // zero.
    player->viewedHeroes.Add(3);
    Rebuild();
    EXPECT_FALSE(alert->RedAlert->activeSelf());
    EXPECT_FALSE(Panel(3).NewLabel->activeSelf());
}

/// The hero window of the game's content, opened on the deck's hero (hero 1).
class HeroWindowTest : public HeroesTest {
protected:
    using Bytes = std::vector<std::vector<uint8_t>>;

    HeroWindowTest() {
        window =
            runtime.templates().Instantiate("menu/heroes/hero_window", &canvasObject)->Get<HeroWindowBehaviour>().Get();
        window->Init([] {});
        Run(0.1f);
    }
    // Kept apart from the constructor, so that a test can set money and levels and rebuild before
    // the window opens.
    void Open() {
        window->Open();
        Run(0.1f);
    }
    HeroWindowDownButtonsBehaviour& Bar() { return *window->DownButtons; }

    HeroWindowBehaviour* window = nullptr;
};

TEST_F(HeroWindowTest, AnOwnedHeroOffersSelectAndAPaidUpgradeThatSendsTheCommand) {
    player->currency.soft(1000);
    Rebuild();
    Open();
    EXPECT_EQ(window->GetCurrentHero(), 1);
    EXPECT_TRUE(Bar().UseButton->activeSelf());
    EXPECT_TRUE(Bar().UpgradeButtonContainer->activeSelf());
    EXPECT_EQ(Bar().ExpValue->text, "+10");
    // Opening may send messages of its own; they are dropped here, so the two counted below belong
    // to the upgrade.
    TakeObserverMessages();
    window->UpgradeHero();
    const Bytes sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{62, 1, 0, 1, 0}));
    EXPECT_EQ(sent[1][0], 70) << "the first hero upgrade also sets the menu tutorial's hero bit";
    EXPECT_EQ(sent[1][5], 8);
    EXPECT_FALSE(Bar().UpgradeTarvexButton->object().activeSelf()) << "hidden until the show ends";
}

TEST_F(HeroWindowTest, AtTheTopLevelThereIsNoUpgradeButtonAndNoCommand) {
    // More than enough money, so that only the level can stand in the way of the upgrade.
    player->currency.soft(1'000'000);
    player->heroes.GetByIndex(1)->level(Database::Levels::Instance().MaxLevel());
    Rebuild();
    Open();
    EXPECT_FALSE(Bar().UpgradeButtonContainer->activeSelf());
    EXPECT_FALSE(Bar().CanUpdate());
    TakeObserverMessages();
    // Called directly, past the hidden button, to show that the window itself refuses.
    window->UpgradeHero();
    EXPECT_TRUE(TakeObserverMessages().empty());
}

TEST_F(HeroWindowTest, StepsToABuyableHeroMarkItViewedOnceAndBuyItWithThePlainCommand) {
    player->currency.soft(20000);
    Rebuild();
    Open();
    TakeObserverMessages();
    // The steps go from 1 over 2 to 7. Hero 2 is owned and 7 is viewed, so neither has anything to
    // report.
    window->Next();
    window->Next();
    EXPECT_EQ(window->GetCurrentHero(), 7);
    EXPECT_TRUE(TakeObserverMessages().empty()) << "a new player has viewed hero 7";
    window->Next();
    EXPECT_EQ(window->GetCurrentHero(), 3);
    // Reaching hero 3 for the first time sends a single message, the one that marks it as viewed.
    EXPECT_EQ(TakeObserverMessages(), (Bytes{{62, 1, 4, 3, 0}}));
    EXPECT_TRUE(Bar().BuyButton->activeSelf());
    EXPECT_FALSE(Bar().UseButton->activeSelf());
    window->BuyHero();
    // Buying sends one message too, which differs from the one for viewing in a single byte.
    EXPECT_EQ(TakeObserverMessages(), (Bytes{{62, 1, 3, 3, 0}}));
    // The server's answer: the hero is owned and viewed, so the window shows Select and sends nothing more.
    player->heroes.Add(3, {});
    player->viewedHeroes.Add(3);
    Rebuild();
    EXPECT_TRUE(TakeObserverMessages().empty());
    EXPECT_TRUE(Bar().UseButton->activeSelf());
    // Heroes 4, 5 and 6 are locked, so the step finds no target and the window stays where it is.
    window->Next();
    EXPECT_EQ(window->GetCurrentHero(), 3) << "no hero after it can be bought";
}

TEST_F(HeroWindowTest, ALockedHeroNamesItsArenaCountedFromZero) {
    Open();
    // Three steps lead to hero 3 while it can still be bought. The rating drops only afterwards,
    // because the arrows skip locked heroes and would not reach it.
    window->Next();
    window->Next();
    window->Next();
    ASSERT_EQ(window->GetCurrentHero(), 3);
    // A rating of 50 puts the player back in the first arena, which locks hero 3 while the window
    // shows it.
    player->rating.current(50);
    Rebuild();
    EXPECT_TRUE(Bar().LockedTextObject->activeSelf());
    // The window passes the arena number as it is, 1 for the second arena, whereas the heroes list
    // adds one.
    EXPECT_EQ(Bar().ArenaText->text, Database::Locales::Get("locale:1360", 1));
}

}  // namespace
}  // namespace Tarvex::Client
