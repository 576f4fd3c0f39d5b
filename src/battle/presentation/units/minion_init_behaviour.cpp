/*
 * Carries a pooled unit object through one life. MakeStarted takes the minion's data, sets the
 * facing and starts the Fall routine, which waits out the squad's stagger, drops the unit with a
 * tween and shows it; the tween's end calls Landed for the bump and the dust. OnEnable collects
 * the particle objects and the panel that the show and hide methods use, and OnDisable puts the
 * look back. MakeForceDisposing starts a countdown that Update ends with Unspawn.
 * TeamColorBehaviour recolours the renderers when DoMinionVisible asks for the team colour.
 */
#include "battle/presentation/units/minion_init_behaviour.h"

#include <algorithm>
#include <cmath>

#include "battle/presentation/effects/death_effect.h"
#include "battle/presentation/units/minion_materials_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "battle/presentation/units/unit_state_effects.h"
#include "client/app/client_world.h"
#include "data/database/settings.h"
#include "data/lifetimes.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {

using Database::MinionData;

namespace {

constexpr float kMillis = 0.001f;

void SetActiveIfSet(const Engine::Ref<Engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void MinionInitBehaviour::Describe(Engine::Schema<MinionInitBehaviour>& s) {
    // The unit's state systems drive the animator of its model, below it, by these names.
    s.Check([](const MinionInitBehaviour& unit, const Engine::ContentNode& at) {
        const auto animator = unit.object().GetInChildren<Engine::Animator>(Engine::Inactive::Include);
        if (!animator) return;
        Engine::CheckAnimatorUse(*animator,
                                 {.bools = {"Stand", "Walk", "Attack", "InstantAttack", "Death", "Celebrating"},
                                  .states = {"Attack", "Death"}},
                                 at);
    });
    s.Field("shouldBumpAtStart", &MinionInitBehaviour::shouldBumpAtStart);
    s.Field("isHero", &MinionInitBehaviour::isHero);
    s.Field("geometry", &MinionInitBehaviour::geometry);
    s.Field("main", &MinionInitBehaviour::main);
    s.Field("soundManager", &MinionInitBehaviour::soundManager);
    s.Field("shadow", &MinionInitBehaviour::shadow);
    s.Field("spawnDust", &MinionInitBehaviour::spawnDust);
    s.Field("CustomInitBehaviour", &MinionInitBehaviour::CustomInitBehaviour);
    s.Field("timeOfFalling", &MinionInitBehaviour::timeOfFalling);
    s.Field("EaseOfFalling", &MinionInitBehaviour::EaseOfFalling);
    s.Field("squadMinionFallingDelay", &MinionInitBehaviour::squadMinionFallingDelay);
    s.Operation("DisableAnimationsOnFinish", &MinionInitBehaviour::DisableAnimationsOnFinish);
    s.Operation("MakeGray", &MinionInitBehaviour::MakeGray);
    s.Operation("EnableSpawnEffect", &MinionInitBehaviour::EnableSpawnEffect);
    s.Operation("DisableSpawnEffect", &MinionInitBehaviour::DisableSpawnEffect);
    s.Operation("Punch", &MinionInitBehaviour::Punch);
}

// The units of the loaded scenes; each leaves the list when it goes.
std::vector<Engine::Ref<MinionInitBehaviour>>& MinionInitBehaviour::MinionsList() {
    return Database::ClientLifetime()
        .Of<Database::Held<MinionInitBehaviour, std::vector<Engine::Ref<MinionInitBehaviour>>>>()
        .value;
}

MinionMaterialsBehaviour* MinionInitBehaviour::MinionMatsBeh() {
    if (!materials_) materials_ = object().Get<MinionMaterialsBehaviour>();
    return materials_.Get();
}

Engine::Object* MinionInitBehaviour::SmallFrostAura() {
    // The flag is kept apart from the reference, so a unit without the aura is searched once and
    // not on each call.
    if (!smallFrostAuraFound_) {
        smallFrostAura_ = object().FindDescendant(FrostAuraScript::kSmallAura);
        smallFrostAuraFound_ = true;
    }
    return smallFrostAura_.Get();
}

// ---- life cycle ----

void MinionInitBehaviour::OnEnable() {
    auto& list = MinionsList();
    std::erase_if(list, [](const Engine::Ref<MinionInitBehaviour>& kept) { return !kept; });
    list.emplace_back(*this);
    isForceDisposing = false;
    particles.clear();
    // Only particle objects that are active now are collected. One that the template keeps off is
    // therefore not switched on by DoMinionVisible, and one left hidden by an earlier life would
    // be missed, which is why OnDisable switches the parts back on.
    for (const auto& system : object().GetAllInChildren<Engine::ParticleSystem>(Engine::Inactive::Skip)) {
        particles.emplace_back(system->object());
    }
    minionPanel = object().GetInChildren<PanelVisibility>(Engine::Inactive::Include);
    if (!CustomInitBehaviour) CustomInitBehaviour = object().Get<InitBehaviour>();
}

void MinionInitBehaviour::OnDisable() {
    SpawnEffect(false);
    isForceDisposing = false;
    std::erase_if(MinionsList(),
                  [this](const Engine::Ref<MinionInitBehaviour>& kept) { return !kept || kept.Get() == this; });
    atBattle = false;
    // The next life starts from the template's look: nothing that this one hid stays hidden.
    isHiddenAfterSpawn = false;
    for (const Engine::Ref<Engine::Object>& part : particles) SetActiveIfSet(part, true);
}

void MinionInitBehaviour::Update() {
    if (!isForceDisposing) return;
    TimeToForceDispose -= time().delta;
    if (TimeToForceDispose > 0) return;
    isForceDisposing = false;
    Unspawn();
}

// ---- the start ----

void MinionInitBehaviour::MakeStarted(uint8_t number, bool enemy, const MinionData& minionData, uint16_t db) {
    atBattle = true;
    isForceDisposing = false;
    level = minionData.level;
    // Without a record for db the start stops here: the facing, the fall and the extension's Init
    // are left out.
    if (!Database::Entities::Instance().Get(db, Binary)) {
        Engine::Log::Error("{}", db);
        return;
    }
    numberInSquad = number;
    isEnemy = enemy;
    cardIndex = minionData.card_index;
    const int32_t alternate = Database::Settings::Get<Database::BaseBattleSettings>().timeOfAlternateAppear;
    SetMinionScale(enemy);

    float delay = 0;
    bool spawnBySomebody = true;
    if (cardIndex != 0) {
        if (enemy) DoMinionInvisible();
        // Both times are in milliseconds. With appearTime 1000 and alternate 100, number 0 waits
        // 1.1 s and number 2 waits (1000 + 100 * 3) * 0.001 = 1.3 s, so even number 0 gets one
        // step.
        delay = static_cast<float>(minionData.appearTime + alternate * (numberInSquad + 1)) * kMillis;
        spawnBySomebody = false;
    } else {
        DoMinionVisible(true);
    }
    StartRoutine(Fall(delay, minionData, spawnBySomebody));
    if (CustomInitBehaviour) CustomInitBehaviour->Init();
}

// Mirrors the model part and not the root, whose scale Punch animates. Without `main` the child
// named Main is used; with neither, the facing stays as it is.
void MinionInitBehaviour::SetMinionScale(bool enemy) {
    Engine::Object* part = main ? main.Get() : object().Find("Main").Get();
    if (!part) return;
    // The sign is set rather than flipped, so that a reused object faces the right way whatever its last life.
    Vec3 scale = part->transform().localScale();
    scale.x = enemy ? -std::abs(scale.x) : std::abs(scale.x);
    part->transform().SetLocalScale(scale);
}

// The record comes by value because the routine goes on after MakeStarted has returned, when the
// caller's reference may be gone.
Engine::Routine MinionInitBehaviour::Fall(float delay, MinionData minionData, bool spawnBySomebody) {
    co_await Engine::Seconds(delay);
    if (soundManager) {
        soundManager->PlayAppear();
        MinionsSoundsManager::AddSourceToList(soundManager.Get(), isEnemy);
    }
    float height = spawnBySomebody ? 0.f : kCardFallHeight;
    // An extension's height wins over both cases, even when it is 0. From height 0 nothing visibly
    // falls, but the tween still runs for timeOfFalling and then calls Landed.
    if (CustomInitBehaviour) height = CustomInitBehaviour->SpaWnHeight;
    Vec3 at = transform().localPosition();
    at.y = height;
    transform().SetLocalPosition(at);
    // The lambda keeps its own copy of the record, since the routine can end before the tween
    // does. With the default InQuad ease and 0.35 s, a drop from 4 has covered a quarter of the
    // way after 0.175 s, so y is 3.
    Engine::Tween::MoveLocalY(transform(), 0, timeOfFalling).Ease(EaseOfFalling).OnComplete([this, minionData] {
        Landed(minionData);
    });
    co_await Engine::NextFrame();
    // Checked after the waits, so a flag set during the delay or in the last frame still counts.
    // The tween is not stopped here: a hidden unit still reaches Landed.
    if (isHiddenAfterSpawn) co_return;
    DoMinionVisible(true);
    if (minionPanel) minionPanel->HidePanel(false);
}

void MinionInitBehaviour::Landed(const MinionData& minionData) {
    if (shouldBumpAtStart) Punch();
    if (minionData.layer != Database::MinionLayerType::Fly) EnableSpawnEffect();
}

// Works around the scale the root has at the call. From scale 1, y goes to 1.3 and back in two
// loops of 0.15 s; the widening is joined to it but waits 0.3 s, exactly those two loops, then
// takes x and z to 1.2 and back. The last tween returns to the scale read at the start.
void MinionInitBehaviour::Punch() {
    const Vec3 s = transform().localScale();
    Engine::Transform& t = transform();
    elongation_ = Engine::Tween::ScaleY(t, s.y + 0.3f, 0.15f).Loops(2, Engine::LoopType::Yoyo);
    makingWider_ =
        Engine::Tween::Scale(t, {s.x + 0.2f, s.y, s.z + 0.2f}, 0.1f).Delay(0.3f).Loops(2, Engine::LoopType::Yoyo);
    backToNormal_ = Engine::Tween::Scale(t, s, 0.3f).Delay(0.15f);
    Engine::Sequence bump;
    bump.Append(elongation_).Join(makingWider_).Append(backToNormal_);
    bump_ = bump;
}

// A second call starts the four seconds again. MakeStarted, OnEnable and OnDisable each cancel the
// countdown, so a reused object is not taken back by its last life's timer.
void MinionInitBehaviour::MakeForceDisposing() {
    isForceDisposing = true;
    TimeToForceDispose = kForceDisposeSeconds;
}

// ---- looks ----

void MinionInitBehaviour::DoMinionInvisible() {
    SetActiveIfSet(shadow, false);
    SetActiveIfSet(geometry, false);
    SetActiveIfSet(main, false);
    if (CustomInitBehaviour) CustomInitBehaviour->DoMinionInvisible();
    for (const Engine::Ref<Engine::Object>& part : particles) SetActiveIfSet(part, false);
}

void MinionInitBehaviour::DoMinionVisible(bool andMain) {
    SetActiveIfSet(shadow, true);
    SetActiveIfSet(geometry, true);
    SetActiveIfSet(main, andMain);
    if (CustomInitBehaviour) CustomInitBehaviour->DoMinionVisible();
    InitTeamColor(isEnemy);
    for (const Engine::Ref<Engine::Object>& part : particles) SetActiveIfSet(part, true);
}

void MinionInitBehaviour::InitTeamColor(bool enemy) {
    if (CustomInitBehaviour) CustomInitBehaviour->InitMaterial(enemy);
    if (auto team = object().Get<TeamColorBehaviour>()) team->SetTeam(enemy ? 1 : 0);
}

void MinionInitBehaviour::SetPanelVisible(bool visible) {
    if (minionPanel) minionPanel->HidePanel(!visible);
}

void MinionInitBehaviour::SetHighlighted(bool enabled) {
    MinionMaterialsBehaviour* materials = MinionMatsBeh();
    if (!materials) return;
    if (enabled) {
        materials->SetHighlitedMaterials();
    } else {
        materials->SetDefaultMaterials();
    }
}

void MinionInitBehaviour::MakeGray() {
    // SetTransparentMaterials does nothing in the base class, so only a unit whose materials
    // behaviour overrides it, such as the catapult, changes here.
    if (MinionMaterialsBehaviour* materials = MinionMatsBeh()) materials->SetTransparentMaterials();
}

void MinionInitBehaviour::SpawnEffect(bool flag) { SetActiveIfSet(spawnDust, flag); }

void MinionInitBehaviour::EnableSpawnEffect() {
    if (CustomInitBehaviour) CustomInitBehaviour->Spawn();
    SpawnEffect(true);
}

void MinionInitBehaviour::DisableSpawnEffect() { SpawnEffect(false); }

// Leaves the registrations first, so the binding does not hand this object to a new minion while
// it goes back to the pool. A missing world or pooler skips just its own step. Deactivation comes
// last and brings OnDisable, which clears this life's flags.
void MinionInitBehaviour::Unspawn() {
    if (ClientWorld* world = ClientWorld::Instance()) {
        if (auto* binding = world->GetExistingSystem<MinionGameObjectInitializationSystem>())
            binding->Unspawn(object());
    }
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->MinionBack(object());
    if (auto death = object().Get<DeathEffect>(); death && death->Effect) death->Effect->SetActive(false);
    object().SetActive(false);
}

// ---- for the clips' events ----

void MinionInitBehaviour::DisableAnimationsOnFinish() {
    if (finished) return;
    finished = true;
    auto animator = object().GetInChildren<Engine::Animator>(Engine::Inactive::Include);
    // With Death set the bools stay as they are, so a late clip event does not put a dying unit
    // back to Stand.
    if (!animator || animator->GetBool("Death")) return;
    animator->SetBool("Stand", true);
    animator->SetBool("Walk", false);
    animator->SetBool("Attack", false);
}

void MinionInitBehaviour::DisableMinions(const MinionData& myMinionData, bool isVisible) {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    world->With<MinionData, SceneTransform>().Each([&](MinionData& minion, SceneTransform& bound) {
        // Both sides can hold the same card index, so the side is compared too. A record with
        // index 0 reaches the bound units of its side that no card placed.
        if (minion.side != myMinionData.side || minion.card_index != myMinionData.card_index || !bound.object) return;
        auto driver = bound.object->Get<MinionInitBehaviour>();
        if (!driver) return;
        if (isVisible) {
            driver->DoMinionVisible(true);
        } else {
            driver->DoMinionInvisible();
        }
    });
}

// The argument is not used, and the card is fetched only to learn that it exists. With the default
// 0.1, number 3 gives 0.3. Fall does not use this value: its delay comes from MakeStarted.
float MinionInitBehaviour::CalculateDelay(float) const {
    Database::BinaryCard card;
    if (!Database::Cards::Instance().Get(cardIndex, card)) return 0;
    return squadMinionFallingDelay * static_cast<float>(numberInSquad);
}

// ---- team colour ----

bool TeamColorBehaviour::SetTeam(uint8_t team) {
    if (team >= colors.size()) return false;
    teamID_ = team;
    RefreshMaterials();
    return true;
}

void TeamColorBehaviour::Start() { Collect(); }

void TeamColorBehaviour::Collect() {
    if (!geometryContainer) {
        auto driver = object().Get<MinionInitBehaviour>();
        geometryContainer = driver && driver->geometry ? driver->geometry : object().Find("Geometry");
    }
    renderers_.clear();
    if (geometryContainer) renderers_ = geometryContainer->GetAllInChildren<Engine::MeshRenderer>();
}

namespace {

/// Our models take their team colour when they are built: a renderer is given its model again in the colour.
void Recolour(Engine::MeshRenderer& renderer, Engine::Color colour) {
    // Setting the model is skipped when the colour already matches, which matters because
    // DoMinionVisible asks for the colour at each showing.
    if (renderer.modelName().empty() || renderer.teamColor() == colour) return;
    renderer.SetModel(renderer.modelName(), colour);
}

}  // namespace

void TeamColorBehaviour::RefreshMaterials() {
    if (teamID_ >= colors.size()) return;
    // SetTeam can come before Start, so an empty list is collected here on demand.
    if (renderers_.empty()) Collect();
    for (const auto& renderer : renderers_) {
        if (renderer) Recolour(*renderer, colors[teamID_]);
    }
}

void TeamColorBehaviour::RefreshMaterials(Engine::Object& customGeometry, bool enemy) {
    const size_t team = enemy ? 1 : 0;
    if (team >= colors.size()) return;
    for (const auto& renderer : customGeometry.GetAllInChildren<Engine::MeshRenderer>())
        Recolour(*renderer, colors[team]);
}

}  // namespace Tarvex::Client
