/*
 * Follows reward particles from a drop, through an emitter's pool, to the target that passes their
 * arrival on to its receiver. The registry picks the emitter by kind and can also queue drops. The
 * target counts arrivals down and reports the share landed so far, which reaches 1 with the last
 * one. Two plain tests at the end need no scene: the mapping of rewards to kinds and the shape of
 * a flight path.
 */
#include <gmock/gmock.h>

#include "client/battle_result/battle_data_container.h"
#include "tests/widgets/widgets_fixture.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {
namespace {

/// Records what a particle target tells it.
class Receiver : public Engine::Behaviour, public IParticleReciever {
public:
    void ParticleCame(float share) override { shares.push_back(share); }
    void ChangeWithParticles() override { ++swarms; }
    std::vector<float> shares;
    int swarms = 0;
};

class ParticlesTest : public WidgetTest {
protected:
    ParticlesTest() {
        runtime.registry().Add<Receiver>();
        files.Add("coin", "name: Coin\nrect: {size: [20, 20]}");
        Engine::Object& space = scene.CreateObject("Particles");
        space.transform().MakeRect();
        registry = &space.Add<RewardParticlesBehaviour>();
        emitter = &Make<ParticleToTargetBehaviour>("Soft", &space);
        emitter->particle = "coin";
        // Sizes the pool, so it must be set before the first frame builds it.
        emitter->maxCount = 6;
        // Equal ends leave no spread in the timing: 0.2 s of drop, 0.1 s of pause and 0.5 s of
        // flight make 0.8 s, so stepping one second covers a whole swarm.
        emitter->DropDuration = {0.2f, 0.2f};
        emitter->FlyAnimDuration = {0.5f, 0.5f};
        emitter->intervalAfterDrop = 0.1f;
        registry->Soft = Engine::Ref<ParticleToTargetBehaviour>(emitter);
        target = &Make<TargetParticlesBehaviour>("Counter");
        target->target = Engine::Ref<Engine::Transform>(&target->transform());
        receiver = &target->object().Add<Receiver>();
        target->emitters = {ParticlesKind::Soft};
        registry->OnParticleCame.Add(*registry, [this] { ++swarmsLanded; });
        Frames(1);  // pools made, targets linked
    }

    RewardParticlesBehaviour* registry = nullptr;
    ParticleToTargetBehaviour* emitter = nullptr;
    TargetParticlesBehaviour* target = nullptr;
    Receiver* receiver = nullptr;
    int swarmsLanded = 0;
};

TEST_F(ParticlesTest, ADropIsCutToThePoolAndLandsInEqualShares) {
    EXPECT_EQ(emitter->particlesTarget.Get(), target) << "the target named its emitter";
    EXPECT_EQ(emitter->FreeParticles(), 6u);
    // Asks for 10 with 6 in the pool, so 6 fly and the shares run 1/6, 2/6 up to 6/6.
    registry->Drop({0, 0, 0}, 10, LootCardType::Soft, CardRarity::Common);
    EXPECT_EQ(target->TotalParticles, 6);
    EXPECT_EQ(receiver->swarms, 1);
    Seconds(1);
    ASSERT_EQ(receiver->shares.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(receiver->shares[i], (i + 1) / 6.f, 1e-5);
    EXPECT_EQ(swarmsLanded, 1) << "once a swarm, after the last share";
    EXPECT_TRUE(emitter->Finished());
    EXPECT_EQ(emitter->FreeParticles(), 6u) << "back in the pool";
    registry->Drop({0, 0, 0}, 0, LootCardType::Soft, CardRarity::Common);
    Seconds(1);
    EXPECT_EQ(receiver->swarms, 1) << "an empty drop tells no one";
}

TEST_F(ParticlesTest, OverlappingDropsRecountAndNeverWrap) {
    // The pool already holds 6; from here on this only limits a drop to 3, which leaves 3 for the
    // next.
    emitter->maxCount = 3;
    registry->Drop({0, 0, 0}, 3, LootCardType::Soft, CardRarity::Common);
    Seconds(0.1f);
    // Sent while the first three are still flying. The total starts again at 3, so of the six
    // arrivals three report 1/3, 2/3 and 1, and the other three find nothing left to count.
    registry->Drop({0, 0, 0}, 3, LootCardType::Soft, CardRarity::Common);
    EXPECT_EQ(target->TotalParticles, 3) << "the second drop got the three particles still free";
    Seconds(2);
    EXPECT_EQ(target->ParticlesLeft, 0);
    ASSERT_EQ(receiver->shares.size(), 3u) << "arrivals beyond zero only punch";
    for (float share : receiver->shares) EXPECT_GE(share, 0);
    EXPECT_FLOAT_EQ(receiver->shares.back(), 1);
    EXPECT_EQ(swarmsLanded, 1);
}

TEST_F(ParticlesTest, QueuedDropsPlayOneAfterAnother) {
    registry->DurationQueueTime = 0.5f;
    for (int i = 0; i < 3; ++i) registry->Queue({0, 0, 0}, 1, LootCardType::Soft, CardRarity::Common);
    EXPECT_EQ(receiver->swarms, 0);
    Frames(1);
    EXPECT_EQ(receiver->swarms, 1) << "the first on the next frame";
    // 0.45 s falls just short of the 0.5 s between drops, and the next 0.1 s goes just past it.
    Seconds(0.45f);
    EXPECT_EQ(receiver->swarms, 1);
    Seconds(0.1f);
    EXPECT_EQ(receiver->swarms, 2);
    Seconds(0.5f);
    EXPECT_EQ(receiver->swarms, 3);
    EXPECT_EQ(registry->QueuedDrops(), 0u);
}

TEST_F(ParticlesTest, StarsOfTheLastBattleAreQueuedOnce) {
    Engine::Object& kept = scene.CreateObject("BattleData");
    BattleDataContainer& battle = kept.Add<BattleDataContainer>();
    Engine::Object& copy = scene.CreateObject("Copy");
    copy.Add<BattleDataContainer>();
    EXPECT_EQ(BattleDataContainer::Instance().Get(), &battle) << "a later copy removes itself";
    battle.starsWeGot = 2;
    // The first call queues both stars as one drop and sets the count to 0, so the second finds
    // nothing to send. No frame is run, so the drop is still in the queue.
    battle.CheckRewardParticles({0, 0, 0});
    battle.CheckRewardParticles({0, 0, 0});
    EXPECT_EQ(registry->QueuedDrops(), 1u);
    EXPECT_EQ(battle.starsWeGot, 0);
}

TEST(RewardParticleKinds, CardsGoByRarityAndUnknownKindsAreSoft) {
    struct Case {
        LootCardType type;
        CardRarity rarity;
        ParticlesKind kind;
    };
    // Rarity 9 falls back to common cards and type 40 to soft, so an unknown value still gets a
    // kind. The star row carries Epic yet stays Stars: its rarity doesn't change the result.
    for (const Case& c : {Case{LootCardType::Cards, CardRarity::Rare, ParticlesKind::CardsRare},
                          Case{LootCardType::Cards, CardRarity::Legendary, ParticlesKind::CardsLegendary},
                          Case{LootCardType::Cards, static_cast<CardRarity>(9), ParticlesKind::CardsCommon},
                          Case{LootCardType::Star, CardRarity::Epic, ParticlesKind::Stars},
                          Case{LootCardType::Rating, CardRarity::Common, ParticlesKind::Rating},
                          Case{static_cast<LootCardType>(40), CardRarity::Common, ParticlesKind::Soft}}) {
        EXPECT_EQ(RewardParticlesBehaviour::GetParticlesType(c.type, c.rarity), c.kind) << static_cast<int>(c.type);
    }
}

TEST(RewardParticlePath, EndsOnTheTargetWithOneMorePointThanWayPoints) {
    ParticleToTargetBehaviour emitter;
    emitter.targetPosition = {100, 50, 0};
    emitter.wayPointsCount = 3;
    emitter.curveIntensity = 50;
    const std::vector<Vec3> path = emitter.GeneratePath({0, 0, 0}, 1);
    ASSERT_EQ(path.size(), 4u);
    // With 3 way points the curve reaches the target at index 2; the extra fourth point is the
    // exact target, compared without a tolerance.
    EXPECT_NEAR(glm::distance(path[2], emitter.targetPosition), 0, 1e-3);
    EXPECT_EQ(path[3], emitter.targetPosition);
    // A third of the way along the straight line, about (33.3, 16.7, 0), where the first point
    // would lie without the bend.
    const Vec3 straight = Vec3(100, 50, 0) / 3.f;
    EXPECT_GT(glm::distance(path[0], straight), 1) << "bent away from the straight line";
}

}  // namespace
}  // namespace Tarvex::Client
