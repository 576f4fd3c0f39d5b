/*
 * Runs a whole Observer against a bare client on the loopback address and judges it by the packets
 * that come back. Nothing happens between frames: Frame moves the virtual clock, updates the
 * server and then the client, and appends what arrived to one growing list. The helpers search
 * that list by each packet's first byte, its message type, so a wait compares with a count taken
 * before sending. Profiles are saved in a temporary folder that outlives the server, which lets a
 * test restart it and find the same player. The last test needs no server and gives YAML straight
 * to the profile loader.
 */
#include <gmock/gmock.h>

#include "data/profile/player_profile.h"
#include "data/wire/message_types.h"
#include "data/wire/observer_commands.h"
#include "data/wire/observer_messages.h"
#include "data/wire/wire_io.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/observer/design_tables.h"
#include "devserver/observer/observer.h"
#include "devserver/observer/starting_profiles.h"
#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/core/files.h"
#include "tests/devserver/observer/stand_in_design.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Server {
namespace {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::PlayerProfileInstance;

uint8_t Byte(ObserverPlayerMessage type) { return static_cast<uint8_t>(type); }

/// A bare transport client that speaks to the observer byte by byte.
class ObserverTest : public testing::Test {
protected:
    // The transport takes its time from the clock that Frame advances, so its timing follows the
    // test's frames and not real time.
    ObserverTest() { Engine::Transport::FollowClock(&clock); }
    // The setting is static and would outlast the fixture. It is cleared here, before the clock it
    // points to is destroyed with the other members.
    ~ObserverTest() override { Engine::Transport::FollowClock(nullptr); }

    void SetUp() override { Start(); }

    // Also used by tests to restart the server. The starting profile is read from the member at
    // each call, so a test that wants another one sets it first.
    void Start() {
        observer = std::make_unique<Observer>(clock, StandInDesign(),
                                              ObserverOptions{.profileFolder = folder.path(),
                                                              .startingProfiles = StartingProfiles(),
                                                              .startingProfile = startingProfile,
                                                              .gameServer = Engine::Endpoint::Loopback(40001),
                                                              .applicationVersion = "9.9.9"});
        client = Engine::Transport::CreateClient();
        // The options name no port, so the observer is asked for the one it listens on. Port 40001
        // above is only the battle address it hands out; no test connects to it.
        connection = client->Connect(Engine::Endpoint::Loopback(observer->port()));
        ASSERT_TRUE(Until([&] { return client->IsConnected(connection); }));
    }

    // The clock moves first so that both sides work at the new time. The event queue is emptied in
    // every frame, and events other than data, such as a connection, are dropped.
    void Frame(int64_t milliseconds = 10) {
        clock.Advance(std::chrono::milliseconds(milliseconds));
        observer->Update();
        client->Update();
        while (auto event = client->PopEvent()) {
            if (event->type == Engine::TransportEventType::Data) received.push_back(event->data);
        }
    }
    // The limit is in virtual milliseconds and matches Frame's default step of 10. The condition
    // is tested before each frame, so one that already holds costs no time.
    bool Until(const std::function<bool()>& done, int64_t limit = 5000) {
        for (int64_t spent = 0; spent <= limit; spent += 10) {
            if (done()) return true;
            Frame();
        }
        // The loop ends on a frame, so what that last frame brought still has to be looked at.
        return done();
    }

    // Here the size is the number of bytes written. A message whose size was set back to 0 for
    // reading would go out empty.
    void Send(const NetworkMessageRaw& message) {
        ASSERT_TRUE(client->Send(connection, Engine::Channel::Reliable, {message.content.data(), message.size}));
    }
    // The first byte is the message type, and for type 62 the bytes of a profile command follow
    // it.
    void Send(std::initializer_list<uint8_t> bytes) {
        NetworkMessageRaw message;
        for (const uint8_t byte : bytes) message.Write(byte);
        Send(message);
    }
    void Authorize(std::string_view device = "device-1", uint8_t language = 1) {
        Database::ObserverCommand::Authorization request{.memorySize = 4096,
                                                         .language = static_cast<Database::Language>(language)};
        request.deviceId.Assign(device);
        // A test may authorise more than once, and an older reply in the list must not end the
        // wait for the new one.
        const size_t before = Count(ObserverPlayerMessage::Authorization);
        Send(Database::Compose(request));
        ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::Authorization) > before; }));
    }

    // Counts since the list was last cleared, not since the last command.
    size_t Count(ObserverPlayerMessage type) const {
        return std::ranges::count_if(received, [&](const auto& packet) { return packet.front() == Byte(type); });
    }
    /// The payload of the last message of this type.
    NetworkMessageRaw Last(ObserverPlayerMessage type) const {
        // Searched from the back for the newest match. The type byte is cut off and the size set
        // back to 0, so the caller reads from the start of the payload.
        for (auto packet = received.rbegin(); packet != received.rend(); ++packet) {
            if (packet->front() != Byte(type)) continue;
            NetworkMessageRaw message;
            message.WriteBytes(std::span(*packet).subspan(1));
            message.size = 0;
            return message;
        }
        // Marks the test as failed but lets it go on with an empty message, since a fatal
        // assertion cannot be used in a function that returns a value.
        ADD_FAILURE() << "no message " << int(Byte(type));
        return {};
    }
    PlayerProfileInstance LastProfile() {
        NetworkMessageRaw message = Last(ObserverPlayerMessage::UpdatedProfile);
        PlayerProfileInstance profile;
        EXPECT_TRUE(profile.Deserialize(message));
        return profile;
    }
    // Reads the reply in wire order: time, profile, battle flag. Call it before another frame
    // passes, because the time is compared with the clock as it stands now. A reply that announces
    // a running battle fails here.
    PlayerProfileInstance AuthorizedProfile() {
        NetworkMessageRaw message = Last(ObserverPlayerMessage::Authorization);
        EXPECT_EQ(message.ReadLong(), clock.UtcNow().ticks) << "the server's UTC time";
        PlayerProfileInstance profile;
        EXPECT_TRUE(profile.Deserialize(message));
        EXPECT_FALSE(message.ReadBool()) << "no running battle";
        return profile;
    }
    /// Sends a command and waits for the profile that answers it.
    PlayerProfileInstance Command(std::initializer_list<uint8_t> bytes) {
        // Fits only commands that are answered with a profile. That includes refused ones and
        // those that change nothing, so the returned profile can also show that nothing moved.
        const size_t before = Count(ObserverPlayerMessage::UpdatedProfile);
        Send(bytes);
        EXPECT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) > before; }));
        return LastProfile();
    }

    std::string startingProfile = "veteran";
    // Members are destroyed in reverse order, so the client and the observer are gone before the
    // folder and the clock they were given.
    VirtualClock clock;
    TemporaryFolder folder;
    std::unique_ptr<Observer> observer;
    std::unique_ptr<Engine::Transport> client;
    Engine::ConnectionId connection;
    // Whole packets with their type byte, in the order they arrived.
    std::vector<std::vector<uint8_t>> received;
};

TEST_F(ObserverTest, ANewDeviceGetsTheStartingProfileInItsLanguageAndKeepsIt) {
    Authorize("device-1", 1);
    const PlayerProfileInstance profile = AuthorizedProfile();
    EXPECT_EQ(profile.name(), "Veteran");
    EXPECT_EQ(profile.rating.current(), 350u);
    EXPECT_EQ(profile.tutorial.hard_tutorial_state(), StandInDesign().tutorial.TotalCount());
    EXPECT_EQ(profile.playerSettings.language(), Database::Language::ru);
    for (int32_t deck = 0; deck < profile.sets.Count(); ++deck) {
        EXPECT_EQ(profile.sets.At(deck).list().Count(), 8);
        EXPECT_EQ(profile.sets.At(deck).positions().Count(), 8);
        EXPECT_TRUE(profile.heroes.ContainsKey(profile.sets.At(deck).heroID())) << "the deck's hero is owned";
    }
    EXPECT_EQ(profile.loots.boxes().Count(), 4);
    NetworkMessageRaw wire;
    ASSERT_TRUE(profile.Serialize(wire));
    EXPECT_LE(wire.size, 4096);

    // A rename lasts: the next start of the server finds the same player.
    Command({62, 4, 0, 3, 0, 'A', 'd', 'a'});
    // The old server has to go before Start. Otherwise make_unique would build the new one on the
    // same folder while the old one still lived.
    observer.reset();
    received.clear();
    Start();
    Authorize("device-1", 0);
    EXPECT_EQ(AuthorizedProfile().name(), "Ada");
    // The same id shows that the saved profile was read back and not a new one made and renamed.
    EXPECT_EQ(AuthorizedProfile().id(), profile.id());
}

TEST_F(ObserverTest, SendsHeartbeatsEverySecondAndTheTimeRegularly) {
    Authorize();
    const size_t heartbeats = Count(ObserverPlayerMessage::Alive);
    for (int frame = 0; frame < 1000; ++frame) Frame();  // ten seconds
    // The ten seconds need not begin on a beat, so one heartbeat more or less is accepted.
    EXPECT_NEAR(static_cast<double>(Count(ObserverPlayerMessage::Alive) - heartbeats), 10, 1);
    EXPECT_EQ(Count(ObserverPlayerMessage::UpdateTime), 2u);
    const int64_t told = Last(ObserverPlayerMessage::UpdateTime).ReadLong();
    EXPECT_LE(told, clock.UtcNow().ticks);
    // A time older than one period would mean that a newer message should have replaced it as the
    // last one.
    EXPECT_GT(told, (clock.UtcNow() - std::chrono::milliseconds(Observer::kTimePeriod)).ticks) << "a UTC tick time";
}

TEST_F(ObserverTest, MatchesLateEnoughToCancel) {
    Authorize();
    Send({54});
    for (int frame = 0; frame < 200; ++frame) Frame();  // two seconds
    EXPECT_EQ(Count(ObserverPlayerMessage::BattleReady), 0u);
    Send({56});
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::MatchmakingCancel) == 1; }));
    // Three seconds after the cancel and two before it make five, the time within which the rejoin
    // test expects an uncancelled search to be answered.
    for (int frame = 0; frame < 300; ++frame) Frame();
    EXPECT_EQ(Count(ObserverPlayerMessage::BattleReady), 0u) << "a cancelled search is not answered";

    Send({71, 1, 0});
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::BattleReady) == 1; }));
    NetworkMessageRaw message = Last(ObserverPlayerMessage::BattleReady);
    Database::BattleReady ready;
    ASSERT_TRUE(Database::Deserialize(message, ready));
    EXPECT_EQ(ready.host.view(), "127.0.0.1");
    EXPECT_EQ(ready.port, 40001);
    ASSERT_EQ(ready.opponents.size(), 1u);
    EXPECT_EQ(ready.opponents.front().deck.real_length, 8);

    // The battle is arranged: a cancel now is refused, and the battle stays for the client that is on its way.
    Send({56});
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::MatchmakingError) == 1; }));
    EXPECT_EQ(Count(ObserverPlayerMessage::MatchmakingCancel), 1u) << "only the first cancel was approved";
}

TEST_F(ObserverTest, ASandboxDeviceIsToldOfTheSandboxOnceItIsInTheMenu) {
    // The veteran pass is the control: it takes the same steps and must never be told. Each
    // profile has its own device name, so the second pass does not find the player saved by the
    // first.
    for (const char* profile : {"veteran", "sandbox"}) {
        SCOPED_TRACE(profile);
        startingProfile = profile;
        received.clear();
        Start();
        Authorize(std::string("device-") + profile);
        for (int frame = 0; frame < 100; ++frame) Frame();
        EXPECT_EQ(Count(ObserverPlayerMessage::Sandbox), 0u) << "not before the menu can take it";
        // The first 100 frames are one second, still too early. These 400 bring it to five, by
        // when the message must have come.
        for (int frame = 0; frame < 400; ++frame) Frame();
        const size_t told = startingProfile == "sandbox" ? 1 : 0;
        EXPECT_EQ(Count(ObserverPlayerMessage::Sandbox), told);
        Authorize(std::string("device-") + profile);
        for (int frame = 0; frame < 500; ++frame) Frame();
        EXPECT_EQ(Count(ObserverPlayerMessage::Sandbox), told) << "once a device";
    }
}

TEST_F(ObserverTest, ABattleNotLeftIsRejoinedAtTheNextAuthorisation) {
    Authorize();
    Send({54});
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::BattleReady) == 1; }));
    // Decodes the reply as a whole instead of through AuthorizedProfile, which expects that no
    // battle is running.
    const auto reply = [&] {
        NetworkMessageRaw message = Last(ObserverPlayerMessage::Authorization);
        Database::AuthorizationReply decoded;
        EXPECT_TRUE(Database::Deserialize(message, decoded));
        return decoded;
    };
    Authorize();
    Database::AuthorizationReply rejoin = reply();
    EXPECT_TRUE(rejoin.battleRunning);
    EXPECT_EQ(rejoin.host.view(), "127.0.0.1");
    EXPECT_EQ(rejoin.port, 40001);

    // No wait is needed: the frames run by Authorize carry both messages, and the test relies on
    // the 60 being handled first.
    Send({60});
    Authorize();
    EXPECT_FALSE(reply().battleRunning) << "a battle left with 60 is not rejoined";
}

TEST_F(ObserverTest, AppliesDeckAndHeroCommandsWithTheirPrices) {
    Authorize();
    const PlayerProfileInstance start = AuthorizedProfile();

    EXPECT_EQ(Command({62, 0, 0, 2}).config.deck(), 2);
    EXPECT_EQ(Command({62, 0, 0, 9}).config.deck(), 2) << "no deck 9";
    EXPECT_EQ(Command({62, 0, 5, 1}).config.sort(), 1);
    // Card 8 out, card 9 (not owned) in: nothing; card 8 out, nothing in: an empty slot.
    EXPECT_EQ(Command({62, 0, 1, 8, 0, 9, 0}).sets.At(2).list().IndexOf(8), 7);
    // IndexOf finds the first match, so 7 also shows that no earlier slot was emptied.
    EXPECT_EQ(Command({62, 0, 1, 8, 0, 0, 0}).sets.At(2).list().IndexOf(0), 7);

    const size_t changes = Count(ObserverPlayerMessage::CurrencyChangeEvent);
    const PlayerProfileInstance upgraded = Command({62, 1, 0, 1, 0});
    EXPECT_EQ(upgraded.heroes.Find(1)->level(), start.heroes.Find(1)->level() + 1);
    // The price belongs to the level before the upgrade, so it is looked up with the starting
    // profile's level.
    const uint32_t price =
        StandInDesign().levels.GetToUpgradeCount(start.heroes.Find(1)->level(), Database::UpgradeCostType::HeroSoft);
    EXPECT_EQ(upgraded.currency.soft(), start.currency.soft() - price);
    if (price > 0) {
        // Checked without a wait, so the change must arrive no later than the profile that ended
        // Command.
        ASSERT_EQ(Count(ObserverPlayerMessage::CurrencyChangeEvent), changes + 1);
        NetworkMessageRaw message = Last(ObserverPlayerMessage::CurrencyChangeEvent);
        Database::ObserverPlayerCurrencyChangeEventInfo change;
        ASSERT_TRUE(Database::Deserialize(message, change));
        // The cast comes before the minus because the price is unsigned: 100u negated would wrap
        // to 4294967196 instead of giving -100.
        EXPECT_EQ(change.difference, -static_cast<int32_t>(price));
        EXPECT_EQ(change.changeSourceType, Database::CurrencyChangeSourceType::HeroUpgrade);
    }

    const PlayerProfileInstance marked = Command({62, 7, 0, 4});
    EXPECT_TRUE(marked.analyticEvents.HasTutorialStep(4));
    // The command carries no version. The one stored is the applicationVersion from the observer's
    // options.
    EXPECT_EQ(Command({62, 8}).customRewards.ClientAppVersion(), "9.9.9");
    EXPECT_TRUE(Command({62, 9, 1, 1}).battleStatistic.rateUsWindowRated());
}

TEST_F(ObserverTest, MenuTutorialProgressIsAddedToTheProfileWhateverStageItNames) {
    Authorize();
    const PlayerProfileInstance before = AuthorizedProfile();
    const int32_t had = before.tutorial.menu_tutorial_state();
    // The update carries player 999 and a hard state of 0, yet the menu bits land in the connected
    // player's profile and its hard state stays as it was.
    Database::ObserverCommand::TutorialUpdate update{.hard = 0, .menu = 4, .player = 999};
    const size_t profiles = Count(ObserverPlayerMessage::UpdatedProfile);
    Send(Database::Compose(update));
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) > profiles; }));
    const PlayerProfileInstance after = LastProfile();
    EXPECT_EQ(after.tutorial.menu_tutorial_state(), had | 4);
    EXPECT_EQ(after.tutorial.hard_tutorial_state(), before.tutorial.hard_tutorial_state());

    // The bits are kept, not replaced, and survive a restart.
    update.menu = 16;
    Send(Database::Compose(update));
    // The count was taken before the first update, so the second answer is one beyond it. It must
    // be in before the server is torn down, or the update might not have been handled at all.
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) > profiles + 1; }));
    observer.reset();
    received.clear();
    Start();
    Authorize();
    EXPECT_EQ(AuthorizedProfile().tutorial.menu_tutorial_state(), had | 4 | 16);
}

TEST_F(ObserverTest, AWatchedAdvertIsPaidAndItsBoxsLootGoesBeforeTheProfile) {
    Authorize();
    const uint32_t soft = AuthorizedProfile().currency.soft();
    // The amount is sent low byte first, so 100, 0, 0, 0 is 100 coins.
    EXPECT_EQ(Command({62, 10, 1, 100, 0, 0, 0}).currency.soft(), soft + 100);

    const PlayerProfileInstance opened = Command({62, 10, 0});
    ASSERT_EQ(Count(ObserverPlayerMessage::OpenLootResult), 1u);
    NetworkMessageRaw message = Last(ObserverPlayerMessage::OpenLootResult);
    Database::PlayerUpdateLootEvent loot;
    ASSERT_TRUE(Database::Deserialize(message, loot));
    EXPECT_GT(loot.cards.Count(), 0);
    EXPECT_GT(opened.advertising.AdShopBoxSecondsLeft, 0);
    std::vector<uint8_t> order;
    // The first advert has already left a 72 in the list, so the order is 72, 66, 72 and only the
    // last two belong to the box.
    for (const auto& packet : received) {
        if (packet.front() == 66 || packet.front() == 72) order.push_back(packet.front());
    }
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], 66) << "the loot result goes before the profile";
    EXPECT_EQ(order.back(), 72);

    // The cool-down runs on the server's clock while the player is connected.
    for (int second = 0; second < 3; ++second) Frame(1000);
    EXPECT_EQ(Command({62, 10, 0}).advertising.AdShopBoxSecondsLeft, opened.advertising.AdShopBoxSecondsLeft - 3);
    EXPECT_EQ(Count(ObserverPlayerMessage::OpenLootResult), 1u) << "still cooling down";
}

TEST_F(ObserverTest, RefusesWhatThePlayerCannotPay) {
    Authorize();
    Command({62, 4, 1, 0});  // nothing to pay: the language goes back to English
    // Upgrade the hero until the coins run out.
    for (int attempt = 0; attempt < 40 && Count(ObserverPlayerMessage::Error) == 0; ++attempt)
        Command({62, 1, 0, 1, 0});
    ASSERT_EQ(Count(ObserverPlayerMessage::Error), 1u);
    NetworkMessageRaw message = Last(ObserverPlayerMessage::Error);
    Database::ObserverPlayerErrorMessage error;
    ASSERT_TRUE(Database::Deserialize(message, error));
    EXPECT_EQ(error.error, Database::CommandError::NotEnoughSoft);
}

TEST_F(ObserverTest, ARefusalCanBeSentUnasked) {
    Authorize();
    const uint32_t id = AuthorizedProfile().id();
    observer->Refuse(Database::CommandError::NotEnoughSoft);
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::Error) == 1; }));
    NetworkMessageRaw message = Last(ObserverPlayerMessage::Error);
    Database::ObserverPlayerErrorMessage error;
    ASSERT_TRUE(Database::Deserialize(message, error));
    // The index of an error message carries the id of the player it is meant for.
    EXPECT_EQ(error.index, id);
    EXPECT_EQ(error.error, Database::CommandError::NotEnoughSoft);
}

TEST_F(ObserverTest, GrantsAndSpendsUnaskedWithAChangeForEachCurrency) {
    Authorize();
    const PlayerProfileInstance before = AuthorizedProfile();
    observer->Grant();
    // No command was sent before, so the first profile in the list is the answer to the grant.
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) == 1; }));
    const PlayerProfileInstance granted = LastProfile();
    EXPECT_EQ(granted.currency.soft(), before.currency.soft() + Observer::kGrantSoft);
    EXPECT_EQ(granted.currency.hard(), before.currency.hard() + Observer::kGrantHard);
    // The grant gives just the experience missing from the current level, which is why the level
    // rises by one and nothing is left over.
    EXPECT_EQ(granted.level.level(), before.level.level() + 1) << "the experience the level lacked";
    EXPECT_EQ(granted.level.exp(), 0u);
    EXPECT_EQ(Count(ObserverPlayerMessage::CurrencyChangeEvent), 3u);

    observer->Spend();
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) == 2; }));
    EXPECT_EQ(LastProfile().currency.soft(), granted.currency.soft() - Observer::kSpendSoft);
    // The three changes of the grant are still in the list; the newest one is that of the
    // spending.
    NetworkMessageRaw message = Last(ObserverPlayerMessage::CurrencyChangeEvent);
    Database::ObserverPlayerCurrencyChangeEventInfo change;
    ASSERT_TRUE(Database::Deserialize(message, change));
    EXPECT_EQ(change.difference, -static_cast<int32_t>(Observer::kSpendSoft));
    EXPECT_EQ(change.currencyType, Database::CurrencyType::Soft);
}

TEST_F(ObserverTest, AStartingProfilesLanguageFollowsTheFirstAuthorisation) {
    // SetUp has already started a server with the veteran profile. It is replaced before any
    // device authorises, so no saved player stands in the way of the new starting profile.
    observer.reset();
    observer = std::make_unique<Observer>(clock, StandInDesign(),
                                          ObserverOptions{.profileFolder = folder.path(),
                                                          .startingProfiles = StartingProfiles(),
                                                          .startingProfile = "polyglot",
                                                          .gameServer = Engine::Endpoint::Loopback(40001),
                                                          .applicationVersion = "9.9.9"});
    client = Engine::Transport::CreateClient();
    connection = client->Connect(Engine::Endpoint::Loopback(observer->port()));
    ASSERT_TRUE(Until([&] { return client->IsConnected(connection); }));

    Authorize("device-3", 0);
    EXPECT_EQ(AuthorizedProfile().playerSettings.language(), Database::Language::en) << "the device's at first";
    // This profile comes without a command. The wait leaves the authorisation reply with the
    // device's language and the update with the profile's own as two separate messages.
    ASSERT_TRUE(Until([&] { return Count(ObserverPlayerMessage::UpdatedProfile) == 1; }));
    EXPECT_EQ(LastProfile().playerSettings.language(), Database::Language::ru) << "then the profile's own";
    // The switch happens once: the saved profile already speaks it.
    Authorize("device-3", 0);
    EXPECT_EQ(AuthorizedProfile().playerSettings.language(), Database::Language::ru);
    // Gives a second switch time to show itself; the count must stay at the one from before.
    Frame(100);
    EXPECT_EQ(Count(ObserverPlayerMessage::UpdatedProfile), 1u);
}

TEST_F(ObserverTest, ABrokenSavedProfileIsSetAsideAndTheDeviceStartsAnew) {
    Authorize("device-2");
    // The server is gone before its file is overwritten, so it cannot save the good profile over
    // the broken one.
    observer.reset();
    const ProfileStore store(folder.path());
    ASSERT_TRUE(WriteFileAtomically(store.FileOf("device-2"), "not a profile"));
    received.clear();
    // Made before Start so that it also catches what is logged while the server starts and loads
    // the profile.
    Testing::LogCapture log;
    Start();
    Authorize("device-2");
    EXPECT_EQ(AuthorizedProfile().name(), "Veteran");
    EXPECT_TRUE(log.Contains("does not read"));
    // The suffix is added to the full file name, and the unreadable content is kept beside the new
    // profile.
    EXPECT_TRUE(std::filesystem::exists(store.FileOf("device-2").string() + ".broken"));
}

TEST(StartingProfiles, NameTheirMistakes) {
    TemporaryFolder folder;
    // Each call writes over the same trial.yaml, so the cases do not affect each other.
    const auto load = [&](std::string_view yaml) {
        EXPECT_TRUE(WriteFileAtomically(folder.path() / "trial.yaml", yaml));
        return LoadStartingProfile(folder.path(), "trial", StandInDesign(), VirtualClock().UtcNow());
    };
    EXPECT_EQ(load("name: Trial\nsoft: 7\n").currency.soft(), 7u);
    EXPECT_EQ(load("language: pt\n").playerSettings.language(), Database::Language::pt);
    const Database::PlayerProfileInstance marked = load("cards: {1: 2, 2: 1}\nnew: [2]\n");
    EXPECT_FALSE(marked.cards.Find(1)->isNew());
    EXPECT_TRUE(marked.cards.Find(2)->isNew());
    const Database::PlayerProfileInstance boxed =
        load("loots: [{box: 2, state: unlocking, seconds: 60}, empty, {box: 1, state: unarrived}]\n");
    // The unlocking slot is counted from 1, with 0 for none, while the boxes below are indexed
    // from 0. An empty slot holds box 0.
    EXPECT_EQ(boxed.loots.index(), 1);
    EXPECT_TRUE(boxed.loots.boxes().At(0).started());
    EXPECT_EQ(boxed.loots.boxes().At(1).index(), 0);
    EXPECT_FALSE(boxed.loots.boxes().At(2).arrived());
    // Among the rules behind these cases: the first deal has no price and each later one needs
    // one, only one box may be unlocking and it must give its seconds, and a fifth slot is too
    // many.
    for (const std::string_view broken :
         {"colour: red\n", "language: fr\n", "deck: [1, 2]\n", "cards: {1: 2}\ndeck: [1, 1, 1, 1, 1, 1, 1, 1]\n",
          "deck: [1, 2, 3, 4, 5, 6, 7, 9]\n", "cards: {999: 1}\n", "hero: 2\n", "new: [999]\n",
          "loots: [{box: 99, state: closed}]\n", "loots: [{box: 1, state: open}]\n",
          "loots: [{box: 1, state: unlocking}]\n",
          "loots: [{box: 1, state: unlocking, seconds: 5}, {box: 1, state: unlocking, seconds: 5}]\n",
          "loots: [empty, empty, empty, empty, empty]\n", "loots: [full]\n",
          "deals: [{type: Soft, count: 5, soft: 10}]\n", "deals: [{type: Soft, count: 5}, {type: Hard, count: 1}]\n",
          "deals: [{type: Soft, count: 5}, {type: Cards, tid: 999, count: 1, soft: 5}]\n",
          "deals: [{type: Gold, count: 5}]\n"}) {
        EXPECT_THROW(load(broken), Engine::ContentError) << broken;
    }
    EXPECT_THROW(LoadStartingProfile(folder.path(), "../trial", StandInDesign(), VirtualClock().UtcNow()),
                 Engine::ContentError);
    for (const char* name : {"veteran", "fresh", "climber", "polyglot", "placer", "boxes", "unboxing", "legend",
                             "thrifty", "poor", "outdated"}) {
        EXPECT_NO_THROW(LoadStartingProfile(StartingProfiles(), name, StandInDesign(), VirtualClock().UtcNow()))
            << name;
    }
}

}  // namespace
}  // namespace Tarvex::Server
