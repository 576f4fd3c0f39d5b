/*
 * Pins the wire bytes of client commands in three sets: game server, observer and profile. A case
 * pairs a filled command with the bytes it must have. Pin composes the command, hands the expected
 * bytes to the set's Dispatch, composes the command that came out once more and keeps both
 * results; ExpectPinned compares them with the expected bytes. One table line thus tests the
 * writer, the choice of a command by its head and the reader. The last two tests call Dispatch and
 * Compose directly for unknown heads, broken messages and receipts that are too long or missing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/wire/game_commands.h"
#include "data/wire/observer_commands.h"
#include "data/wire/profile_commands.h"
#include "tests/data/wire_bytes.h"

namespace Tarvex::Database {
namespace {

using testing::ElementsAreArray;
using Testing::WireBytes;
using Testing::Written;
namespace Game = GameCommand;
namespace Observer = ObserverCommand;
namespace Profile = ProfileCommand;

using Bytes = std::vector<uint8_t>;

/// One command as the client writes it and as the server reads the pinned bytes back.
struct Pinned {
    std::string name;
    // The whole message, with the command type as its first byte.
    Bytes expected;
    Bytes written;
    /// The record that the server's set reads from `expected`, written again; empty when no record of this type
    /// came out.
    Bytes reread;
};

// Set has to be named by the caller, as no argument mentions it, while T follows from the command.
// The result carries bytes instead of the command, so cases of different types fit in one vector.
template <class Set, class T>
Pinned Pin(std::string name, const T& command, const WireBytes& expected) {
    // The name is moved away here, so the messages below use pinned.name.
    Pinned pinned{std::move(name), expected.bytes, Written(Compose(command)), {}};
    // The type byte is left out because Dispatch takes it as an argument of its own; expected must
    // therefore hold at least that byte.
    NetworkMessageRaw received = WireBytes{Bytes(expected.bytes.begin() + 1, expected.bytes.end())}.Message();
    // The generic handler accepts whichever command type the set reads, hence the type test at
    // compile time. When Dispatch picks a type other than T, reread stays empty although the
    // result may be Handled.
    const CommandRead read = Set::Dispatch(expected.bytes.front(), received, [&](const auto& command) {
        if constexpr (std::same_as<std::remove_cvref_t<decltype(command)>, T>)
            pinned.reread = Written(Compose(command));
    });
    EXPECT_EQ(read, CommandRead::Handled) << pinned.name;
    // A receipt that is on the wire only when given reads, when missing, as the empty text after the end.
    EXPECT_GE(received.size, expected.bytes.size() - 1) << pinned.name << " is read to its end";
    return pinned;
}

// This wrapper and the two after it fix the command set, so a table line gives just the name, the
// command and its bytes.
template <class T>
Pinned GameCase(std::string name, const T& command, WireBytes expected) {
    return Pin<GameCommands>(std::move(name), command, expected);
}
template <class T>
Pinned ObserverCase(std::string name, const T& command, WireBytes expected) {
    return Pin<ObserverCommands>(std::move(name), command, expected);
}
/// `expected` starts with 62, the group and, when the group has one, the operation.
template <class T>
Pinned ProfileCase(std::string name, const T& command, WireBytes expected) {
    return Pin<ProfileCommands>(std::move(name), command, expected);
}

// Starts a message from literal bytes: the type, the group and operation where there are any, and
// often the first small fields. Longer fields are chained on behind it.
WireBytes Head(std::initializer_list<uint8_t> bytes) { return WireBytes{Bytes(bytes)}; }

// The expected messages in the tables have at least a type byte, so an empty reread, left when
// another type came out, cannot pass.
void ExpectPinned(const std::vector<Pinned>& cases) {
    for (const Pinned& pinned : cases) {
        EXPECT_THAT(pinned.written, ElementsAreArray(pinned.expected)) << pinned.name << " as the client writes it";
        EXPECT_THAT(pinned.reread, ElementsAreArray(pinned.expected)) << pinned.name << " as the server reads it";
    }
}

TEST(Commands, GameServerCommandsHaveTheirTableForm) {
    // Multi-byte numbers go low byte first: card 0x0203 is written as 3, 2. Numbers with unequal
    // bytes, and unequal values in fields of the same width, make swapped bytes or fields visible.
    // The sandbox unit is the longest message here with 30 bytes: the type and 29 bytes of fields,
    // where the level takes one byte and the other whole numbers two.
    ExpectPinned({
        GameCase("alive", Game::Alive{}, Head({1})),
        GameCase("disconnect", Game::Disconnect{}, Head({2})),
        GameCase("authorization", Game::Authorization{.player = 0x04030201}, Head({3}).u32(0x04030201)),
        GameCase("prepare", Game::PlayerPrepare{}, Head({4})),
        GameCase("ready", Game::PlayerReady{}, Head({5})),
        GameCase("ready to battle", Game::PlayerReadyToBattle{}, Head({6})),
        GameCase("card", Game::ActionCard{.index = 2, .x = 1.5f, .y = -2.f}, Head({11, 2}).f32(1.5f).f32(-2.f)),
        GameCase("skill", Game::ActionSkill{.index = 1, .x = -1.f, .y = 0.5f}, Head({12, 1}).f32(-1.f).f32(0.5f)),
        GameCase("rage", Game::ActionRage{}, Head({13})),
        GameCase("tutorial tap", Game::TutorialTap{}, Head({17})),
        GameCase("sandbox unit",
                 Game::SandboxMinionRequest{.minion = 0x0102,
                                            .hp = 1.f,
                                            .damage = 3,
                                            .duration = 4,
                                            .aggro = 2.f,
                                            .hit = 5,
                                            .bulletSpeed = 6,
                                            .speed = 3.f,
                                            .collider = 0.5f,
                                            .countInSquad = 7,
                                            .level = 8},
                 Head({19}).u16(0x0102).f32(1.f).u16(3).u16(4).f32(2.f).u16(5).u16(6).f32(3.f).f32(0.5f).u16(7).u8(8)),
        GameCase("exit sandbox", Game::ExitSandbox{}, Head({20})),
        GameCase("pause", Game::Pause{}, Head({21})),
        GameCase("resume", Game::Resume{}, Head({22})),
        GameCase("kill the enemy hero", Game::FastKillHero{.side = FastHeroKill::Enemy}, Head({23, 1})),
        GameCase("kill our hero", Game::FastKillHero{.side = FastHeroKill::Our}, Head({23, 0})),
        // The card index takes two bytes, the hand slot one, after the two floats.
        GameCase("move a squad", Game::MoveMinionOnStart{.card = 0x0203, .dx = 1.5f, .dy = -2.f, .slot = 4},
                 Head({28, 3, 2}).f32(1.5f).f32(-2.f).u8(4)),
        GameCase("withdraw a squad", Game::DestroyNotUsedCard{.slot = 5}, Head({29, 5})),
    });
}

TEST(Commands, ObserverMessagesHaveTheirTableForm) {
    Observer::Authorization authorization{.memorySize = 2048, .language = Language::ru};
    authorization.deviceId.Assign("device-7");
    authorization.deviceModel.Assign("Model X");
    authorization.operatingSystem.Assign("Linux");
    // Campaign 0x0201 and mission 0x0403 come out as 1, 2, 3, 4, which fixes both the field order
    // and the byte order. In the tutorial state, menu goes as a signed 32-bit number, so -1 is
    // four bytes of 255; that message has 17 bytes, 16 of fields behind the type. The language is
    // one byte, 1 for ru.
    ExpectPinned({
        ObserverCase("alive", Observer::Alive{}, Head({51})),
        ObserverCase("authorization", authorization,
                     Head({53}).str("").str("device-7").str("Model X").str("Linux").i32(2048).u8(1)),
        ObserverCase("search", Observer::Matchmaking1x1{}, Head({54})),
        ObserverCase("cancel", Observer::MatchmakingCancel{}, Head({56})),
        ObserverCase("campaign", Observer::Campaign{.campaign = 0x0201, .mission = 0x0403}, Head({58, 1, 2, 3, 4})),
        ObserverCase("battle exit", Observer::BattleExit{}, Head({60})),
        ObserverCase("tutorial state",
                     Observer::TutorialUpdate{
                         .hard = 1, .soft = 2, .menu = -1, .scenarioIndex = 4, .step = 5, .player = 0x01020304},
                     Head({70}).u16(1).u16(2).i32(-1).u16(4).u16(5).u32(0x01020304)),
        ObserverCase("tutorial battle", Observer::Tutorial{.tutorial = 3}, Head({71, 3, 0})),
        ObserverCase("profile", Observer::UpdatedProfile{}, Head({72})),
        ObserverCase("sandbox", Observer::Sandbox{}, Head({74})),
        ObserverCase("bot battle", Observer::BattleBotxBot{}, Head({77})),
    });
}

TEST(Commands, DeckHeroLootArenaAndAccountCommandsHaveTheirTableForm) {
    Profile::UpdateName name;
    name.name.Assign("Mira");
    // The lowest float stands in x for a card that is not on the field. It travels as an ordinary
    // float with no separate flag, so it has to arrive as exactly this value.
    const float notOnTheField = std::numeric_limits<float>::lowest();
    // Operation numbers belong to the format and need not be consecutive: group 1 uses 0, 2, 3 and
    // 4 here, so they cannot be derived from the order of the commands. Deck and slot numbers take
    // one byte, card and hero indexes two. Buying hero 5 for coins ends after the bytes 5, 0; with
    // a receipt, a two-byte length and the text follow.
    ExpectPinned({
        ProfileCase("choose deck", Profile::ChooseDeck{.deck = 2}, Head({62, 0, 0, 2})),
        ProfileCase("swap card", Profile::SwapCard{.out = 0x0105, .in = 6}, Head({62, 0, 1}).u16(0x0105).u16(6)),
        ProfileCase("start position", Profile::StorePosition{.slot = 3, .x = notOnTheField, .y = 0},
                    Head({62, 0, 2, 3}).f32(-3.4028235e38f).f32(0)),
        ProfileCase("upgrade card", Profile::UpgradeCard{.index = 7}, Head({62, 0, 3}).u16(7)),
        ProfileCase("select hero", Profile::SelectHero{.index = 3}, Head({62, 0, 4}).u16(3)),
        ProfileCase("next sort", Profile::NextSort{.sort = 1}, Head({62, 0, 5, 1})),
        ProfileCase("view card", Profile::ViewCard{.index = 0x0201}, Head({62, 0, 6, 1, 2})),
        ProfileCase("upgrade hero", Profile::UpgradeHero{.index = 2}, Head({62, 1, 0}).u16(2)),
        ProfileCase("upgrade skill", Profile::UpgradeHeroSkill{.hero = 2, .skill = 1}, Head({62, 1, 2}).u16(2).u16(1)),
        ProfileCase("buy hero for coins", Profile::CreateHero{.hero = 5}, Head({62, 1, 3}).u16(5)),
        ProfileCase("buy hero with a receipt", Profile::CreateHero{.hero = 5, .receipt = R"({"Store":"S"})"},
                    Head({62, 1, 3}).u16(5).str(R"({"Store":"S"})")),
        ProfileCase("view hero", Profile::ViewHero{.index = 4}, Head({62, 1, 4}).u16(4)),
        ProfileCase("open loot", Profile::OpenLoot{.slot = 1}, Head({62, 2, 0, 1})),
        ProfileCase("reward loot", Profile::RewardLoot{.slot = 2}, Head({62, 2, 1, 2})),
        ProfileCase("skip loot", Profile::SkipLoot{.slot = 3}, Head({62, 2, 2, 3})),
        ProfileCase("loot arrived", Profile::ArriveLoot{.slot = 4}, Head({62, 2, 3, 4})),
        ProfileCase("boost loot", Profile::BoostLoot{.slot = 1}, Head({62, 2, 4, 1})),
        ProfileCase("arena reward", Profile::TakeArenaReward{.arena = 0x0102, .reward = 3}, Head({62, 3, 0, 2, 1, 3})),
        ProfileCase("name", name, Head({62, 4, 0}).str("Mira")),
        ProfileCase("language", Profile::UpdateLanguage{.language = Language::pt}, Head({62, 4, 1, 3})),
    });
}

TEST(Commands, ShopBattlePassAnalyticsAndAdvertCommandsHaveTheirTableForm) {
    // Bank offer 11 without a receipt is 62, 5, 5, 11, 0, five bytes. Special offer 12 is 62, 5,
    // 6, 12, 0, 0, 0, seven bytes, because the length is sent even when it is 0. In group 9 the
    // byte behind the group is already a field. The amount of missing coins is signed: -5 becomes
    // 251, 255, 255, 255. Level 0x0203 follows the free flag as 3, 2.
    ExpectPinned({
        ProfileCase("battle pass", Profile::BuyBattlePass{.receipt = "packed"}, Head({62, 5, 1}).str("packed")),
        ProfileCase("daily deal", Profile::BuyDailyDeal{.index = 9}, Head({62, 5, 2}).u16(9)),
        ProfileCase("loot box", Profile::BuyLootBox{.index = 10}, Head({62, 5, 3}).u16(10)),
        ProfileCase("missing coins", Profile::BuyNotEnoughCoins{.amount = -5}, Head({62, 5, 4}).i32(-5)),
        // A bank offer without a receipt sends only its index; the special offers send the receipt field even empty.
        ProfileCase("bank for coins", Profile::BuyFromBank{.offer = 11}, Head({62, 5, 5}).u16(11)),
        ProfileCase("bank with a receipt", Profile::BuyFromBank{.offer = 11, .receipt = "packed"},
                    Head({62, 5, 5}).u16(11).str("packed")),
        ProfileCase("special offer", Profile::BuyAction{.offer = 12, .receipt = "packed"},
                    Head({62, 5, 6}).u16(12).str("packed")),
        ProfileCase("special offer, empty receipt", Profile::BuyAction{.offer = 12}, Head({62, 5, 6}).u16(12).str("")),
        ProfileCase("special loot box", Profile::BuyActionLootBox{.index = 13}, Head({62, 5, 7}).u16(13)),
        ProfileCase("battle pass reward", Profile::ClaimBattlePassReward{.free = true, .level = 0x0203},
                    Head({62, 6, 0, 1, 3, 2})),
        ProfileCase("tutorial step", Profile::TutorialStep{.step = 4}, Head({62, 7, 0, 4})),
        ProfileCase("custom event", Profile::CustomEvent{.event = 9}, Head({62, 7, 1, 9})),
        // Groups 8 and 9 have no operation byte.
        ProfileCase("app version", Profile::UpdateAppVersion{}, Head({62, 8})),
        ProfileCase("rate us", Profile::RateUsWindow{.rated = true, .shown = false}, Head({62, 9, 1, 0})),
        // Only the soft exchange carries an amount.
        ProfileCase("advert box", Profile::AdvertBoxInShop{}, Head({62, 10, 0})),
        ProfileCase("soft exchange", Profile::SoftExchange{.count = 100}, Head({62, 10, 1}).i32(100)),
        ProfileCase("box timer skip", Profile::BoxTimerSkip{}, Head({62, 10, 2})),
        ProfileCase("free daily deal", Profile::FreeDailyDeal{}, Head({62, 10, 3})),
    });
}

TEST(Commands, AnUnknownHeadReadsNothingMoreAndABrokenCommandReachesNoHandler) {
    // Counts calls for whatever command type is read, so 0 at the end shows that no handler ran.
    int handled = 0;
    const auto count = [&](const auto&) { ++handled; };

    // Group 0 is known but has no operation 9. Both bytes have to be read to find that out, and
    // the 0xAA behind them must stay unread.
    NetworkMessageRaw unknownOperation = Head({0, 9, 0xAA}).Message();
    EXPECT_EQ(ProfileCommands::Dispatch(62, unknownOperation, count), CommandRead::Unknown);
    EXPECT_EQ(unknownOperation.size, 2) << "the head only";
    // Type 55 is not in the observer set. The type comes as an argument, so it is refused before
    // anything in the buffer is consumed.
    NetworkMessageRaw unknownType = Head({0xAA}).Message();
    EXPECT_EQ(ObserverCommands::Dispatch(55, unknownType, count), CommandRead::Unknown);
    EXPECT_EQ(unknownType.size, 0);

    // A name of 62 bytes does not fit its 64-byte field.
    NetworkMessageRaw longName = Head({4, 0}).str(std::string(62, 'n')).Message();
    // The head is known here, group 4 and operation 0, so the result is Broken rather than
    // Unknown. A handler may rely on getting a completely read command, since one that fails
    // partway is not passed on.
    EXPECT_EQ(ProfileCommands::Dispatch(62, longName, count), CommandRead::Broken);
    EXPECT_EQ(handled, 0);
}

TEST(Commands, AReceiptThatDoesNotFitBreaksTheMessageAndAMissingOneReadsEmpty) {
    // The limit met here is that of the message: three head bytes, two for the offer, two for the
    // length and 4093 of text make 4100. With 4000 of text the total is 4007, which fits. Compose
    // reports the overflow through failed, so a caller has to look at that flag before using the
    // bytes.
    EXPECT_TRUE(Compose(Profile::BuyAction{.offer = 1, .receipt = std::string(4093, 'r')}).failed)
        << "4093 bytes fit the field but not the message behind its head";
    EXPECT_FALSE(Compose(Profile::BuyAction{.offer = 1, .receipt = std::string(4000, 'r')}).failed);

    // Group 1, operation 3 and hero 5, with the message ending where a receipt would begin; type
    // 62 goes in as the argument.
    NetworkMessageRaw coins = Head({1, 3, 5, 0}).Message();
    // Expectations inside a handler pass silently if it is never called, so this flag proves the
    // call.
    bool read = false;
    // Handlers joins two lambdas into one overload set. The exact one wins for CreateHero, and the
    // generic one takes the other command types, for which Dispatch also needs something it can
    // call.
    ProfileCommands::Dispatch(62, coins,
                              Handlers{[&](const Profile::CreateHero& hero) {
                                           read = true;
                                           EXPECT_EQ(hero.hero, 5);
                                           EXPECT_TRUE(hero.receipt.empty());
                                       },
                                       [](const auto&) {}});
    EXPECT_TRUE(read);
}

}  // namespace
}  // namespace Tarvex::Database
