#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/battle/battle_records.h"
#include "data/battle/minion_records.h"
#include "data/database/design_data.h"
#include "devserver/game/battle_setup.h"
#include "devserver/game/hero_skill_casting.h"
#include "devserver/game/replication_indexes.h"
#include "devserver/game/unit_skill_states.h"
#include "engine/core/random.h"

namespace Tarvex::Server {

/// A small seeded battle between two sides, stepped in fixed 50 ms steps.
///
/// Phases: waiting until Begin; preparation, in which every hand card's squad stands on the field (unplaced ones
/// around x = ∓30) and the human moves or withdraws them; play, with additional time and then the fast kill of the
/// heroes when no hero has fallen; and the end: the winners celebrate, then Result and Dispose, then Finished.
/// Positions are field coordinates with the left side at negative x; the human's commands come in left-half
/// coordinates and are mirrored when the human plays the right half.
///
/// The computer opens with two squads for no more than the play's start mana, or, with the skill of an opponent above
/// the first arena, with its whole placing budget (`BattleSeat`). On the tutorial field and the first arena it holds
/// back against a player who placed squads: it adds squads only while its field is worth well below the player's, and
/// once the player's squads are all gone it holds its own half while the heroes are worn down.
class BattleSimulation {
public:
    static constexpr int64_t kStep = 50;
    static constexpr int32_t kReadyTimer = 5000;
    /// When the preparation timer reaches this, squads that were withdrawn or never placed leave the field.
    static constexpr int32_t kUnusedCutoff = 2000;
    static constexpr int32_t kMinimumPlayTimer = 3000;
    static constexpr int64_t kDeathRepeat = 500;
    static constexpr int64_t kExpireRepeat = 500;
    static constexpr int64_t kHeroZeroHealth = 200;
    static constexpr int64_t kUnitRest = 2000;
    static constexpr int64_t kEffectRest = 4000;
    static constexpr int64_t kCelebrating = 1500;
    static constexpr int64_t kResultPhase = 1200;
    static constexpr int64_t kDisposePhase = 1200;
    static constexpr float kUnplacedX = -30.f;
    /// A move that left the client as the preparation ended still counts this long into the play.
    static constexpr int64_t kLateMoveGrace = 1000;
    static constexpr float kHeroX = 12.f;
    static constexpr float kBridgeZ = 5.5f;

    BattleSimulation(const Database::DesignData& design, BattleSetup setup);

    /// Starts the preparation: both heroes and every hand card's squad appear.
    void Begin();
    void Step();

    /// The human's squad of hand slot `slot` moves by `delta` (left-half coordinates) from the position last sent
    /// for it, which a withdrawal keeps: a withdrawn squad comes back, one that left at the cut-off appears again.
    /// Taken in the preparation and for kLateMoveGrace into the play.
    void MoveSquad(uint8_t slot, Vec2 delta);
    /// Whether the human's squad of hand slot `slot` stands placed on the field (in the preparation).
    bool SquadPlaced(uint8_t slot) const;
    /// The human's squad of hand slot `slot` is withdrawn: it stands unplaced and leaves at the cut-off.
    void WithdrawSquad(uint8_t slot);
    /// The human plays hand slot `slot` at `at` (left-half coordinates, kept inside the own half) during play. False,
    /// and nothing placed, outside play, for an empty slot or without the card's mana.
    bool PlayCard(uint8_t slot, Vec2 at);
    /// The human is ready: the preparation timer drops to kReadyTimer.
    void ReadyToBattle();
    /// A pause holds the play (its timer, units and cards) until the resume; the preparation has no pause, so a
    /// pause asked for there is not taken, nor kept for the play.
    void Pause() {
        if (phase_ == Phase::Playing) paused_ = true;
    }
    void Resume() { paused_ = false; }
    /// A tutorial battle whose script lets the player aim a hero skill: it is told as a sandbox, which the client
    /// takes as leave to aim, while the battle plays as the tutorial battle it is.
    void SetTutorialAiming(bool aiming) { tutorialAiming_ = aiming; }
    /// In a tutorial battle, the human's hero casts its own skill `slot` (0 or 1) at `at` (left-half coordinates), in
    /// the preparation or the play. False in any other battle, for another slot or without the hero or the skill.
    bool CastTutorialSkill(uint8_t slot, Vec2 at);
    /// While held, the preparation timer stops above kReadyTimer once it has run kHoldAfter: a tutorial message
    /// that waits for its tap keeps the preparation going.
    void HoldPreparation(bool hold) { held_ = hold; }
    static constexpr int32_t kHeldTimer = kReadyTimer + 500;
    static constexpr int32_t kHoldAfter = 2500;
    /// Ends the play at once with this winner: the other hero falls.
    void Decide(bool humanWins);

    // What a tutorial script changes in its battle.
    /// Off, the computer plays no card in play; on at first.
    void SetComputerPlays(bool plays) { computerPlays_ = plays; }
    bool ComputerPlays() const { return computerPlays_; }
    /// The human's mana, within the battle's maximum.
    void SetHumanMana(float mana);
    float HumanMana() const { return human_.mana; }
    /// The computer's squad of card `card` stands at `at` (left-half coordinates of the computer's own side): in the
    /// preparation where its placed squad moves, in play as a card it plays without paying. False for a card that its
    /// hand lacks, or outside the preparation and the play.
    bool SpawnComputerSquad(uint16_t card, Vec2 at);

    /// A squad of the sandbox, as the client's editor sends it (19): `count` units of entity `db` with these values.
    struct SandboxSquad {
        uint16_t db = 0;
        float health = 0;
        uint16_t damage = 0;
        uint16_t duration = 0;
        float aggro = 0;
        uint16_t hit = 0;
        uint16_t bulletSpeed = 0;
        float speed = 0;
        float collider = 0;
        uint16_t count = 0;
        uint8_t level = 1;
    };
    /// In a sandbox battle, the human's squad appears on its own half, in play or in the preparation. False, and
    /// nothing placed, outside a sandbox battle, for an unknown entity or no count.
    bool SpawnSandboxSquad(const SandboxSquad& squad);
    /// In a sandbox battle in play, the human's hero casts the skill at position `row` of the sandbox's skill row at
    /// `at` (left-half coordinates): the skill's effects appear there, with the hero as their source. False outside a
    /// sandbox battle in play or for a row position past its end.
    bool CastSandboxSkill(uint8_t row, Vec2 at);
    /// The sandbox is left: the battle ends at once with the human as the winner, through its result.
    void ExitSandbox();
    /// The sandbox's debug kill: in a sandbox battle in play the enemy hero (or the human's own) falls at once. False,
    /// and nobody harmed, in any other battle, where it would hand a player the win.
    bool KillSandboxHero(bool enemy);

    bool Begun() const { return phase_ != Phase::Waiting; }
    bool InPlay() const { return phase_ == Phase::Playing; }
    bool Finished() const { return phase_ == Phase::Finished; }
    const BattleSetup& setup() const { return setup_; }
    Database::BattlePlayerSide HumanSide() const;

    /// The battle record, with the human in slot 0 and the computer in slot 1.
    Database::BattleInstance Instance() const;
    Database::BattlePlayer Player(bool human) const;
    /// Every unit and effect on the field, in index order.
    std::vector<Database::MinionSnapshot> Units() const;
    std::vector<Database::EffectSnapshot> Effects() const;
    /// The winner's side (0 before the end) and each side's stars.
    Database::BattleInstanceResult Result() const;
    /// Milliseconds since the battle was created.
    int64_t time() const { return time_; }

private:
    friend class HeroSkillCasting;
    friend class UnitSkillStates;

    enum class Phase { Waiting, Prepare, Playing, Ending, Result, Dispose, Finished };

    struct Unit {
        uint8_t index = 0;
        uint16_t db = 0;
        Database::BattlePlayerSide side{};
        Database::MinionLayerType layer{};
        uint8_t level = 1;
        uint16_t cardIndex = 0;
        int slot = -1;  ///< hand slot of the squad; -1 for a hero
        bool hero = false;
        float health = 0;
        float maxHealth = 0;
        Database::MinionOffence offence;
        float speed = 0;
        float collider = 0.5f;
        float mass = 1;
        uint16_t appearTime = 0;
        uint16_t chillTime = 0;
        Vec2 position{0};
        float yaw = 0;
        Database::MinionState state = Database::MinionState::Idle;
        int32_t charge = 0;
        uint8_t target = 0;
        /// The battle time at which a health of 0 turns into Death, and at which Death ends.
        std::optional<int64_t> zeroSince;
        std::optional<int64_t> deathUntil;
        /// Until then the unit does nothing but `heldState`: a hero's skill clip, a stun.
        int64_t heldUntil = 0;
        Database::MinionState heldState = Database::MinionState::Idle;
        /// Until then the unit shows `shownState` while it goes on acting: a charge, a reflection.
        int64_t shownUntil = 0;
        Database::MinionState shownState = Database::MinionState::Idle;
    };
    struct Effect {
        uint8_t index = 0;
        uint16_t db = 0;
        Database::EffectState state = Database::EffectState::Create;
        int64_t stateUntil = 0;
        int64_t delay = 0;
        int64_t active = 0;
        uint8_t level = 1;
        uint8_t target = 0;
        uint8_t source = 0;
        Database::BattlePlayerSide side{};
        Vec2 position{0};
    };
    struct Side {
        BattleSeat seat;
        Database::BattlePlayerSide side{};
        float mana = 0;
        int64_t manaDue = 0;
        /// The origin of each hand slot's squad, in left-half coordinates; nothing while unplaced.
        std::array<std::optional<Vec2>, 8> origins{};
        /// The position last sent for each slot, from which the next move counts; unplaced squads start at
        /// (kUnplacedX, 0).
        std::array<Vec2, 8> lastSent{};
        /// Where each slot's units stand now, in left-half coordinates.
        std::array<Vec2, 8> standing{};
        /// The hand slot that the computer saves its mana for in play.
        int nextCard = -1;
    };

    Side& SideOf(bool human) { return human ? human_ : computer_; }
    const Side& SideOf(bool human) const { return human ? human_ : computer_; }
    bool IsHuman(Database::BattlePlayerSide side) const { return side == human_.side; }
    float Mirror(Database::BattlePlayerSide side) const;

    void SpawnHero(Side& side);
    /// Places the squad of a hand slot at `origin` (left-half coordinates), or unplaced when there is none.
    void SpawnSquad(Side& side, uint8_t slot, std::optional<Vec2> origin);
    bool Play(Side& side, uint8_t slot, Vec2 at);
    void PlayComputerCard();
    std::optional<Unit> MakeUnit(uint16_t db, uint8_t level, Database::BattlePlayerSide side);
    void PlaceComputerHand();
    /// The lane (0 upper, 1 lower) on which the human's placed squads cost less.
    int WeakerHumanLane() const;
    /// Whether the computer holds back, as a new player's first opponents do: on the tutorial field or the first
    /// arena, against a human who placed squads.
    bool Restrained() const;
    /// What the squads placed for a side's hand cost.
    int PlacedCost(const Side& side) const;
    /// What a side's squads on the field are worth: each unit's share of its card's cost, scaled by its health.
    float FieldWorth(const Side& side) const;
    void ShiftSquad(const Side& side, uint8_t slot, Vec2 worldDelta);
    /// Moves a slot's units so that they stand around `to` (left-half coordinates).
    void StandSquad(Side& side, uint8_t slot, Vec2 to);
    bool HasUnits(const Side& side, uint8_t slot) const;
    bool TakesMoves() const;
    void RemoveUnusedSquads();
    void StartPlay();

    void StepPlay();
    void StepUnit(Unit& unit);
    Unit* FindTarget(const Unit& unit);
    Unit* UnitAt(uint8_t index);
    bool Guards(const Unit& unit) const;
    void Strike(Unit& attacker, Unit& target);
    void Walk(Unit& unit, const Unit* target);
    void Turn(Unit& unit, Vec2 towards);
    void Separate();
    void CaptureBridges();
    void RestoreMana();
    void FastKillHeroes();
    void StepDeaths();
    void StepEffects();
    void SpawnEffect(uint16_t db, const Unit& source, const Unit& target);
    /// An effect of `source`'s at `position`; one without a duration of its own stays active `activeOtherwise` ms.
    /// Gives its index, 0 when none is free or the design lacks it.
    uint8_t SpawnEffectAt(uint16_t db, const Unit& source, uint8_t target, Vec2 position, int64_t activeOtherwise);
    void CheckHeroes();
    void BeginEnding(Database::BattlePlayerSide winner);
    void StepEnding();
    uint8_t StarsTaken(Database::BattlePlayerSide from) const;
    const Unit* HeroOf(Database::BattlePlayerSide side) const;

    const Database::DesignData& design_;
    BattleSetup setup_;
    Database::BaseBattleSettings settings_;
    Engine::Random random_;
    ReplicationIndexes unitIndexes_;
    ReplicationIndexes effectIndexes_;
    std::vector<Unit> units_;
    std::vector<Effect> effects_;
    Side human_;
    Side computer_;
    Phase phase_ = Phase::Waiting;
    int64_t time_ = 0;
    int32_t timer_ = 0;
    int64_t phaseUntil_ = 0;
    bool unusedRemoved_ = false;
    bool additionalTime_ = false;
    bool fastKill_ = false;
    bool paused_ = false;
    bool tutorialAiming_ = false;
    bool held_ = false;
    bool computerPlays_ = true;
    int32_t preparationStart_ = 0;
    /// Whether the computer's squads hold their own half: the human placed squads and none is left on the field.
    bool guarding_ = false;
    /// The battle is on the tutorial field or the first arena of the ladder.
    bool firstArena_ = false;
    Database::BattleInstanceBridges bridges_;
    Database::BattlePlayerSide winner_ = Database::BattlePlayerSide::None;
    int32_t playedTime_ = 0;
    int64_t playStartedAt_ = 0;
    /// The effect that a ranged hit leaves; 0 when the design has none.
    uint16_t hitEffect_ = 0;
    /// The heroes' skills, which the server casts itself.
    HeroSkillCasting skills_;
    /// The special units' own skills.
    UnitSkillStates unitSkills_;
};

}  // namespace Tarvex::Server
