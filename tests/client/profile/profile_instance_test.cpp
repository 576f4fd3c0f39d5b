/*
 * Builds a ProfileInstance from profile trees like those the server sends, then checks its state,
 * the events it raises and the command bytes it queues. A test edits player, hands it over with
 * Build, and calls NextProfile before further edits so that two builds in a row see different
 * trees. The build that starts a session sends a message of its own, so tests of commands empty
 * the queue first. Cool-downs run on the fixture's virtual clock and move only when a test
 * advances it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/net/observer_systems.h"
#include "client/profile/profile_instance.h"
#include "data/database/settings.h"
#include "engine/core/random.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Bytes = std::vector<uint8_t>;

// First byte of every message checked here. The bytes after it select the command, for example 3,
// 0 for an arena reward and a single 8 for the app version.
constexpr uint8_t kCommand = 62;

class ProfileTest : public ClientFixture {
protected:
    ProfileInstance profile{world};
    std::shared_ptr<Database::PlayerProfileInstance> player = NewProfile();

    // startSession is true for the build that follows authorisation and false for the profiles
    // that arrive later; only the first kind sends the deck choice.
    void Build(bool startSession) { ASSERT_TRUE(profile.BuildFromObserverInstance(player, startSession)); }
    /// Replaces the profile with a copy, as every message from the server brings a new tree.
    void NextProfile() { player = std::make_shared<Database::PlayerProfileInstance>(*player); }
};

TEST_F(ProfileTest, RebuildRaisesLevelUpOnlyForALaterChangeAndBeforeTheUpdate) {
    // Both events write to one list, so their order is checked as well as their number.
    std::vector<std::string> raised;
    Engine::Tracked listener;
    profile.PlayerLevelUpEvent.Add(listener, [&] { raised.push_back("level"); });
    profile.PlayerProfileUpdated.Add(listener, [&] { raised.push_back("updated"); });

    player->level.level(3);
    player->currency.soft(120);
    Build(true);
    // Level 3 in the first build is not a level-up, as there is no earlier profile to compare it
    // with.
    EXPECT_THAT(raised, ElementsAre("updated"));
    EXPECT_EQ(profile.Stock().GetCount(CurrencyType::Soft), 120u);

    NextProfile();
    player->level.level(4);
    Build(false);
    // The step from 3 to 4 is announced before the general update, so a listener to the update
    // comes second.
    EXPECT_THAT(raised, ElementsAre("updated", "level", "updated"));
}

TEST_F(ProfileTest, OnlyTheAuthorisationBuildSendsTheServersDeckChoice) {
    player->config.deck(1);
    Build(true);
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{kCommand, 0, 0, 1}));
    EXPECT_EQ(profile.Decks().Active_set_id(), 1);

    // The player chose deck 2 meanwhile; a profile still naming deck 0 must not be echoed back.
    profile.Decks().ChooseSet(2);
    // Drops whatever the choice itself sent, leaving the queue to show only what the next build
    // does.
    TakeObserverMessages();
    NextProfile();
    player->config.deck(0);
    Build(false);
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
    // The build still takes over the server's deck 0; it only keeps from sending it.
    EXPECT_EQ(profile.Decks().Active_set_id(), 0);
}

TEST_F(ProfileTest, ADeckNumberPastTheDecksFallsBackToTheFirstAndADecklessProfileIsRefused) {
    player->config.deck(9);
    Build(true);
    EXPECT_EQ(profile.Decks().Active_set_id(), 0);

    auto deckless = NewProfile();
    deckless->sets = {};
    // A mark to look for: had the refused profile been taken over even in part, the coins could
    // read 999 below.
    deckless->currency.soft(999);
    EXPECT_FALSE(profile.BuildFromObserverInstance(deckless, false));
    EXPECT_EQ(profile.Stock().GetCount(CurrencyType::Soft), 0u);
}

TEST_F(ProfileTest, ALaterProfileInAnotherLanguageAsksForAReload) {
    // Fetched before the first build, so that the flag can be read after each one.
    auto& watchdog = world.GetOrCreateSystem<ObserverReachableSystem>();
    player->playerSettings.language(Database::Language::ru);
    Build(true);
    // The first profile only sets the language to compare with; a change from it in a later build
    // raises the flag.
    EXPECT_FALSE(watchdog.HardDisconnect);

    NextProfile();
    player->playerSettings.language(Database::Language::es);
    Build(false);
    EXPECT_TRUE(watchdog.HardDisconnect);
}

TEST_F(ProfileTest, TheArenaOfARatingPastSixteenBitsIsTheTopOneNotAWrappedOne) {
    // Cut to sixteen bits, 65635 would become 99 and give a low arena. The rating has to stop at
    // 65535 instead.
    player->rating.current(65535 + 100);
    Build(true);
    const auto top = Database::Settings::Get<Database::ArenaSettings>().GetArenaData(65535);
    EXPECT_EQ(profile.CurrentArena().number, top.number);
    // Without this the check above would prove little, since a single arena would match any
    // rating.
    EXPECT_GT(profile.CurrentArena().number, 1);
}

TEST_F(ProfileTest, HeroBadgesSkipHeroesNotOwnedOrAtTheTop) {
    player->currency.soft(1'000'000);
    Build(true);
    EXPECT_TRUE(profile.CanUpgradeMyHero());
    EXPECT_EQ(profile.HeroesToUpgradeCount(), 1);
    EXPECT_EQ(profile.InHandUpgradesCount(), 1);

    NextProfile();
    // The coins are still there from the copied tree, so the level alone turns the badges off.
    player->heroes[profile.SelectedHero()].level(Database::Levels::Instance().MaxLevel());
    Build(false);
    EXPECT_FALSE(profile.CanUpgradeMyHero());
    EXPECT_EQ(profile.HeroesToUpgradeCount(), 0);

    NextProfile();
    player->sets[0].heroID(999);  // a deck whose hero the player does not own
    Build(false);
    // There is no current hero here, so the badge check has to cope with a null pointer.
    EXPECT_EQ(profile.CurrentHero(), nullptr);
    EXPECT_FALSE(profile.CanUpgradeMyHero());
}

TEST_F(ProfileTest, MenuTutorialStepsAreReadFromTheLowSixteenBitsOnly) {
    // The low sixteen bits hold 4, which is the step found below; the bit above them must not
    // count.
    player->tutorial.menu_tutorial_state(0x10004);
    Build(true);
    EXPECT_TRUE(profile.HasSoftTutorialState(Database::SoftTutorialState::UpgradeCard));
    EXPECT_FALSE(profile.HasSoftTutorialState(Database::SoftTutorialState::OpenFirstLootbox));
    profile.MenuTutorialState(0x10000);
    // All sixteen bits are asked for and none is found, since 0x10000 has only zeros in its low
    // half.
    EXPECT_FALSE(profile.HasSoftTutorialState(uint16_t{0xFFFF}));
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());  // a local change only
}

TEST_F(ProfileTest, HeroCyclingFollowsTheDictionaryAndWraps) {
    player->heroes.Add(2, {});
    player->heroes.Add(3, {});
    Build(true);
    ASSERT_EQ(profile.SelectedHero(), 1);
    // The heroes are 1, 2 and 3 in this order, so going back from 1 wraps to 3, and going on from
    // 3 wraps to 1.
    EXPECT_EQ(profile.GetNextExistingHero(), 2);
    EXPECT_EQ(profile.GetPreviousExistingHero(), 3);
    profile.SelectHero(3);
    EXPECT_EQ(profile.GetNextExistingHero(), 1);
    profile.SelectHero(77);  // not owned
    // A hero that is not in the dictionary has no neighbours, and both directions fall back to the
    // first one.
    EXPECT_EQ(profile.GetNextExistingHero(), 1);
    EXPECT_EQ(profile.GetPreviousExistingHero(), 1);
}

TEST_F(ProfileTest, SelectingTheSelectedHeroStillAnnouncesAndSendsIt) {
    Build(true);
    TakeObserverMessages();
    std::vector<uint16_t> announced;
    int deckHeroChanges = 0;
    Engine::Tracked listener;
    profile.HeroSelectEvent.Add(listener, [&](uint16_t hero) { announced.push_back(hero); });
    profile.Decks().ActiveSet()->ChangeHeroEvent.Add(listener, [&] { ++deckHeroChanges; });

    profile.SelectHero(profile.SelectedHero());
    EXPECT_THAT(announced, ElementsAre(1));
    // The deck already has this hero, so its own change event stays quiet while the profile still
    // announces and sends the choice.
    EXPECT_EQ(deckHeroChanges, 0);
    EXPECT_THAT(TakeObserverMessages(), ElementsAre(Bytes{kCommand, 0, 4, 1, 0}));
}

TEST_F(ProfileTest, CommandBytes) {
    // Marks card 1 as new so that viewing it sends a message; viewing card 2 sends nothing.
    player->cards[1].isNew(true);
    player->battleStatistic.rateUsWindowRated(true);
    Build(true);
    TakeObserverMessages();

    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<Bytes> sent;
    };
    // The cases run in order on one profile. Numbers go low byte first: 258 becomes 2, 1, and -2
    // in four bytes 254, 255, 255, 255. A receipt follows its two-byte length, so "ab" adds 2, 0,
    // 'a', 'b', while an empty one adds nothing, not even a length. The amount 3 is written for
    // the soft exchange advert but left out for the box.
    const std::vector<Case> cases = {
        {"upgrade card", [&] { profile.UpgradeCard(0x0102); }, {{kCommand, 0, 3, 2, 1}}},
        {"view a new card", [&] { profile.ViewCard(1); }, {{kCommand, 0, 6, 1, 0}}},
        {"view a seen card", [&] { profile.ViewCard(2); }, {}},
        {"upgrade hero skill", [&] { profile.UpgradeHeroSkill(1, 7); }, {{kCommand, 1, 2, 1, 0, 7, 0}}},
        {"buy hero with coins", [&] { profile.CreateHero(4, ""); }, {{kCommand, 1, 3, 4, 0}}},
        {"buy hero with a receipt", [&] { profile.CreateHero(4, "ab"); }, {{kCommand, 1, 3, 4, 0, 2, 0, 'a', 'b'}}},
        {"arena reward", [&] { profile.TakeArenaReward(2, 5); }, {{kCommand, 3, 0, 2, 0, 5}}},
        {"language", [&] { profile.UpdateLanguage(Database::Language::ru); }, {{kCommand, 4, 1, 1}}},
        {"not enough coins", [&] { profile.BuyNotEnoughCoins(-2); }, {{kCommand, 5, 4, 254, 255, 255, 255}}},
        {"bank without receipt", [&] { profile.BuyFromBank(3, ""); }, {{kCommand, 5, 5, 3, 0}}},
        {"pass reward", [&] { profile.ClaimBattlePassReward(true, 258); }, {{kCommand, 6, 0, 1, 2, 1}}},
        {"app version", [&] { profile.UpdatePlayerAppVersion(); }, {{kCommand, 8}}},
        {"rate us", [&] { profile.UpdateRateUsWindowInfo(); }, {{kCommand, 9, 1, 0}}},
        {"soft exchange advert",
         [&] { profile.AdvertViewSuccess(Database::AdvertisingType::SoftExchange, 3); },
         {{kCommand, 10, 1, 3, 0, 0, 0}}},
        {"box advert",
         [&] { profile.AdvertViewSuccess(Database::AdvertisingType::AdvertBoxInShop, 3); },
         {{kCommand, 10, 0}}},
    };
    for (const Case& each : cases) {
        each.send();
        EXPECT_EQ(TakeObserverMessages(), each.sent) << each.name;
    }
}

TEST_F(ProfileTest, ReceiptsTravelCompressedAndOneThatDoesNotFitIsNotSent) {
    Build(true);
    TakeObserverMessages();
    // Unlike the bank and hero purchases, this command writes the receipt field even for an empty
    // receipt, zipped and with its length in front.
    EXPECT_TRUE(profile.BuyAction(9, ""));
    const auto sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 1u);
    const std::string zipped = Database::NetworkMessageRaw::Zip("");
    // The second length byte is fixed at 0, which holds while the zipped text is shorter than 256
    // bytes.
    Bytes expected{kCommand, 5, 6, 9, 0, static_cast<uint8_t>(zipped.size()), 0};
    expected.insert(expected.end(), zipped.begin(), zipped.end());
    EXPECT_EQ(sent[0], expected);

    // Random text barely compresses, and Base64 makes it longer again.
    Engine::Random random(7);
    std::string huge(6000, 'x');
    for (char& each : huge) each = static_cast<char>('!' + random.Range(0, 90));
    // Both calls report the refusal through their result, and no partial message may be left in
    // the queue.
    EXPECT_FALSE(profile.BuyFromBank(1, huge));
    EXPECT_FALSE(profile.CreateHero(1, huge));
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());
}

TEST_F(ProfileTest, AdvertCoolDownsCountDownFromWhenTheyWereReceivedOrSet) {
    using Database::AdvertisingType;
    player->advertising.AdShopBoxSecondsLeft = 90;
    Build(true);
    clock.Advance(std::chrono::seconds(30));
    EXPECT_EQ(profile.AdvertSecondsLeft(AdvertisingType::AdvertBoxInShop), 60);
    clock.Advance(std::chrono::seconds(61));
    // 91 seconds have passed of 90: the value runs below zero and does not stop there.
    EXPECT_EQ(profile.AdvertSecondsLeft(AdvertisingType::AdvertBoxInShop), -1);

    // A watched advert starts its own cool-down now and keeps what is left of the others.
    NextProfile();
    player->advertising.AdShopBoxSecondsLeft = 0;
    player->advertising.SoftExchangeSecondsLeft = 100;
    Build(false);
    // Time passes before the advert is watched, so a wrong restart of the other cool-down would
    // show: 100 - 40 - 10 leaves 50, a restart would leave 90.
    clock.Advance(std::chrono::seconds(40));
    profile.AdvertViewSuccess(AdvertisingType::AdvertBoxInShop, 0);
    // The setting is in minutes, the time left in seconds.
    const int32_t coolDown = Database::Settings::Get<Database::AdvertisingSettings>().advert_box.cool_down * 60;
    EXPECT_EQ(profile.AdvertSecondsLeft(AdvertisingType::AdvertBoxInShop), coolDown);
    clock.Advance(std::chrono::seconds(10));
    EXPECT_EQ(profile.AdvertSecondsLeft(AdvertisingType::AdvertBoxInShop), coolDown - 10);
    EXPECT_EQ(profile.AdvertSecondsLeft(AdvertisingType::SoftExchange), 50);
}

TEST_F(ProfileTest, NamesAreComparedAfterValidationAndCutAtACharacter) {
    player->name("test");  // the device's name
    Build(true);
    TakeObserverMessages();
    int renamed = 0;
    Engine::Tracked listener;
    profile.NameUpdateEvent.Add(listener, [&] { ++renamed; });

    profile.UpdateName("");
    // The profile already bears the device's name, so an empty name brings no change to send.
    EXPECT_THAT(TakeObserverMessages(), IsEmpty());

    std::string longName(60, 'a');
    longName += "\xD0\xAF\xD0\xAF";  // two Cyrillic letters of two bytes: the first one ends at byte 62
    profile.UpdateName(longName);
    const auto sent = TakeObserverMessages();
    ASSERT_EQ(sent.size(), 1u);
    // The name is 64 bytes long, and the cut falls inside the first Cyrillic letter. Half a letter
    // would be broken UTF-8, so the whole letter is dropped and 60 bytes are sent.
    Bytes expected{kCommand, 4, 0, 60, 0};
    expected.insert(expected.end(), 60, 'a');
    EXPECT_EQ(sent[0], expected);
    // Only the message is cut; the local profile keeps the full name.
    EXPECT_EQ(profile.name(), longName);
    EXPECT_EQ(renamed, 1);
}

}  // namespace
}  // namespace Tarvex::Client
