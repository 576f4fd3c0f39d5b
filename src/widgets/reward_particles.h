#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "client/app/settings_assets.h"
#include "client/audio/sound_source.h"
#include "client/ui/layout_widgets.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"
#include "widgets/particle_receiver.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

/// The emitters of the registry, one kind of icon each.
enum class ParticlesKind : int32_t {
    Soft,
    Hard,
    Shards,
    Exp,
    Stars,
    HeroExp,
    CardsCommon,
    CardsRare,
    CardsEpic,
    CardsLegendary,
    Rating,
};

/// A range [min, max] drawn uniformly, both ends included.
using RandomBetweenMinMax = Vec2;
inline float GetNextRandom(RandomBetweenMinMax range, Engine::Random& random) { return random.Range(range.x, range.y); }

/// The arrival point of one kind of reward particles: it counts the swarm down, punches, and tells the receivers
/// on its object (and below) what share has arrived.
///
/// A second swarm that starts before the first has landed sets the counts anew, and the first swarm's remaining
/// arrivals count the new total down. Arrivals once the count is at zero only punch.
class TargetParticlesBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TargetParticlesBehaviour>& s);

    void WaitForParticles(uint8_t count);
    /// One particle landed; raises `swarmDone` when it was the last one of the count.
    void ParticleCame(Engine::Event<>& swarmDone);
    /// The world position of `target`; (0, 0, 0) without one.
    Vec3 GetTargetPosition() const;

    Engine::Ref<Engine::Transform> PunchRect;
    Engine::Ref<Engine::Transform> target;
    float punchPower = 0.2f;
    float punchDuration = 0.25f;
    Engine::Ease punchEase = Engine::Ease::OutQuad;
    Engine::Ref<Engine::ParticleSystem> IncomeParticles;
    /// The emitters of the scene's registry that fly here.
    std::vector<ParticlesKind> emitters;

    float PercentageComplete = 0;
    uint8_t ParticlesLeft = 0;
    uint8_t TotalParticles = 0;

protected:
    void Start() override;

private:
    void Collect();
    void Punch();

    std::vector<Engine::Ref<IParticleReciever>> particleReceiver_;
    Engine::Ref<FadeElementBehaviour> fader_;
    bool collected_ = false;
};

/// The emitter of one kind of icon: a pool of `maxCount` particles made on its first frame, each flown from the
/// drop point along a bent path to its target. Drops take world positions; the flight itself (spread, bend,
/// `targetPosition`) is worked out in the emitter's own space, where its particles' anchored positions lie.
class ParticleToTargetBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ParticleToTargetBehaviour>& s);

    /// Flies min(maxCount, count, free particles) from `collectedPosition`; none: only the burst plays.
    void DropParticles(Vec3 collectedPosition, uint8_t count, Engine::Event<>& swarmDone);
    /// The first bar under the target, if any.
    Engine::Ref<ProgressBarChangeValueBehaviour> GetTargetProgressBar() const;
    bool Finished() const { return completedParticles == startedParticles; }
    size_t FreeParticles() const { return particlesQueue.size(); }

    /// The points of a flight from `p` to `targetPosition`: `wayPointsCount` + 1 of them, the last the target
    /// (in the emitter's space).
    std::vector<Vec3> GeneratePath(Vec3 p, float angle) const;

    /// The particle's template.
    std::string particle;
    Engine::Ref<Engine::ParticleSystem> salute;
    Engine::Ref<Engine::Transform> saluteRect;
    uint16_t maxCount = 10;
    Engine::Ref<TargetParticlesBehaviour> particlesTarget;
    RandomBetweenMinMax AdditionalScale{0, 0.3f};
    RandomBetweenMinMax DropDuration{0.25f, 0.4f};
    RandomBetweenMinMax FlyAnimDuration{0.6f, 0.9f};
    RandomBetweenMinMax trailWidth{0.5f, 1};
    Engine::Ease dropEaseType = Engine::Ease::OutQuad;
    Engine::Ease flyingEaseType = Engine::Ease::InQuad;
    float spreadX = 0.5f;
    float spreadY = 0.5f;
    float intervalAfterDrop = 0.1f;
    uint8_t curveIntensity = 30;
    int32_t wayPointsCount = 3;
    uint8_t fadeTimePart = 5;
    float trailRatio = 0.5f;
    std::string particlesAppear;
    std::string particlesFly;
    Engine::Ref<SoundSource> audioSource;

    Vec3 targetPosition{0};
    uint8_t completedParticles = 0;
    uint8_t startedParticles = 0;
    std::vector<Engine::Ref<Engine::Object>> particlesQueue;

protected:
    void Start() override;

private:
    void MakePool();
    void Fly(Engine::Object& particle, Vec3 from, Engine::Event<>& swarmDone);
    void PlayClip(const std::string& clip);
    void Land(Engine::Object& particle, Engine::Event<>& swarmDone);

    Engine::Random random_{0x5EED};
    bool pooled_ = false;
};

/// The registry of a scene's reward particles: an emitter for each kind, drops now or queued one after another.
class RewardParticlesBehaviour : public Engine::SceneSingleton<RewardParticlesBehaviour> {
public:
    static void Describe(Engine::Schema<RewardParticlesBehaviour>& s);

    /// The emitter for a kind of reward: cards by rarity, anything unknown soft.
    static ParticlesKind GetParticlesType(LootCardType type, CardRarity rarity);

    void Drop(Vec3 position, uint8_t count, LootCardType type, CardRarity rarity);
    void Queue(Vec3 position, uint8_t count, LootCardType type, CardRarity rarity);
    ParticleToTargetBehaviour* Emitter(ParticlesKind kind) const;
    size_t QueuedDrops() const { return tupleQueue.size(); }

    /// Raised each time a swarm has delivered its last particle.
    Engine::Event<> OnParticleCame;

    Engine::Ref<ParticleToTargetBehaviour> Soft, Hard, Shards, Exp, Stars, HeroExp, CardsCommon, CardsRare, CardsEpic,
        CardsLegendary, Rating;
    float DurationQueueTime = 0.6f;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Entry {
        ParticlesKind emitter = ParticlesKind::Soft;
        Vec3 position{0};
        uint8_t count = 0;
    };
    void Play(const Entry& entry);

    std::deque<Entry> tupleQueue;
    bool played_ = false;
    float timer = 0;
};

}  // namespace Tarvex::Client
