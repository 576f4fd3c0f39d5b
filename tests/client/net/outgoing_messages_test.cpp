/*
 * Posts messages through the client world's builders and battle actions and compares the exact
 * bytes left waiting in NetworkMessageRaw entities. Each test gets a fresh world, and most never
 * call Update, so the messages are read just as they were posted. A routing tag on the entity
 * keeps the observer's messages apart from the battle server's, and Waiting reads one tag at a
 * time. The last test goes through the relay instead, where an action is held and an Update is
 * needed to post it.
 */
#include <gmock/gmock.h>

#include <limits>

#include "client/net/battle_messages.h"
#include "client/net/observer_components.h"
#include "client/net/server_components.h"
#include "data/battle/battle_records.h"
#include "tests/client/support/client_fixture.h"

namespace Tarvex::Client {
namespace {

using Database::NetworkMessageRaw;
using Database::PlayerGameMessage;
using testing::ElementsAreArray;

using Bytes = std::vector<uint8_t>;

/// The bytes of every waiting message with routing tag Tag, in the order posted.
template <class Tag>
std::vector<Bytes> Waiting(Engine::World& world) {
    std::vector<Bytes> messages;
    world.With<NetworkMessageRaw>().template And<Tag>().Each([&](NetworkMessageRaw& message) {
        // Only the first size bytes of content are the message, so the rest of the buffer is left
        // out of the comparison.
        messages.emplace_back(message.content.begin(), message.content.begin() + message.size);
    });
    return messages;
}

// Copies the float as it lies in memory, so the expected bytes follow the byte order of the
// machine; on a little-endian one 1.f gives 0, 0, 128, 63.
Bytes FloatBytes(float value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class OutgoingMessages : public Testing::ClientWorldFixture {
protected:
    void SetUp() override { MakeWorld(9); }
};

TEST_F(OutgoingMessages, ObserverBuildersWriteTheirTableForm) {
    struct Case {
        std::function<void(ClientWorld&)> post;
        Bytes bytes;
    };
    // Numbers wider than a byte go low byte first: 0x0201 is written as 1, 2, and -1 in four bytes
    // as four times 0xFF. Most arguments differ from each other so that two swapped fields would
    // show. The 9 given to SelectDeckHero does not appear in its bytes; only the 3 does.
    const Case cases[] = {
        {[](ClientWorld& w) { NetworkMessageHelper::Battle1x1(w); }, {54}},
        {[](ClientWorld& w) { NetworkMessageHelper::BattleBotxBot(w); }, {77}},
        {[](ClientWorld& w) { NetworkMessageHelper::CancelBattle1x1(w); }, {56}},
        {[](ClientWorld& w) { NetworkMessageHelper::Campaign(w, 0x0201, 0x0403); }, {58, 1, 2, 3, 4}},
        {[](ClientWorld& w) { NetworkMessageHelper::Tutorial(w, 3); }, {71, 3, 0}},
        {[](ClientWorld& w) { NetworkMessageHelper::Sandbox(w); }, {74}},
        {[](ClientWorld& w) { NetworkMessageHelper::BattleExit(w); }, {60}},
        {[](ClientWorld& w) { NetworkMessageHelper::RequestForUpdatedProfile(w); }, {72}},
        {[](ClientWorld& w) { NetworkMessageHelper::UpdateTutorialState(w, 1, 2, -1, 4, 5, 0x01020304); },
         {70, 1, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 5, 0, 4, 3, 2, 1}},
        {[](ClientWorld& w) { NetworkMessageHelper::ChangeDeck(w, 2); }, {62, 0, 0, 2}},
        {[](ClientWorld& w) { NetworkMessageHelper::NextSort(w, 1); }, {62, 0, 5, 1}},
        {[](ClientWorld& w) { NetworkMessageHelper::ChangeCardInDeck(w, 0x0105, 6); }, {62, 0, 1, 5, 1, 6, 0}},
        {[](ClientWorld& w) { NetworkMessageHelper::SelectDeckHero(w, 9, 3); }, {62, 0, 4, 3, 0}},
        {[](ClientWorld& w) { NetworkMessageHelper::UpgradeHero(w, 2); }, {62, 1, 0, 2, 0}},
    };
    for (const Case& test : cases) {
        // Clears what the case before posted, so that the count of one below belongs to this
        // builder alone.
        world->Destroy(world->With<NetworkMessageRaw>());
        test.post(*world);
        const auto waiting = Waiting<ObserverMessageTag>(*world);
        // Stops the test here when nothing was posted, because front() on an empty list is
        // undefined.
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_THAT(waiting.front(), ElementsAreArray(test.bytes)) << "message " << int(test.bytes.front());
    }
}

TEST_F(OutgoingMessages, SearchAndMissionBuildersTellTheFlow) {
    Engine::Tracked owner;
    int searches = 0;
    int missions = 0;
    world->OpponentSearchStart.Add(owner, [&] { ++searches; });
    world->MissionStart.Add(owner, [&] { ++missions; });
    NetworkMessageHelper::Battle1x1(*world);
    NetworkMessageHelper::CancelBattle1x1(*world);
    NetworkMessageHelper::Tutorial(*world, 1);
    NetworkMessageHelper::Campaign(*world, 1, 1);
    NetworkMessageHelper::Sandbox(*world);
    NetworkMessageHelper::BattleExit(*world);
    // These are totals over all six calls, so they do not show which builder raised which event.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(missions, 4);
    EXPECT_EQ(Waiting<ObserverMessageTag>(*world).size(), 6u) << "one entity a builder call";
}

TEST_F(OutgoingMessages, BattleActionsWriteTheirTableForm) {
    Engine::Tracked owner;
    std::vector<int32_t> skills;
    world->SkillUsed.Add(owner, [&](int32_t skill) { skills.push_back(skill); });

    world->SceneReady();
    world->PlayerReady();
    world->PlayerReadyToStartBattle();
    world->ActionPlay(PlayerGameMessage::ActionCard, 2, Vec2(1.f, 2.f));
    world->ActionPlaySkill(1, Vec2(-1.f, 0.5f));
    world->ActionPlayRage();
    world->TutorialTapEvent();
    world->ExitSandbox();
    world->BattlePauseEvent(PlayerGameMessage::Pause);
    world->BattlePauseEvent(PlayerGameMessage::Resume);
    world->SetMinionUnused(5);
    world->MoveMinion(0x0203, Vec2(1.5f, -2.f), 4);
    world->RequestForMinionInSandbox(0x0102, 1.f, 3, 4, 2.f, 5, 6, 3.f, 0.5f, 7, 8);

    EXPECT_THAT(skills, testing::ElementsAre(1)) << "the skill is reported before it is posted";
    // The order is that of the calls above, as the matcher compares by position; a new call needs
    // its entry at the same place. Ids such as 0x0203 take two bytes, while the last argument of
    // MoveMinion and of RequestForMinionInSandbox takes one.
    const std::vector<Bytes> expected = {
        {4},
        {5},
        {6},
        Concat({{11, 2}, FloatBytes(1.f), FloatBytes(2.f)}),
        Concat({{12, 1}, FloatBytes(-1.f), FloatBytes(0.5f)}),
        {13},
        {17},
        {20},
        {21},
        {22},
        {29, 5},
        Concat({{28, 3, 2}, FloatBytes(1.5f), FloatBytes(-2.f), {4}}),
        Concat({{19, 2, 1},
                FloatBytes(1.f),
                {3, 0, 4, 0},
                FloatBytes(2.f),
                {5, 0, 6, 0},
                FloatBytes(3.f),
                FloatBytes(0.5f),
                {7, 0, 8}}),
    };
    EXPECT_THAT(Waiting<Server::ServerMessageTag>(*world), ElementsAreArray(expected));
}

TEST_F(OutgoingMessages, ATakenBackSquadTellsBothServers) {
    // lowest() is the most negative finite float; min() would be the smallest positive one, a
    // point on the field.
    constexpr float kNotOnField = std::numeric_limits<float>::lowest();
    world->SaveMinionPosition(3, Vec2(kNotOnField, 0.f));
    world->SetMinionUnused(3);
    EXPECT_THAT(Waiting<ObserverMessageTag>(*world),
                testing::ElementsAre(Concat({{62, 0, 2, 3}, FloatBytes(kNotOnField), FloatBytes(0.f)})));
    EXPECT_THAT(Waiting<Server::ServerMessageTag>(*world), testing::ElementsAre(Bytes{29, 3}));
}

TEST_F(OutgoingMessages, LocalBattleReadyRequestsPostEntitiesButNoMessage) {
    world->StartLocalBattle();
    world->LocalBattlePlayerReady();
    // Each call leaves one request entity of its own type, and neither goes through
    // NetworkMessageRaw.
    EXPECT_EQ(world->With<TutorialBattleReadyRequest>().Entities().size(), 1u);
    EXPECT_EQ(world->With<BattlePlayerReadyRequest>().Entities().size(), 1u);
    EXPECT_TRUE(world->With<NetworkMessageRaw>().Entities().empty());
    EXPECT_FALSE(world->isLocal()) << "only the overload with a battle starts a local battle";
}

TEST_F(OutgoingMessages, TheRelayHoldsOneActionUntilTheOwnPlayerExists) {
    world->Battle().Simulation(true);
    auto& relay = *world->GetExistingSystem<SpawnMessageSystem>();
    // With no own player yet the card is accepted and held. The skill after it is refused, because
    // the relay has room for one action only.
    EXPECT_TRUE(relay.PlayCard(4, Vec3(1.f, 9.f, 2.f)));
    EXPECT_FALSE(relay.PlaySkill(0, Vec3(0.f)));
    world->Update();
    EXPECT_TRUE(Waiting<Server::ServerMessageTag>(*world).empty());

    // The relay sends once an entity with both components exists. The held card goes out on the
    // next Update, and the refused skill does not follow it.
    world->Create(Database::BattlePlayer{}, BattlePlayerOwner{});
    world->Update();
    EXPECT_THAT(Waiting<Server::ServerMessageTag>(*world),
                testing::ElementsAre(Concat({{11, 4}, FloatBytes(1.f), FloatBytes(2.f)})))
        << "x and z of the position";
    // Sending the card freed the place, so the same skill that was refused before is now accepted.
    EXPECT_TRUE(relay.PlaySkill(0, Vec3(0.f)));
}

}  // namespace
}  // namespace Tarvex::Client
