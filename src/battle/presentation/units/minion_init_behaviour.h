#pragma once

#include <cstdint>
#include <vector>

#include "battle/presentation/units/minion_binding_system.h"
#include "battle/presentation/units/unit_links.h"
#include "client/audio/unit_sounds.h"
#include "data/battle/minion_records.h"
#include "data/database/unit_tables.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

// The driver of every unit object (unit, hero, building, trap): from the moment the binding gives the object to a
// minion it owns the object's look as a whole: the staggered fall of a squad, the bump and dust on landing, which
// parts show, the team colour, the health panel's visibility, highlights, and the return to the pool.
//
// A pooled object lives many lives. Whatever one life changes is put back when the object is deactivated, so the
// next life starts from the template's look: the facing is set (not flipped), "hidden after spawn" is cleared and
// the particle objects hidden at a death are switched on again.
namespace Tarvex::Client {

class MinionMaterialsBehaviour;

/// The base of a template's extension of the driver; every step does nothing here.
class InitBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<InitBehaviour>& s) { s.Field("SpaWnHeight", &InitBehaviour::SpaWnHeight); }

    virtual void InitMaterial(bool isEnemy) { (void)isEnemy; }
    virtual void Init() {}
    virtual void Spawn() {}
    virtual void DoMinionInvisible() {}
    virtual void DoMinionVisible() {}

    /// The height the unit falls from.
    float SpaWnHeight = 0;
};

class MinionInitBehaviour : public Engine::Behaviour, public UnitStarter, public ForcedDisposal, public UnitModelKind {
public:
    static constexpr float kCardFallHeight = 4;
    static constexpr float kForceDisposeSeconds = 4;

    static void Describe(Engine::Schema<MinionInitBehaviour>& s);

    // UnitStarter
    void SetHero(bool hero) override { isHero = hero; }
    void SetTimerPosition(Vec3 position) override { timerPosition = position; }
    void MakeStarted(uint8_t numberInSquad, bool isEnemy, const Database::MinionData& minionData, uint16_t db) override;
    // ForcedDisposal
    void MakeForceDisposing() override;
    // UnitModelKind
    bool IsHero() const override { return isHero; }

    void DoMinionInvisible();
    void DoMinionVisible(bool andMain);
    void InitTeamColor(bool isEnemy);
    void SetPanelVisible(bool visible);
    void SetHighlighted(bool enabled);
    /// Gives the object back to the pool: off the binding's registrations, under the pool, death effect off, off.
    void Unspawn();
    void SpawnEffect(bool flag);
    void EnableSpawnEffect();
    void DisableSpawnEffect();
    /// The landing bump.
    void Punch();

    // For the clips' events.
    void DisableAnimationsOnFinish();
    void MakeGray();
    /// Shows or hides every bound unit of the same side and card.
    void DisableMinions(const Database::MinionData& myMinionData, bool isVisible);
    static bool IsSpawnedBySomebody(const Database::MinionData& myMinionData) { return myMinionData.card_index == 0; }
    /// The per-rank fall delay of a card's unit, 0 for one that no card placed.
    float CalculateDelay(float appearDuration) const;

    static std::vector<Engine::Ref<MinionInitBehaviour>>& MinionsList();
    bool IsEnemy() const { return isEnemy; }
    int32_t CardIndex() const { return cardIndex; }
    MinionMaterialsBehaviour* MinionMatsBeh();
    /// The small frost aura that a frost unit's field shows on the units near it (`FrostAuraScript::kSmallAura`
    /// below the object), looked for once; null for a unit without one.
    Engine::Object* SmallFrostAura();
    InitBehaviour* customInit() const { return CustomInitBehaviour.Get(); }

    bool atBattle = false;
    bool isHero = false;
    bool shouldBumpAtStart = true;
    int32_t level = 0;
    Engine::Ref<Engine::Object> geometry;
    Engine::Ref<Engine::Object> main;
    Engine::Ref<MinionSoundManager> soundManager;
    Engine::Ref<Engine::Object> shadow;
    Engine::Ref<Engine::Object> spawnDust;
    Engine::Ref<InitBehaviour> CustomInitBehaviour;
    float timeOfFalling = 0.35f;
    Engine::Ease EaseOfFalling = Engine::Ease::InQuad;
    float squadMinionFallingDelay = 0.1f;
    Engine::Event<> atBattleEvent;
    Engine::Event<> outBattleEvent;
    Engine::Ref<PanelVisibility> minionPanel;
    std::vector<Engine::Ref<Engine::Object>> particles;
    int32_t numberInSquad = 0;
    uint16_t cardIndex = 0;
    Vec3 timerPosition{0};
    bool isEnemy = false;
    /// Keeps the unit hidden after its fall; the squad placement sets it.
    bool isHiddenAfterSpawn = false;
    Database::BinaryEntity Binary;
    bool isForceDisposing = false;
    float TimeToForceDispose = 0;
    bool finished = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine Fall(float delay, Database::MinionData minionData, bool spawnBySomebody);
    void SetMinionScale(bool enemy);
    void Landed(const Database::MinionData& minionData);

    Engine::Ref<MinionMaterialsBehaviour> materials_;
    Engine::Ref<Engine::Object> smallFrostAura_;
    bool smallFrostAuraFound_ = false;
    Engine::Tween elongation_, makingWider_, backToNormal_, bump_;
};

/// Team colours of a unit's accessories: colours[0] for the own side, colours[1] for the enemy.
class TeamColorBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TeamColorBehaviour>& s) { s.Field("colors", &TeamColorBehaviour::colors); }

    /// False, changing nothing, for a team without a colour.
    bool SetTeam(uint8_t teamID);
    void RefreshMaterials();
    void RefreshMaterials(Engine::Object& customGeometry, bool isEnemy);
    uint8_t TeamID() const { return teamID_; }

    std::vector<Engine::Color> colors;
    Engine::Ref<Engine::Object> geometryContainer;

protected:
    void Start() override;

private:
    void Collect();
    uint8_t teamID_ = 0;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers_;
};

/// A building whose top turns: the transforms turn `RotatedObject` instead of the whole unit.
class ComplexUnit : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ComplexUnit>& s) { s.Field("RotatedObject", &ComplexUnit::RotatedObject); }
    Engine::Ref<Engine::Transform> RotatedObject;
};

}  // namespace Tarvex::Client
