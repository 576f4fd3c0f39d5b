/*
 * Flies swarms of reward icons from a drop point to a target on the screen and reports when a
 * swarm has arrived. A drop enters through the registry, at once or from its queue, which picks
 * the emitter for the kind of reward. The emitter takes particles from its pool, tells the target
 * how many to expect, and builds one tween sequence for each. A landing goes back through the
 * emitter to the target, which counts down and raises the event on the last one. That event is
 * passed by reference down the whole chain, so it has to outlive the flights.
 */
#include "widgets/reward_particles.h"

#include <algorithm>

#include "client/audio/unit_sounds.h"
#include "client/battle_result/battle_data_container.h"
#include "engine/core/log.h"
#include "engine/particles/trail.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

namespace {
/// Seconds after a particle's flight begins that its trail may show.
constexpr float kTrailDelay = 0.1f;
/// The punch of an arrival: swings and elasticity.
constexpr int kPunchVibrato = 10;
/// Curved flight segments are measured in this many pieces.
constexpr int kPathResolution = 10;
}  // namespace

// ---- TargetParticlesBehaviour ----

void TargetParticlesBehaviour::Describe(Engine::Schema<TargetParticlesBehaviour>& s) {
    s.Field("PunchRect", &TargetParticlesBehaviour::PunchRect);
    s.Field("target", &TargetParticlesBehaviour::target);
    s.Field("punchPower", &TargetParticlesBehaviour::punchPower);
    s.Field("punchDuration", &TargetParticlesBehaviour::punchDuration);
    s.Field("punchEase", &TargetParticlesBehaviour::punchEase);
    s.Field("IncomeParticles", &TargetParticlesBehaviour::IncomeParticles);
    s.Field("emitters", &TargetParticlesBehaviour::emitters);
}

// Points the registry's emitters of the listed kinds at this target. When two targets list the
// same kind, the one that starts later takes it over. Without a registry the emitters keep
// whatever target they were given.
void TargetParticlesBehaviour::Start() {
    Collect();
    const Engine::Ref<RewardParticlesBehaviour> registry = RewardParticlesBehaviour::Instance();
    if (!registry) return;
    for (ParticlesKind kind : emitters) {
        if (ParticleToTargetBehaviour* emitter = registry->Emitter(kind)) {
            emitter->particlesTarget = Engine::Ref<TargetParticlesBehaviour>(this);
        }
    }
}

// Looks the receivers and the fader up once. WaitForParticles and ParticleCame call it too, as
// they may run before Start. Receivers added to the object after the first call are not seen.
void TargetParticlesBehaviour::Collect() {
    if (collected_) return;
    collected_ = true;
    particleReceiver_ = object().GetAllInChildren<IParticleReciever>(Engine::Inactive::Include);
    fader_ = object().Get<FadeElementBehaviour>();
}

void TargetParticlesBehaviour::WaitForParticles(uint8_t count) {
    Collect();
    TotalParticles = ParticlesLeft = count;
    for (auto& receiver : particleReceiver_) {
        if (receiver) receiver->ChangeWithParticles();
    }
    if (fader_) fader_->Enable(true);
}

void TargetParticlesBehaviour::Punch() {
    if (!PunchRect) return;
    // A punch cut short leaves the scale between values, so the old tween is killed and the scale
    // set back to 1 first. Otherwise quick arrivals would each punch from a scale already off.
    // This takes 1 as the rest scale of PunchRect.
    Engine::Tween::KillOf(*PunchRect);
    PunchRect->SetLocalScale(Vec3(1));
    Engine::Tween::PunchScale(*PunchRect, Vec3(punchPower), punchDuration, kPunchVibrato, 1).Ease(punchEase);
}

void TargetParticlesBehaviour::ParticleCame(Engine::Event<>& swarmDone) {
    Collect();
    Punch();
    // A swarm that outlived a recount: nothing is left to count.
    if (ParticlesLeft == 0) return;
    --ParticlesLeft;
    // The share that has arrived, after this particle is counted. With 5 in total and 3 now left
    // it is 1 - 3/5 = 0.4, and the last arrival gives 1.
    PercentageComplete = 1 - Engine::Ratio(static_cast<float>(ParticlesLeft), static_cast<float>(TotalParticles));
    if (IncomeParticles) {
        IncomeParticles->Stop();
        IncomeParticles->Play();
    }
    for (auto& receiver : particleReceiver_) {
        if (receiver) receiver->ParticleCame(PercentageComplete);
    }
    if (ParticlesLeft != 0) return;
    // The fader goes first and the event comes last. A listener that starts another swarm from
    // here then switches the fader on after this call, not before it.
    if (fader_) fader_->TryOff();
    swarmDone.Invoke();
}

Vec3 TargetParticlesBehaviour::GetTargetPosition() const { return target ? target->position() : Vec3(0); }

// ---- ParticleToTargetBehaviour ----

void ParticleToTargetBehaviour::Describe(Engine::Schema<ParticleToTargetBehaviour>& s) {
    s.Field("particle", &ParticleToTargetBehaviour::particle);
    s.Field("salute", &ParticleToTargetBehaviour::salute);
    s.Field("saluteRect", &ParticleToTargetBehaviour::saluteRect);
    s.Field("maxCount", &ParticleToTargetBehaviour::maxCount);
    s.Field("particlesTarget", &ParticleToTargetBehaviour::particlesTarget);
    s.Field("AdditionalScale", &ParticleToTargetBehaviour::AdditionalScale);
    s.Field("DropDuration", &ParticleToTargetBehaviour::DropDuration);
    s.Field("FlyAnimDuration", &ParticleToTargetBehaviour::FlyAnimDuration);
    s.Field("trailWidth", &ParticleToTargetBehaviour::trailWidth);
    s.Field("dropEaseType", &ParticleToTargetBehaviour::dropEaseType);
    s.Field("flyingEaseType", &ParticleToTargetBehaviour::flyingEaseType);
    s.Field("spreadX", &ParticleToTargetBehaviour::spreadX);
    s.Field("spreadY", &ParticleToTargetBehaviour::spreadY);
    s.Field("intervalAfterDrop", &ParticleToTargetBehaviour::intervalAfterDrop);
    s.Field("curveIntensity", &ParticleToTargetBehaviour::curveIntensity);
    s.Field("wayPointsCount", &ParticleToTargetBehaviour::wayPointsCount);
    s.Field("fadeTimePart", &ParticleToTargetBehaviour::fadeTimePart);
    s.Field("trailRatio", &ParticleToTargetBehaviour::trailRatio);
    s.Field("particlesAppear", &ParticleToTargetBehaviour::particlesAppear, Engine::NameKind::Sound);
    s.Field("particlesFly", &ParticleToTargetBehaviour::particlesFly, Engine::NameKind::Sound);
    s.Field("audioSource", &ParticleToTargetBehaviour::audioSource);
}

void ParticleToTargetBehaviour::Start() { MakePool(); }

// Fills the pool once. DropParticles calls it as well, for a drop that comes before Start. The
// flag is set before the template is checked, so an emitter without a template stays empty and
// does not try again.
void ParticleToTargetBehaviour::MakePool() {
    if (pooled_) return;
    pooled_ = true;
    if (particle.empty()) return;
    // A swarm is counted in uint8_t, so a larger pool could not fly at once: a maxCount of 300
    // makes 255 particles.
    const uint16_t size = std::min<uint16_t>(maxCount, UINT8_MAX);
    for (uint16_t i = 0; i < size; ++i) {
        Engine::Ref<Engine::Object> made =
            runtime().templates().Instantiate(particle, &object(), Engine::Activation::Inactive);
        // A template that fails to instantiate adds nothing, so the pool can hold fewer than
        // maxCount. DropParticles therefore goes by the size of the pool.
        if (made) particlesQueue.push_back(made);
    }
}

Engine::Ref<ProgressBarChangeValueBehaviour> ParticleToTargetBehaviour::GetTargetProgressBar() const {
    if (!particlesTarget) return {};
    // Inactive children are searched too, so a bar that is hidden at the moment is still found.
    return particlesTarget->object().GetInChildren<ProgressBarChangeValueBehaviour>(Engine::Inactive::Include);
}

void ParticleToTargetBehaviour::DropParticles(Vec3 collectedPosition, uint8_t count, Engine::Event<>& swarmDone) {
    MakePool();
    // The flight is worked out in this emitter's space: the anchored positions of its particles.
    const Vec3 from = transform().InverseTransformPoint(collectedPosition);
    // The burst plays before the target is checked, so it is seen even when nothing can fly.
    if (salute) {
        if (saluteRect && saluteRect->rect()) saluteRect->rect()->anchoredPosition = {from.x, from.y};
        salute->Play();
    }
    if (!particlesTarget) {
        Engine::Log::Warning("reward particles of {} have no target", object().name());
        return;
    }
    // Read once for each drop. The paths are computed from it up front, so particles in the air do
    // not follow a target that moves later.
    targetPosition = transform().InverseTransformPoint(particlesTarget->GetTargetPosition());
    // Compared as size_t and narrowed afterwards; the result fits because it is never above
    // `count`. With maxCount 10, count 200 and 4 free particles, 4 fly.
    const auto flown = static_cast<uint8_t>(std::min<size_t>({maxCount, count, particlesQueue.size()}));
    startedParticles = flown;
    completedParticles = 0;
    if (flown == 0) return;
    // The target has to know the count before the first landing, since arrivals are counted down
    // from it.
    particlesTarget->WaitForParticles(flown);
    for (uint8_t i = 0; i < flown; ++i) {
        Engine::Ref<Engine::Object> next = particlesQueue.back();
        particlesQueue.pop_back();
        if (next) Fly(*next, from, swarmDone);
    }
}

// Walks the straight line from `p` to the target in equal steps and pushes each point sideways,
// less and less towards the end. With the defaults the steps lie at 1/3, 2/3 and 1 of the way and
// the push is 2, 1 and 0 units. The sign of `angle` picks the side; its size does not matter.
std::vector<Vec3> ParticleToTargetBehaviour::GeneratePath(Vec3 p, float angle) const {
    const Vec3 t = targetPosition;
    // The flight vector turned by a quarter: to the right of the flight for an angle of 0 or more,
    // to the left below 0. From (0, 0) to (0, 10) that gives (10, 0) or (-10, 0).
    const Vec3 side = angle >= 0 ? Vec3(t.y - p.y, -(t.x - p.x), 0) : Vec3(-(t.y - p.y), t.x - p.x, 0);
    // The drop point's own coordinates are part of the bend direction.
    const Vec3 bend{p.x + side.x, p.y + side.y, p.z};
    const float length = glm::length(bend);
    // Made a unit vector, so the width of the bend depends on curveIntensity and not on the
    // distance. A zero vector has no direction and leaves the path straight.
    const Vec3 direction = length > 0 ? bend / length : Vec3(0);
    // curveIntensity is in tenths of a unit: 30 bends by up to 3.
    const float intensity = static_cast<float>(curveIntensity) / 10.f;
    std::vector<Vec3> path;
    // At least one point, which keeps the step below from dividing by zero.
    const int32_t points = std::max(wayPointsCount, 1);
    const float step = 1.f / static_cast<float>(points);
    float along = 0;
    for (int32_t i = 1; i <= points; ++i) {
        along += step;
        // Adding up the steps can end slightly above 1 through rounding; the clamp keeps the point
        // from passing the target.
        path.push_back(p + (t - p) * Engine::Clamp01(along) + direction * intensity * (1 - along));
    }
    // The last point of the loop already lies on the target up to rounding; this one ends the path
    // exactly there.
    path.push_back(t);
    return path;
}

void ParticleToTargetBehaviour::PlayClip(const std::string& clip) {
    if (!audioSource || clip.empty()) return;
    // The flights of an emitter share this one source, so each particle that starts a phase sets
    // the clip again.
    audioSource->SetClip(clip);
    audioSource->Play();
}

// Builds the whole life of one particle as a sequence: it grows while it moves to a random drop
// point, pauses, then follows the path and shrinks. Nothing waits here; the tweens run on after
// the call, and Land finishes the job.
void ParticleToTargetBehaviour::Fly(Engine::Object& flying, Vec3 from, Engine::Event<>& swarmDone) {
    Engine::RectTransform* placed = flying.transform().rect();
    if (!placed) return;
    const Vec3 drop = from + Vec3(random_.Range(-spreadX, spreadX), random_.Range(-spreadY, spreadY), 0);
    Engine::Trail* trail = flying.GetInChildren<Engine::Trail>(Engine::Inactive::Include).Get();
    // A pooled particle may still have its trail on from its last flight. It goes off before the
    // particle is moved, so the jump to the new start draws no streak.
    if (trail) {
        trail->emitting = false;
        trail->SetEnabled(false);
    }
    Engine::Transform& moved = flying.transform();
    moved.SetLocalScale(Vec3(0));
    placed->anchoredPosition = {from.x, from.y};
    // Activated only after scale and position are set, so it does not show up where it last
    // landed.
    flying.SetActive(true);

    const float grow = GetNextRandom(AdditionalScale, random_);
    const Vec3 toTarget = targetPosition - from;
    const Vec3 toDrop = targetPosition - drop;
    // The z part of a cross product; its sign tells on which side of the line to the target the
    // drop point lies. With `from` (0, 0), target (0, 10) and drop (1, 0) it is 0 * 10 - 10 * (-1)
    // = 10, so a particle dropped on the right also bends to the right and the swarm fans out.
    const float angle = toTarget.x * toDrop.y - toTarget.y * toDrop.x;
    std::vector<Vec3> points{drop};
    for (const Vec3& point : GeneratePath(drop, angle)) points.push_back(point);
    const auto path = std::make_shared<Engine::PathLine>(points, true, kPathResolution);
    const float dropTime = GetNextRandom(DropDuration, random_);
    const float flyTime = GetNextRandom(FlyAnimDuration, random_);
    // The fade takes one part in fadeTimePart of the flight: 0.75 s with 5 parts gives 0.15 s. The
    // lower limit of 1 avoids a division by zero and keeps the fade no longer than the flight.
    const float fadeTime = Engine::Ratio(flyTime, std::max<float>(fadeTimePart, 1));

    // Canvas objects are placed by their anchored position, so the flight moves that.
    Engine::Ref<Engine::Object> kept(&flying);
    const auto place = [kept](Vec3 at) {
        if (kept && kept->transform().rect()) kept->transform().rect()->anchoredPosition = {at.x, at.y};
    };
    const auto anchored = [kept] {
        return kept && kept->transform().rect() ? kept->transform().rect()->anchoredPosition : Vec2(0);
    };
    Engine::Sequence flight(runtime());
    flight.Append(Engine::Tween::To(flying, std::function<Vec2()>(anchored),
                                    std::function<void(Vec2)>([place](Vec2 at) { place({at, 0}); }), Vec2(drop),
                                    dropTime)
                      .Ease(dropEaseType)
                      .OnStart([this] { PlayClip(particlesAppear); }));
    flight.Join(Engine::Tween::Scale(moved, 1 + grow, dropTime));
    flight.AppendInterval(intervalAfterDrop);
    // Progress along the path from 0 to 1. The tween eases this number and `place` turns it into a
    // position. It is shared because the getter and the setter both outlive this call.
    auto share = std::make_shared<float>(0.f);
    flight.Append(Engine::Tween::To(flying, std::function<float()>([share] { return *share; }),
                                    std::function<void(float)>([share, path, place](float at) {
                                        *share = at;
                                        place(path->At(at));
                                    }),
                                    1.f, flyTime)
                      .Ease(flyingEaseType)
                      .OnStart([this, kept] {
                          Invoke(kTrailDelay, [this, kept] {
                              if (!kept) return;
                              Engine::Trail* shown =
                                  kept->GetInChildren<Engine::Trail>(Engine::Inactive::Include).Get();
                              // Drawn anew for each flight: with a trailRatio of 0.5 about half of
                              // the particles show a trail.
                              if (!shown || random_.Value() >= trailRatio) return;
                              shown->width = Vec2(GetNextRandom(trailWidth, random_), 0);
                              shown->SetEnabled(true);
                              shown->emitting = true;
                          });
                          PlayClip(particlesFly);
                          // Added once for each flight; Land takes the source out again.
                          if (audioSource) MinionsSoundsManager::AddSourceToList(audioSource.Get());
                      }));
    flight.Join(Engine::Tween::Scale(moved, 1, flyTime));
    // Placed by absolute time so that it ends together with the flight. With a drop of 0.3 s, a
    // pause of 0.1 s, a flight of 0.75 s and a fade of 0.15 s it runs from 1.0 s to 1.15 s.
    flight.Insert(dropTime + intervalAfterDrop + flyTime - fadeTime,
                  Engine::Tween::Scale(moved, 0.5f, fadeTime).OnStart([kept] {
                      if (!kept) return;
                      if (Engine::Trail* fading = kept->GetInChildren<Engine::Trail>(Engine::Inactive::Include).Get()) {
                          fading->emitting = false;
                      }
                  }));
    // `swarmDone` is captured by reference and used only when the flight ends. Play passes the
    // registry's own event.
    flight.Owner(*this).OnComplete([this, kept, &swarmDone] {
        if (kept) Land(*kept, swarmDone);
    });
}

void ParticleToTargetBehaviour::Land(Engine::Object& landed, Engine::Event<>& swarmDone) {
    // On the last arrival the listeners of `swarmDone` run inside this call. This particle is then
    // not yet back in the pool nor counted as completed, so Finished() is still false for them.
    if (particlesTarget) particlesTarget->ParticleCame(swarmDone);
    landed.SetActive(false);
    // Goes back as it is; Fly sets scale, position and trail when it is taken again.
    particlesQueue.push_back(Engine::Ref<Engine::Object>(&landed));
    ++completedParticles;
    if (audioSource) MinionsSoundsManager::RemoveSourceFromList(*audioSource);
}

// ---- RewardParticlesBehaviour ----

void RewardParticlesBehaviour::Describe(Engine::Schema<RewardParticlesBehaviour>& s) {
    s.Field("Soft", &RewardParticlesBehaviour::Soft);
    s.Field("Hard", &RewardParticlesBehaviour::Hard);
    s.Field("Shards", &RewardParticlesBehaviour::Shards);
    s.Field("Exp", &RewardParticlesBehaviour::Exp);
    s.Field("Stars", &RewardParticlesBehaviour::Stars);
    s.Field("HeroExp", &RewardParticlesBehaviour::HeroExp);
    s.Field("CardsCommon", &RewardParticlesBehaviour::CardsCommon);
    s.Field("CardsRare", &RewardParticlesBehaviour::CardsRare);
    s.Field("CardsEpic", &RewardParticlesBehaviour::CardsEpic);
    s.Field("CardsLegendary", &RewardParticlesBehaviour::CardsLegendary);
    s.Field("Rating", &RewardParticlesBehaviour::Rating);
    s.Field("DurationQueueTime", &RewardParticlesBehaviour::DurationQueueTime);
}

// Rarity matters for cards only: Cards with Epic gives CardsEpic, while Hard with Epic is plain
// Hard.
ParticlesKind RewardParticlesBehaviour::GetParticlesType(LootCardType type, CardRarity rarity) {
    switch (type) {
        case LootCardType::Soft: return ParticlesKind::Soft;
        case LootCardType::Hard: return ParticlesKind::Hard;
        case LootCardType::Shards: return ParticlesKind::Shards;
        case LootCardType::Cards:
            switch (rarity) {
                case CardRarity::Rare: return ParticlesKind::CardsRare;
                case CardRarity::Epic: return ParticlesKind::CardsEpic;
                case CardRarity::Legendary: return ParticlesKind::CardsLegendary;
                default: return ParticlesKind::CardsCommon;
            }
        case LootCardType::Exp: return ParticlesKind::Exp;
        case LootCardType::HeroExp: return ParticlesKind::HeroExp;
        case LootCardType::Rating: return ParticlesKind::Rating;
        case LootCardType::Star: return ParticlesKind::Stars;
    }
    return ParticlesKind::Soft;
}

// Gives null for a kind whose field is not set, so callers have to test the result.
ParticleToTargetBehaviour* RewardParticlesBehaviour::Emitter(ParticlesKind kind) const {
    switch (kind) {
        case ParticlesKind::Soft: return Soft.Get();
        case ParticlesKind::Hard: return Hard.Get();
        case ParticlesKind::Shards: return Shards.Get();
        case ParticlesKind::Exp: return Exp.Get();
        case ParticlesKind::Stars: return Stars.Get();
        case ParticlesKind::HeroExp: return HeroExp.Get();
        case ParticlesKind::CardsCommon: return CardsCommon.Get();
        case ParticlesKind::CardsRare: return CardsRare.Get();
        case ParticlesKind::CardsEpic: return CardsEpic.Get();
        case ParticlesKind::CardsLegendary: return CardsLegendary.Get();
        case ParticlesKind::Rating: return Rating.Get();
    }
    return nullptr;
}

void RewardParticlesBehaviour::Awake() {
    // Stars from the battle result are queued, so several of them follow one another. The rarity
    // is only a filler, as stars ignore it.
    Listen(BattleDataContainer::StarParticlesDue,
           [this](Vec3 position, uint8_t count) { Queue(position, count, LootCardType::Star, CardRarity::Common); });
}

// Plays at once and leaves the queue and its timer alone, so it can overlap a queued drop.
void RewardParticlesBehaviour::Drop(Vec3 position, uint8_t count, LootCardType type, CardRarity rarity) {
    Play({GetParticlesType(type, rarity), position, count});
}

void RewardParticlesBehaviour::Queue(Vec3 position, uint8_t count, LootCardType type, CardRarity rarity) {
    tupleQueue.push_back({GetParticlesType(type, rarity), position, count});
}

// Starts at most one queued drop a frame. The first goes out without a wait, later ones at least
// DurationQueueTime after the one before. The timer runs only while something is queued, so a drop
// queued long after the last one still waits the full time.
void RewardParticlesBehaviour::Update() {
    if (tupleQueue.empty()) return;
    if (played_) {
        timer += time().delta;
        if (timer < DurationQueueTime) return;
    }
    // Copied, because pop_front destroys the element.
    const Entry head = tupleQueue.front();
    tupleQueue.pop_front();
    played_ = true;
    timer = 0;
    Play(head);
}

// Starts a drop on its emitter. A kind without an emitter is logged and dropped, and
// OnParticleCame is not raised for it.
void RewardParticlesBehaviour::Play(const Entry& entry) {
    ParticleToTargetBehaviour* emitter = Emitter(entry.emitter);
    if (!emitter) {
        Engine::Log::Warning("no reward particle emitter of kind {}", Engine::EnumName(entry.emitter));
        return;
    }
    emitter->DropParticles(entry.position, entry.count, OnParticleCame);
}

}  // namespace Tarvex::Client
