/*
 * Runs one battle between a human and the computer in fixed steps of kStep milliseconds. Begin
 * spawns heroes and squads, and Step then drives the phases from preparation through play to the
 * ending. In play, units choose targets, walk, strike and are pushed apart before deaths and the
 * outcome are settled. Instance, Units, Effects and Result turn the state into the records the
 * client sees. Squad places and card targets are kept in left-half coordinates for both sides, and
 * Mirror flips x when they become unit positions.
 */
#include "devserver/game/battle_simulation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "data/battle/squad_formation.h"
#include "data/battle/unit_stats.h"
#include "engine/core/math.h"

namespace Tarvex::Server {
namespace {

using Database::BattlePlayerSide;
using Database::EffectState;
using Database::MinionLayerType;
using Database::MinionState;

constexpr float kStepSeconds = static_cast<float>(BattleSimulation::kStep) / 1000.f;
/// Half the width of the river between the halves; only the bridges cross it on foot.
constexpr float kRiverHalf = 1.5f;
/// How near a bridge a unit must stand to hold it.
constexpr float kBridgeReach = 2.f;
constexpr float kTurnRate = 540.f;  // degrees a second
/// The fast kill takes this share of the stronger hero's full health a step from each hero.
constexpr float kFastKillShare = 0.01f;
// Used, in milliseconds, for a unit whose attack has no positive duration, so its charge still
// wraps round.
constexpr int32_t kDefaultAttackCycle = 1000;
/// The computer adds squads in play only while its field, with the new squad, is worth no more than this share of
/// the human's.
constexpr float kComputerWorthShare = 0.6f;

// `flags` can hold several layers: an attacker's target mask is tested against the single layer of
// its enemy.
bool Has(uint8_t flags, MinionLayerType layer) { return (flags & static_cast<uint8_t>(layer)) != 0; }

// A unit without this component gets a default-constructed record instead of an error, so callers
// never have to test for absence.
template <class Record>
Record Component(const Database::DesignData& design, uint16_t db) {
    return design.components.Store<Record>().Find(db).value_or(Record{});
}

// The lowest float marks a slot without a place. Comparing with -1e30 catches it without an exact
// match, and NaN or infinity counts as unset as well.
bool IsUnset(Database::BattleMinionStartPosition position) {
    return !std::isfinite(position.x) || position.x <= -1e30f;
}

}  // namespace

BattleSimulation::BattleSimulation(const Database::DesignData& design, BattleSetup setup)
    : design_(design),
      setup_(std::move(setup)),
      settings_(design.components.First<Database::BaseBattleSettings>()),
      random_(setup_.seed),
      skills_(design),
      unitSkills_(design) {
    // The parameter was moved into setup_, so everything from here on has to read the member.
    human_.seat = setup_.human;
    computer_.seat = setup_.opponent;
    human_.side = setup_.humanOnRight ? BattlePlayerSide::Right : BattlePlayerSide::Left;
    computer_.side = setup_.humanOnRight ? BattlePlayerSide::Left : BattlePlayerSide::Right;
    const auto arenas = design_.components.First<Database::ArenaSettings>();
    // The tutorial arena and the first one in the queue both count. The length test comes first
    // because an empty queue has no item 0.
    firstArena_ = setup_.battlefield == arenas.tutorial ||
                  (arenas.queue.Length() > 0 && setup_.battlefield == arenas.queue.Item(0));
    // Picks the effect shown when a ranged hit lands. If the data has no Instant effect with a
    // prefab, hitEffect_ is not set here, and Strike shows nothing while it is 0.
    for (const Database::BinaryEffect& effect : design_.effects.List()) {
        if (!effect.prefab.empty() && effect.type == Database::BinaryEffectType::Instant) {
            hitEffect_ = effect.index;
            break;
        }
    }
}

BattlePlayerSide BattleSimulation::HumanSide() const { return human_.side; }

// Multiplying x by this converts between left-half and world coordinates in both directions: an
// origin at x = -4 stands at 4 for the right side, and 4 turns back into -4.
float BattleSimulation::Mirror(BattlePlayerSide side) const { return side == BattlePlayerSide::Right ? -1.f : 1.f; }

// ---- Preparation

void BattleSimulation::Begin() {
    // Only the first call has an effect. A second one would spawn every squad again.
    if (phase_ != Phase::Waiting) return;
    phase_ = Phase::Prepare;
    // The sandbox spends no time on placing: its squads come from the editor.
    timer_ = setup_.sandbox ? kReadyTimer : std::max<int32_t>(settings_.preprare, kReadyTimer);
    // Step compares the timer with this to tell how much of the preparation has passed.
    preparationStart_ = timer_;
    for (Side* side : {&human_, &computer_}) {
        side->mana = settings_.mana.start;
        SpawnHero(*side);
        for (uint8_t slot = 0; slot < std::min<uint8_t>(side->seat.deck.real_length, 8); ++slot) {
            const auto start = side->seat.positions.Get(slot);
            // Only the human's places are taken from the seat. The computer's squads are spawned
            // waiting, then moved by PlaceComputerHand.
            if (side == &human_ && !IsUnset(start)) side->origins[slot] = Vec2(start.x, start.y);
            // Three places start out equal: `origins` is the chosen place, if there is one,
            // `standing` is where the units really are, and `lastSent` is what the client's next
            // move is counted from.
            side->lastSent[slot] = side->standing[slot] = side->origins[slot].value_or(Vec2(kUnplacedX, 0.f));
            SpawnSquad(*side, slot, side->origins[slot]);
        }
    }
    // Has to follow the loop, since it moves squads that are already spawned and weighs the places
    // the human has chosen.
    PlaceComputerHand();
}

// Builds a unit but does not add it to units_: the caller does that. It gives nothing if the
// record is missing or no index is free. The index is taken only once the record is found, so an
// unknown unit does not use one up.
std::optional<BattleSimulation::Unit> BattleSimulation::MakeUnit(uint16_t db, uint8_t level, BattlePlayerSide side) {
    const Database::BinaryEntity* entity = design_.entities.Find(db);
    if (!entity) return std::nullopt;
    const uint8_t index = unitIndexes_.Take(time_);
    if (index == 0) return std::nullopt;
    Unit unit;
    unit.index = index;
    unit.db = db;
    unit.side = side;
    unit.layer = entity->type;
    // Health and damage depend on the level, so a level of 0 is raised to 1.
    unit.level = std::max<uint8_t>(level, 1);
    unit.collider = entity->collider > 0 ? entity->collider : 0.5f;
    unit.mass = std::max<float>(entity->mass, 1.f);
    unit.appearTime = entity->appearTime;
    unit.chillTime = entity->chillTime;
    unit.offence = Component<Database::MinionOffence>(design_, db);
    unit.speed = Component<Database::MinionMovement>(design_, db).speed;
    unit.maxHealth =
        Database::_health(Component<Database::MinionDefence>(design_, db), settings_.minions.health, unit.level);
    unit.health = unit.maxHealth;
    // Each side starts out facing the enemy. By the angles used in Turn, 90 points along positive
    // x and -90 along negative x.
    unit.yaw = side == BattlePlayerSide::Right ? -90.f : 90.f;
    return unit;
}

void BattleSimulation::SpawnHero(Side& side) {
    const Database::BinaryHero* hero = design_.heroes.Find(side.seat.hero.index);
    // A side left without its hero loses at the first step of play, because CheckHeroes counts a
    // missing hero as fallen.
    if (!hero) return;
    auto unit = MakeUnit(hero->minion, side.seat.hero.level, side.side);
    if (!unit) return;
    unit->hero = true;
    unit->position = Vec2(-Mirror(side.side) * kHeroX, 0.f);
    units_.push_back(*unit);
}

// Adds units without looking for earlier ones of the same slot, so playing a card twice leaves two
// squads on the field. Callers that mean to move a squad use StandSquad instead.
void BattleSimulation::SpawnSquad(Side& side, uint8_t slot, std::optional<Vec2> placed) {
    const Database::BinaryBattleCard card = side.seat.deck.Get(slot);
    const Database::BinaryCard* record = design_.cards.Find(card.index);
    if (!record) return;
    // An unplaced squad waits in formation right on (kUnplacedX, 0): the client keeps each unit's offset from
    // there, and a squad dragged out of the hand must stand under the finger.
    const Vec2 origin = placed.value_or(Vec2(kUnplacedX, 0.f));
    // The formation functions are given 8-bit numbers, so larger squads are cut at 255.
    const auto count = static_cast<uint8_t>(std::min<size_t>(record->entities.size(), 255));
    for (uint8_t number = 0; number < count; ++number) {
        auto unit = MakeUnit(record->entities[number], card.level, side.side);
        // A unit that cannot be made leaves a gap. The others keep their places, as offsets are
        // worked out from the full count.
        if (!unit) continue;
        const Vec2 offset =
            record->squadPositionType == Database::SquadPositionType::Poligon
                ? Database::SquadPosUtils::GetPoligonSquadUnitPosition(count, number, false, unit->collider)
                : Database::SquadPosUtils::GetSquareSquadUnitPosition(count, number, unit->collider);
        const Vec2 left = origin + offset;
        // Mirroring comes after the offset is added, so the right side's formation is a mirror
        // image and not just a shifted copy.
        unit->position = Vec2(left.x * Mirror(side.side), left.y);
        unit->cardIndex = card.index;
        unit->slot = slot;
        units_.push_back(*unit);
    }
}

/// At skill 0 the computer opens with no more than the start mana of the play, which it then lacks in the play; with
/// skill it places its whole placing budget besides. In a seeded order, with room kept for a second squad after the
/// first, fighters near the river and shooters and buildings behind them, the squads in turns on the two lanes; with
/// skill the first squad takes the lane where the human's placed squads are worth less, and shooters may follow the
/// fighter before them onto its lane.
void BattleSimulation::PlaceComputerHand() {
    const auto baseSettings = design_.components.First<Database::BaseGameSettings>();
    const int ceiling = computer_.seat.placingMana != 0 ? computer_.seat.placingMana : baseSettings.start_mana;
    const bool ownBudget = computer_.seat.skill > 0;
    // With a ceiling of 10 and a start mana of 5, skill 0 places for at most 5 and pays for it
    // from the play's mana. Any skill above 0 places for 10 and keeps its mana.
    int budget = ownBudget ? ceiling : std::min(ceiling, static_cast<int>(settings_.mana.start));
    std::vector<uint8_t> slots;
    for (uint8_t slot = 0; slot < std::min<uint8_t>(computer_.seat.deck.real_length, 8); ++slot) slots.push_back(slot);
    // A Fisher-Yates shuffle on the battle's own generator, so the order follows from the seed.
    for (size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[random_.Next() % i]);
    const auto cost = [&](uint8_t slot) {
        const Database::BinaryCard* card = design_.cards.Find(computer_.seat.deck.Get(slot).index);
        // A missing or empty card costs more than any budget, so the loop below passes over it
        // without a test of its own.
        return card && !card->entities.empty() ? static_cast<int>(card->manaCost) : std::numeric_limits<int>::max();
    };
    // Lets the first squad leave room for another. With a budget of 5 and a cheapest card of 2, a
    // first card of 4 is skipped because only 1 would remain, while one of 3 is taken. The
    // doubling below cannot overflow: it is reached only by an affordable card, so the cheapest
    // cost is a real one by then.
    int cheapest = std::numeric_limits<int>::max();
    for (const uint8_t slot : slots) cheapest = std::min(cheapest, cost(slot));
    int lane = ownBudget ? WeakerHumanLane() : 0;
    int placed = 0;
    bool lastMelee = false;
    for (const uint8_t slot : slots) {
        const int price = cost(slot);
        if (price > budget) continue;
        // The first squad leaves room for a second one where the budget allows two.
        if (placed == 0 && budget >= 2 * cheapest && budget - price < cheapest) continue;
        budget -= price;
        if (!ownBudget) computer_.mana -= static_cast<float>(price);
        const Database::BinaryCard* card = design_.cards.Find(computer_.seat.deck.Get(slot).index);
        const auto offence = Component<Database::MinionOffence>(design_, card->entities.front());
        const bool melee = offence.type == Database::AttackType::Mellee;
        // A shooter that follows a fighter stands behind it on the same lane.
        if (placed > 0 && !(computer_.seat.shootersBehindFighters && !melee && lastMelee)) ++lane;
        // Even lanes lie at z = 3 and odd ones at -3, shifted by up to 0.5. Starting from lane 0,
        // fighter, shooter, fighter take lanes 0, 1, 2. With shooters behind fighters they take 0,
        // 0, 1.
        const float z = (lane % 2 == 0 ? 3.f : -3.f) + random_.Range(-0.5f, 0.5f);
        ++placed;
        lastMelee = melee;
        const Vec2 origin(melee ? -4.f : -8.f, z);
        // The squad stands unplaced around (kUnplacedX, 0) until now; the shift keeps its formation.
        computer_.origins[slot] = origin;
        // The origin set above is also what keeps this squad when RemoveUnusedSquads clears the
        // slots without one.
        StandSquad(computer_, slot, origin);
    }
    computer_.mana = std::max(computer_.mana, 0.f);
}

// Adds up the card costs of the human's placed squads on each lane. Squads worth 3 above and 5
// below give lane 0. A tie, including a human who has placed nothing, gives lane 0 too.
int BattleSimulation::WeakerHumanLane() const {
    float upper = 0, lower = 0;
    for (uint8_t slot = 0; slot < std::min<uint8_t>(human_.seat.deck.real_length, 8); ++slot) {
        const Database::BinaryCard* card = design_.cards.Find(human_.seat.deck.Get(slot).index);
        if (!card || !human_.origins[slot]) continue;
        (human_.origins[slot]->y >= 0 ? upper : lower) += static_cast<float>(card->manaCost);
    }
    // Lane 0 is the upper one (z > 0).
    return upper <= lower ? 0 : 1;
}

// PlacedCost looks at origins, which Play does not set, so cards that the human plays from the
// hand during the battle do not count here.
bool BattleSimulation::Restrained() const { return firstArena_ && PlacedCost(human_) > 0; }

int BattleSimulation::PlacedCost(const Side& side) const {
    int cost = 0;
    for (uint8_t slot = 0; slot < std::min<uint8_t>(side.seat.deck.real_length, 8); ++slot) {
        const Database::BinaryCard* card = design_.cards.Find(side.seat.deck.Get(slot).index);
        if (card && side.origins[slot]) cost += card->manaCost;
    }
    return cost;
}

void BattleSimulation::ShiftSquad(const Side& side, uint8_t slot, Vec2 worldDelta) {
    for (Unit& unit : units_) {
        if (unit.side == side.side && !unit.hero && unit.slot == slot) unit.position += worldDelta;
    }
}

// Moves the units by the difference from where the squad stands, which keeps its formation. From
// (-8, 3) to (-4, 1) the shift is (4, -2), and for the right side (-4, -2) in the world.
// `standing` must be updated with it, or the next shift would start from the wrong place.
void BattleSimulation::StandSquad(Side& side, uint8_t slot, Vec2 to) {
    const Vec2 delta = to - side.standing[slot];
    ShiftSquad(side, slot, Vec2(delta.x * Mirror(side.side), delta.y));
    side.standing[slot] = to;
}

// Units that are dying still count until StepDeaths removes them.
bool BattleSimulation::HasUnits(const Side& side, uint8_t slot) const {
    return std::ranges::any_of(
        units_, [&](const Unit& unit) { return unit.side == side.side && !unit.hero && unit.slot == slot; });
}

bool BattleSimulation::TakesMoves() const {
    // Moves are still taken for kLateMoveGrace after the play starts, although the phase has
    // already changed.
    return phase_ == Phase::Prepare || (phase_ == Phase::Playing && time_ - playStartedAt_ <= kLateMoveGrace);
}

// The client sends differences, not places, so they add up on `lastSent`. A non-finite one is
// refused, since it would spoil every later sum.
void BattleSimulation::MoveSquad(uint8_t slot, Vec2 delta) {
    if (!TakesMoves() || slot >= std::min<uint8_t>(human_.seat.deck.real_length, 8) || !std::isfinite(delta.x) ||
        !std::isfinite(delta.y))
        return;
    const Vec2 to = human_.lastSent[slot] + delta;
    human_.lastSent[slot] = to;
    human_.origins[slot] = to;
    // The waiting squad may have been removed already when the move arrives. A fresh one is then
    // spawned right at the place, so `standing` is set without a shift.
    if (!HasUnits(human_, slot)) {
        SpawnSquad(human_, slot, to);
        human_.standing[slot] = to;
        return;
    }
    StandSquad(human_, slot, to);
}

bool BattleSimulation::SquadPlaced(uint8_t slot) const { return slot < 8 && human_.origins[slot].has_value(); }

void BattleSimulation::WithdrawSquad(uint8_t slot) {
    // Once the unused squads are removed a placed one can no longer go back: it would wait off the
    // field with nothing left to clear it away.
    if (phase_ != Phase::Prepare || unusedRemoved_ || slot >= 8 || !human_.origins[slot]) return;
    human_.origins[slot].reset();
    // `lastSent` is left alone, so the next move still adds to the last place the client reported.
    StandSquad(human_, slot, Vec2(kUnplacedX, 0.f));
}

bool BattleSimulation::PlayCard(uint8_t slot, Vec2 at) { return Play(human_, slot, at); }

// Places a card for either side, with `at` in left-half coordinates. Every refusal comes before
// the mana is taken, so a false result changes nothing.
bool BattleSimulation::Play(Side& side, uint8_t slot, Vec2 at) {
    if (phase_ != Phase::Playing || paused_ || slot >= std::min<uint8_t>(side.seat.deck.real_length, 8)) return false;
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    const Database::BinaryCard* card = design_.cards.Find(side.seat.deck.Get(slot).index);
    if (!card || card->entities.empty() || side.mana < card->manaCost) return false;
    side.mana -= card->manaCost;
    // The field helper works in three dimensions: the second coordinate of a place travels as z,
    // with a height of 0.
    const Vec3 trimmed = Database::BattleMinionStartPositions::TrimPositionByField(Vec3(at.x, 0.f, at.y));
    SpawnSquad(side, slot, Vec2(trimmed.x, trimmed.z));
    return true;
}

/// In play the computer saves for one card of its hand at a time and places it behind its own front, on either lane.
/// On the first arenas it answers a human who placed squads rather than outpacing them: a card comes only while the
/// squads it has on the field, with the card added, are worth no more than kComputerWorthShare of the human's, or when
/// it has none left.
void BattleSimulation::PlayComputerCard() {
    Side& side = computer_;
    const int cards = std::min<int>(side.seat.deck.real_length, 8);
    if (cards == 0) return;
    if (side.seat.thinksPerSecond > 0) {
        const int64_t every = std::max<int64_t>(kStep, 1000 / side.seat.thinksPerSecond);
        // Lets one step through for each interval: with 2 decisions a second, that is the first
        // step at or past each multiple of 500 ms since the play began.
        if ((time_ - playStartedAt_) % every >= kStep) return;
    }
    // The choice is kept until the card is played, so mana builds up for a dear card instead of
    // going to cheaper ones. A value of -1 asks for a new draw.
    if (side.nextCard < 0) side.nextCard = random_.Range(0, cards);
    const auto slot = static_cast<uint8_t>(side.nextCard);
    const Database::BinaryCard* card = design_.cards.Find(side.seat.deck.Get(slot).index);
    if (!card || card->entities.empty()) {
        side.nextCard = -1;
        return;
    }
    if (side.mana < card->manaCost) return;
    const float own = FieldWorth(side);
    // If the human's field is worth 10, the limit is 6. With 3 of its own the computer plays a
    // card costing 2 but holds back one costing 4. With nothing on the field it skips this test.
    if (Restrained() && own > 0 && own + static_cast<float>(card->manaCost) > kComputerWorthShare * FieldWorth(human_))
        return;
    const float z = random_.Chance(0.5f) ? kBridgeZ - 1.f : 1.f - kBridgeZ;
    if (Play(side, slot, Vec2(random_.Range(-9.f, -5.f), z + random_.Range(-1.f, 1.f)))) side.nextCard = -1;
}

// Each unit carries an equal part of its card's cost, scaled by the health it has left. Of a
// 4-mana pair with one dead and the other at half health, 4 / 2 * 0.5 = 1 remains. Heroes are not
// counted.
float BattleSimulation::FieldWorth(const Side& side) const {
    float worth = 0;
    for (const Unit& unit : units_) {
        if (unit.side != side.side || unit.hero || unit.slot < 0 || unit.health <= 0 || unit.maxHealth <= 0) continue;
        if (std::abs(unit.position.x) > kHeroX + 2.f) continue;  // unplaced
        const Database::BinaryCard* card = design_.cards.Find(unit.cardIndex);
        if (!card || card->entities.empty()) continue;
        worth += static_cast<float>(card->manaCost) / static_cast<float>(card->entities.size()) * unit.health /
                 unit.maxHealth;
    }
    return worth;
}

void BattleSimulation::ReadyToBattle() {
    // Taking the smaller value means the call can shorten the preparation but never lengthen it.
    if (phase_ == Phase::Prepare) timer_ = std::min(timer_, kReadyTimer);
}

void BattleSimulation::RemoveUnusedSquads() {
    unusedRemoved_ = true;
    // The index is released inside the test. std::erase_if applies the test once to each unit, so
    // no index is released twice. kUnitRest delays its reuse.
    std::erase_if(units_, [&](const Unit& unit) {
        if (unit.hero || unit.slot < 0) return false;
        const Side& side = IsHuman(unit.side) ? human_ : computer_;
        if (side.origins[static_cast<size_t>(unit.slot)]) return false;
        unitIndexes_.Release(unit.index, time_, kUnitRest);
        return true;
    });
}

void BattleSimulation::StartPlay() {
    phase_ = Phase::Playing;
    playStartedAt_ = time_;
    timer_ = setup_.shortPlay ? kMinimumPlayTimer : std::max<int32_t>(settings_.duration, kMinimumPlayTimer);
    // The first mana point comes one full interval after the start, whatever the length of the
    // preparation.
    for (Side* side : {&human_, &computer_}) side->manaDue = time_ + settings_.mana.restore;
}

// ---- Stepping

void BattleSimulation::Step() {
    // Time moves on in every phase, even while held or paused, when timer_ stands still. The index
    // rests are measured against it.
    time_ += kStep;
    switch (phase_) {
        case Phase::Waiting:
        case Phase::Finished: return;
        case Phase::Prepare:
            // A held preparation stops only when enough time has passed and the timer is low
            // enough. Until both are true it counts down as usual.
            if (held_ && preparationStart_ - timer_ >= kHoldAfter && timer_ <= kHeldTimer) return;
            timer_ -= static_cast<int32_t>(kStep);
            // Checked ahead of StartPlay, so if both limits are reached in one step the unplaced
            // squads are gone before the play begins.
            if (!unusedRemoved_ && timer_ <= kUnusedCutoff) RemoveUnusedSquads();
            if (timer_ <= 0) StartPlay();
            return;
        case Phase::Playing:
            if (paused_) return;
            StepPlay();
            return;
        case Phase::Ending:
        case Phase::Result:
        case Phase::Dispose: StepEnding(); return;
    }
}

void BattleSimulation::StepPlay() {
    playedTime_ += static_cast<int32_t>(kStep);
    if (setup_.sandbox) {
        // The sandbox has no clock: it lasts until a hero falls or the player leaves.
    } else if (fastKill_) {
        FastKillHeroes();
    } else {
        timer_ -= static_cast<int32_t>(kStep);
        // The clock runs out twice: the first time it is refilled with additional time, the second
        // time it stays at 0 and the fast kill takes over from the next step.
        if (timer_ <= 0) {
            if (!additionalTime_) {
                additionalTime_ = true;
                timer_ = std::max<int32_t>(settings_.additionalTime, kMinimumPlayTimer);
            } else {
                timer_ = 0;
                fastKill_ = true;
            }
        }
    }
    // Worked out anew each step, before units move, because StepUnit asks for it through Guards.
    guarding_ = !setup_.sandbox && Restrained() && FieldWorth(human_) <= 0;
    // With nothing of the human's left to answer, the heroes are worn down at once, as at the end of additional time:
    // the one that lost more falls first.
    if (guarding_ && !fastKill_) {
        timer_ = 0;
        fastKill_ = true;
    }
    skills_.Step(*this);
    unitSkills_.Step(*this);
    // Units act in list order on the live state: one that is killed by an earlier unit in this
    // step no longer strikes back.
    for (Unit& unit : units_) StepUnit(unit);
    // Runs after all units have moved, so that bridges are judged by the corrected positions.
    Separate();
    CaptureBridges();
    RestoreMana();
    if (!setup_.sandbox && computerPlays_) PlayComputerCard();
    // Follows everything above that can take health. A fallen hero is still in the list for
    // CheckHeroes, because its removal is delayed.
    StepDeaths();
    StepEffects();
    CheckHeroes();
}

// Index 0 means no unit. The pointer leads into units_, so adding or removing units may invalidate
// it: keep the index across steps, not the pointer.
BattleSimulation::Unit* BattleSimulation::UnitAt(uint8_t index) {
    if (index == 0) return nullptr;
    for (Unit& unit : units_) {
        if (unit.index == index) return &unit;
    }
    return nullptr;
}

/// The nearest enemy in sight that this unit can attack; heroes only when nothing else is in sight.
BattleSimulation::Unit* BattleSimulation::FindTarget(const Unit& unit) {
    Unit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Unit& other : units_) {
        if (other.side == unit.side || other.health <= 0 || other.deathUntil) continue;
        if (!Has(unit.offence.target, other.layer)) continue;
        // Distance is measured from edge to edge, so large units are seen and reached from further
        // away.
        const float distance = glm::distance(unit.position, other.position) - unit.collider - other.collider;
        // A hero also sees whatever lies within its attack radius, even when its aggro range is
        // shorter.
        if (distance > unit.offence.aggro && !(unit.hero && distance <= unit.offence.radius)) continue;
        // The penalty ranks a hero 2 away as 1002, behind a unit that is 6 away.
        const float ranked = distance + (other.hero ? 1000.f : 0.f);
        if (ranked < bestDistance) {
            bestDistance = ranked;
            best = &other;
        }
    }
    return best;
}

void BattleSimulation::StepUnit(Unit& unit) {
    if (unit.health <= 0 || unit.deathUntil) return;
    // While a unit is held it neither turns, strikes nor walks, and its charge stays where it was.
    if (time_ < unit.heldUntil) {
        unit.state = unit.heldState;
        return;
    }
    Unit* target = UnitAt(unit.target);
    // A living unit is kept as the target even if another comes nearer. A hero is looked up again
    // each step, so that a unit coming into sight draws the attack away from it.
    if (!target || target->health <= 0 || target->deathUntil || target->hero) target = FindTarget(unit);
    const float reach = target ? glm::distance(unit.position, target->position) - unit.collider - target->collider
                               : std::numeric_limits<float>::max();
    // A hero answers whatever strikes it, even from beyond its own reach: it never stands idle under fire.
    const bool answers = unit.hero && target && target->target == unit.index;
    if (target && (reach <= unit.offence.radius || answers)) {
        unit.target = target->index;
        Turn(unit, target->position - unit.position);
        const int32_t cycle = unit.offence.duration > 0 ? unit.offence.duration : kDefaultAttackCycle;
        const int32_t before = unit.charge;
        unit.charge += static_cast<int32_t>(kStep);
        // Strikes in the step that passes the hit moment: with a hit at 400, going from 390 to 410
        // strikes and the step after does not. A hit time of 0 never strikes.
        const auto crossed = [&](int32_t at) { return at > 0 && before < at && unit.charge >= at; };
        if (crossed(unit.offence.hit) || (unit.offence.isDoubleStrike && crossed(unit.offence.hitSecond)))
            Strike(unit, *target);
        // Subtracting the cycle keeps the remainder, so attack speed does not drift when the cycle
        // is no multiple of the step.
        if (unit.charge >= cycle) unit.charge -= cycle;
        const bool ranged = unit.offence.type == Database::AttackType::Range;
        unit.state = ranged && unit.charge >= unit.offence.hit ? MinionState::Charge : MinionState::Attack;
        return;
    }
    // Losing reach clears the target and the charge: the next step searches afresh, and a new
    // attack starts from the beginning.
    unit.target = 0;
    unit.charge = 0;
    if (unit.hero || unit.speed <= 0 || Guards(unit)) {
        unit.state = MinionState::Idle;
        return;
    }
    Walk(unit, target);
}

/// On the first arenas the computer answers the human's army, not its hero: once the squads that the human placed are
/// all gone, the computer's squads with nobody in sight hold their ground on their own half.
bool BattleSimulation::Guards(const Unit& unit) const {
    // The product is negative on a side's own half, so a right-side unit at x = 5 gives -5 and
    // holds. Units that are on the river or beyond it carry on.
    return guarding_ && !IsHuman(unit.side) && unit.position.x * Mirror(unit.side) < -kRiverHalf;
}

// Only lowers health. StepDeaths later turns a unit at 0 into a dying one, so the target stays in
// the list here.
void BattleSimulation::Strike(Unit& attacker, Unit& target) {
    const float damage = Database::_damage(attacker.offence, settings_.minions.damage, attacker.level, 100.f);
    target.health = std::max(0.f, target.health - damage);
    // A true result from the unit skills ends the strike here, without the common hit effect.
    if (unitSkills_.Strike(*this, attacker.index, target.index)) return;
    if (attacker.offence.type == Database::AttackType::Range && hitEffect_ != 0)
        SpawnEffect(hitEffect_, attacker, target);
}

/// A unit closes in on the enemy it has in sight; otherwise ground units cross the river by the nearer bridge, then
/// make for the enemy hero, and flyers go straight. Ground units reach an enemy across the river by a bridge too.
void BattleSimulation::Walk(Unit& unit, const Unit* target) {
    const float forward = Mirror(unit.side);
    Vec2 goal = target ? target->position : Vec2(forward * kHeroX, 0.f);
    // Progress seen from the unit's own side: negative on its own half, positive on the enemy's,
    // whichever side it plays.
    const float across = unit.position.x * forward;
    const bool sameBank = target && (unit.position.x > 0) == (target->position.x > 0) &&
                          std::abs(target->position.x) > kRiverHalf && std::abs(unit.position.x) > kRiverHalf;
    if (unit.layer != MinionLayerType::Fly && !sameBank && across < kRiverHalf + 0.5f) {
        const float bridge = unit.position.y >= 0 ? kBridgeZ : -kBridgeZ;
        const bool lined = std::abs(unit.position.y - bridge) < 0.6f;
        // The crossing has two legs. A left unit at (-6, 1) first makes for (-1.8, kBridgeZ) on
        // its own bank. Once within 0.6 of the bridge's line, or already on the river, it makes
        // for (2.5, kBridgeZ). It leaves this branch at x = 2, just before that goal, so it does
        // not stop there.
        goal = across < -kRiverHalf && !lined ? Vec2(-forward * (kRiverHalf + 0.3f), bridge)
                                              : Vec2(forward * (kRiverHalf + 1.f), bridge);
    }
    const Vec2 way = goal - unit.position;
    const float length = glm::length(way);
    // Already there: dividing by the length below would not give a direction.
    if (length < 1e-3f) return;
    // Limited to the remaining way, so a fast unit does not run past its goal and back.
    const float step = std::min(length, unit.speed * kStepSeconds);
    unit.position += way / length * step;
    unit.state = MinionState::Move;
    Turn(unit, way);
}

/// Turns towards a direction by the shorter way, keeping the yaw continuous: it never jumps by a whole turn.
void BattleSimulation::Turn(Unit& unit, Vec2 towards) {
    if (glm::length(towards) < 1e-4f) return;
    const float wanted = std::atan2(towards.x, towards.y) * 180.f / std::numbers::pi_v<float>;
    // From a yaw of 170 to a wanted -170 the remainder is 20, so the unit turns on through 190
    // instead of going 340 degrees back.
    const float difference = std::remainder(wanted - unit.yaw, 360.f);
    const float limit = kTurnRate * kStepSeconds;
    unit.yaw += std::clamp(difference, -limit, limit);
}

/// Units on one layer push each other apart, the lighter one further; buildings and heroes stand firm.
void BattleSimulation::Separate() {
    for (size_t a = 0; a < units_.size(); ++a) {
        for (size_t b = a + 1; b < units_.size(); ++b) {
            Unit& first = units_[a];
            Unit& second = units_[b];
            if ((first.layer == MinionLayerType::Fly) != (second.layer == MinionLayerType::Fly)) continue;
            if (first.deathUntil || second.deathUntil) continue;
            Vec2 apart = second.position - first.position;
            const float distance = glm::length(apart);
            const float overlap = first.collider + second.collider - distance;
            if (overlap <= 0) continue;
            // Units on the very same spot have no direction between them, so they are split along
            // the second axis, with the sign taken from the list position.
            apart = distance > 1e-4f ? apart / distance : Vec2(0.f, a % 2 ? 1.f : -1.f);
            const auto firm = [](const Unit& unit) { return unit.hero || unit.speed <= 0; };
            // With masses of 1 and 3 the shares are 0.75 and 0.25. A firm unit takes none and
            // leaves the whole push to the other, and two firm ones stay put.
            const float firstShare = firm(first) ? 0.f : firm(second) ? 1.f : second.mass / (first.mass + second.mass);
            const float secondShare = firm(second) ? 0.f : 1.f - firstShare;
            // Only half of the overlap is resolved in each step: an overlap of 0.4 with those
            // shares moves the units by 0.15 and 0.05.
            first.position -= apart * overlap * firstShare * 0.5f;
            second.position += apart * overlap * secondShare * 0.5f;
        }
    }
}

/// A bridge passes to the side whose units alone stand on it.
void BattleSimulation::CaptureBridges() {
    const auto holder = [&](float z, BattlePlayerSide current) {
        bool left = false;
        bool right = false;
        for (const Unit& unit : units_) {
            if (unit.hero || unit.health <= 0 || unit.layer == MinionLayerType::Fly) continue;
            if (glm::distance(unit.position, Vec2(0.f, z)) > kBridgeReach) continue;
            (unit.side == BattlePlayerSide::Left ? left : right) = true;
        }
        // Equal flags mean that nobody or both sides stand there, and either way the bridge keeps
        // its holder.
        if (left == right) return current;
        return left ? BattlePlayerSide::Left : BattlePlayerSide::Right;
    };
    bridges_.top = holder(kBridgeZ, bridges_.top);
    bridges_.down = holder(-kBridgeZ, bridges_.down);
}

// Clamps to the limit in force now, which may change once additional time begins.
void BattleSimulation::SetHumanMana(float mana) {
    const Database::BaseManaSettings& settings = additionalTime_ ? settings_.manaDuringAdditionalTime : settings_.mana;
    human_.mana = std::clamp(mana, 0.f, static_cast<float>(settings.max));
}

// Puts down a squad for the computer without charging mana, provided the card is among its first
// eight. During preparation a squad that is already waiting is moved instead of doubled, and its
// origin is set so that it is not cleared as unused. In play a new squad is added.
bool BattleSimulation::SpawnComputerSquad(uint16_t card, Vec2 at) {
    if ((phase_ != Phase::Prepare && phase_ != Phase::Playing) || !std::isfinite(at.x) || !std::isfinite(at.y))
        return false;
    const int cards = std::min<int>(computer_.seat.deck.real_length, 8);
    for (uint8_t slot = 0; slot < cards; ++slot) {
        if (computer_.seat.deck.Get(slot).index != card) continue;
        const Vec3 trimmed = Database::BattleMinionStartPositions::TrimPositionByField(Vec3(at.x, 0.f, at.y));
        const Vec2 origin(trimmed.x, trimmed.z);
        if (phase_ == Phase::Prepare && HasUnits(computer_, slot)) {
            StandSquad(computer_, slot, origin);
            computer_.origins[slot] = origin;
        } else {
            SpawnSquad(computer_, slot, origin);
        }
        return true;
    }
    return false;
}

void BattleSimulation::RestoreMana() {
    const Database::BaseManaSettings& mana = additionalTime_ ? settings_.manaDuringAdditionalTime : settings_.mana;
    for (Side* side : {&human_, &computer_}) {
        if (time_ < side->manaDue) continue;
        // Counted from now and never shorter than a step. At most one point is added in a step,
        // even if several intervals have gone by.
        side->manaDue = time_ + std::max<int64_t>(mana.restore, kStep);
        side->mana = std::min<float>(side->mana + 1.f, mana.max);
    }
}

/// Both heroes lose the same health each step, so the weaker one falls first.
void BattleSimulation::FastKillHeroes() {
    // Heroes with 2000 and 1000 full health each lose 20 a step: from full health the second falls
    // after 50 steps and the first after 100. Health does not go below 0.
    float blow = 0;
    for (const Unit& unit : units_) {
        if (unit.hero) blow = std::max(blow, unit.maxHealth * kFastKillShare);
    }
    for (Unit& unit : units_) {
        if (unit.hero && unit.health > 0) unit.health = std::max(0.f, unit.health - blow);
    }
}

void BattleSimulation::StepDeaths() {
    for (Unit& unit : units_) {
        if (unit.health > 0 || unit.deathUntil) continue;
        if (unit.hero) {
            // A hero remains at 0 health for kHeroZeroHealth before it enters Death, whereas other
            // units enter it at once.
            if (!unit.zeroSince) unit.zeroSince = time_;
            if (time_ - *unit.zeroSince < kHeroZeroHealth) continue;
        }
        unit.state = MinionState::Death;
        unit.deathUntil = time_ + kDeathRepeat;
        unit.target = 0;
        unit.charge = 0;
    }
    // A dead unit stays listed until kDeathRepeat has passed, so its Death state appears in the
    // snapshots taken meanwhile. Only then does its index begin to rest.
    std::erase_if(units_, [&](const Unit& unit) {
        if (!unit.deathUntil || time_ < *unit.deathUntil) return false;
        unitIndexes_.Release(unit.index, time_, kUnitRest);
        return true;
    });
}

void BattleSimulation::SpawnEffect(uint16_t db, const Unit& source, const Unit& target) {
    SpawnEffectAt(db, source, target.index, target.position, 0);
}

// Returns the index of the new effect, or 0 if the record is unknown or no index is free. The
// effect copies what it needs from `source`, so it can outlive that unit.
uint8_t BattleSimulation::SpawnEffectAt(uint16_t db, const Unit& source, uint8_t target, Vec2 position,
                                        int64_t activeOtherwise) {
    const Database::BinaryEffect* record = design_.effects.Find(db);
    if (!record) return 0;
    const uint8_t index = effectIndexes_.Take(time_);
    if (index == 0) return 0;
    Effect effect;
    effect.index = index;
    effect.db = db;
    effect.level = source.level;
    effect.source = source.index;
    effect.target = target;
    effect.side = source.side;
    effect.position = position;
    effect.delay = std::max<int64_t>(record->delay, kStep);
    const int64_t own = Truncate<int64_t>(record->duration._value(source.level));
    // The record's own duration at the source's level wins if it is positive, then the caller's
    // value, and two steps are the least.
    effect.active = std::max<int64_t>(own > 0 ? own : activeOtherwise, 2 * kStep);
    effect.stateUntil = time_ + kStep;
    effects_.push_back(effect);
    return index;
}

/// Create, Delay, Active, Complete, then Expire for kExpireRepeat before the index rests.
void BattleSimulation::StepEffects() {
    // An effect advances by one state at most in a call, so none of them is skipped.
    for (Effect& effect : effects_) {
        if (time_ < effect.stateUntil) continue;
        switch (effect.state) {
            case EffectState::Create:
                effect.state = EffectState::Delay;
                effect.stateUntil = time_ + effect.delay;
                break;
            case EffectState::Delay:
                effect.state = EffectState::Active;
                effect.stateUntil = time_ + effect.active;
                break;
            case EffectState::Active:
                effect.state = EffectState::Complete;
                effect.stateUntil = time_ + kStep;
                break;
            case EffectState::Complete:
                effect.state = EffectState::Expire;
                effect.stateUntil = time_ + kExpireRepeat;
                break;
            case EffectState::Expire: break;
        }
    }
    std::erase_if(effects_, [&](const Effect& effect) {
        if (effect.state != EffectState::Expire || time_ < effect.stateUntil) return false;
        effectIndexes_.Release(effect.index, time_, kEffectRest);
        return true;
    });
}

// Gives null for a side whose hero was never spawned or has been removed after its death. Callers
// read null as a fallen hero.
const BattleSimulation::Unit* BattleSimulation::HeroOf(BattlePlayerSide side) const {
    for (const Unit& unit : units_) {
        if (unit.hero && unit.side == side) return &unit;
    }
    return nullptr;
}

/// The battle is decided the moment a hero's health reaches 0; it shows 0 a little longer before its Death.
void BattleSimulation::CheckHeroes() {
    const Unit* left = HeroOf(BattlePlayerSide::Left);
    const Unit* right = HeroOf(BattlePlayerSide::Right);
    const bool leftDown = !left || left->health <= 0;
    const bool rightDown = !right || right->health <= 0;
    if (!leftDown && !rightDown) return;
    // Both falling in one step goes to the computer.
    if (leftDown && rightDown) {
        BeginEnding(computer_.side);
        return;
    }
    BeginEnding(leftDown ? BattlePlayerSide::Right : BattlePlayerSide::Left);
}

void BattleSimulation::Decide(bool humanWins) {
    if (phase_ != Phase::Playing) return;
    const BattlePlayerSide loser = humanWins ? computer_.side : human_.side;
    // Only empties the loser's health. CheckHeroes ends the battle in the next step of play, which
    // waits if the battle is paused.
    for (Unit& unit : units_) {
        if (unit.hero && unit.side == loser) unit.health = 0;
    }
}

void BattleSimulation::BeginEnding(BattlePlayerSide winner) {
    winner_ = winner;
    phase_ = Phase::Ending;
    phaseUntil_ = time_ + kCelebrating;
    for (Unit& unit : units_) {
        unit.target = 0;
        unit.charge = 0;
        // Units already dying keep their Death state, so the ending does not bring them back on
        // screen.
        if (unit.deathUntil) continue;
        unit.state = unit.side == winner ? MinionState::Celebrating : MinionState::Idle;
    }
}

/// The dead finish dying while the winners celebrate; then Result and Dispose follow.
void BattleSimulation::StepEnding() {
    // StepPlay no longer runs now, so deaths and effects have to be carried on from here or they
    // would stay as they were.
    StepDeaths();
    StepEffects();
    if (time_ < phaseUntil_) return;
    switch (phase_) {
        case Phase::Ending:
            phase_ = Phase::Result;
            phaseUntil_ = time_ + kResultPhase;
            break;
        case Phase::Result:
            phase_ = Phase::Dispose;
            phaseUntil_ = time_ + kDisposePhase;
            break;
        default: phase_ = Phase::Finished; break;
    }
}

// ---- What the client sees

Database::BattleInstance BattleSimulation::Instance() const {
    using Database::BattleInstanceStatus;
    Database::BattleInstance battle;
    battle.battlefield = setup_.battlefield;
    battle.timer = std::max(timer_, 0);
    battle.bridges = bridges_;
    battle.isAdditionalTime = additionalTime_;
    // A tutorial that lets the player aim is also shown to the client as a sandbox.
    battle.isSandbox = setup_.sandbox || tutorialAiming_;
    battle.isTutorial = setup_.tutorial != 0;
    switch (phase_) {
        case Phase::Waiting: battle.status = BattleInstanceStatus::Waiting; break;
        case Phase::Prepare: battle.status = BattleInstanceStatus::Prepare; break;
        case Phase::Playing:
        case Phase::Ending:
            // The fast kill still shows during the ending, as the flag is not cleared. A pause
            // covers either status, but only in play.
            battle.status = fastKill_ ? BattleInstanceStatus::FastKillingHeroes : BattleInstanceStatus::Playing;
            if (paused_ && phase_ == Phase::Playing) battle.status = BattleInstanceStatus::Pause;
            break;
        case Phase::Result: battle.status = BattleInstanceStatus::Result; break;
        case Phase::Dispose: battle.status = BattleInstanceStatus::Dispose; break;
        case Phase::Finished: battle.status = BattleInstanceStatus::Finished; break;
    }
    battle.players.count = 2;
    battle.players.player = 0;
    // The human takes entry 0 whichever half it plays, and the side is told separately by each
    // player's record.
    battle.players.Set(0, Player(true));
    battle.players.Set(1, Player(false));
    return battle;
}

Database::BattlePlayer BattleSimulation::Player(bool human) const {
    const Side& side = SideOf(human);
    Database::BattlePlayer player;
    player.mana = side.mana;
    player.side = side.side;
    player.status = Database::BattlePlayerStatus::Connected;
    player.deck = side.seat.deck;
    player.player = side.seat.player;
    player.profile.name = side.seat.name;
    player.profile.hero = side.seat.hero;
    player.profile.is_bot = !human;
    player.skill1 = skills_.CooldownLeft(side.side, 0, time_);
    player.skill2 = skills_.CooldownLeft(side.side, 1, time_);
    for (uint8_t slot = 0; slot < Database::BattlePlayerHand::length; ++slot) {
        player.hand.Set(slot, side.seat.deck.Get(slot));
        const auto origin = side.origins[slot];
        // An empty origin goes out as the lowest float, the same mark that IsUnset recognises on
        // the way in.
        player.positions.Set(slot, origin
                                       ? Database::BattleMinionStartPosition{origin->x, origin->y}
                                       : Database::BattleMinionStartPosition{std::numeric_limits<float>::lowest(), 0});
    }
    return player;
}

std::vector<Database::MinionSnapshot> BattleSimulation::Units() const {
    std::vector<Database::MinionSnapshot> list;
    list.reserve(units_.size());
    for (const Unit& unit : units_) {
        Database::MinionSnapshot snapshot;
        snapshot.repl = {.index = unit.index, .db = unit.db, .replicated = true};
        Database::MinionData& data = snapshot.minion;
        const bool zeroHero = unit.hero && unit.health <= 0;
        // A state set to be shown for a while covers the real one in the snapshot without changing
        // how the unit acts.
        data.state = time_ < unit.shownUntil ? unit.shownState : unit.state;
        data.side = unit.side;
        data.layer = unit.layer;
        data.level = unit.level;
        data.appearTime = unit.appearTime;
        data.chillTime = unit.chillTime;
        data.card_index = unit.cardIndex;
        // Rounds up, so a unit with 0.2 health left shows 1 and never looks dead while it lives.
        data.health = zeroHero ? 0.f : std::ceil(unit.health);
        data.aspeed = 100;
        data.mspeed = 100;
        data.adamage = unit.offence.damage;
        data.acharge = static_cast<uint16_t>(std::clamp(unit.charge, 0, 0xFFFF));
        data.atarget = unit.target;
        data.mposition = unit.position;
        data.mrotation = RoundToInt<int16_t>(unit.yaw);
        list.push_back(snapshot);
    }
    // units_ is in the order of spawning, and indexes are reused after a rest, so the list has to
    // be sorted to come out by index.
    std::ranges::sort(list, {}, [](const auto& snapshot) { return snapshot.repl.index; });
    return list;
}

std::vector<Database::EffectSnapshot> BattleSimulation::Effects() const {
    std::vector<Database::EffectSnapshot> list;
    for (const Effect& effect : effects_) {
        Database::EffectSnapshot snapshot;
        snapshot.database = {.index = effect.index, .db = effect.db, .replicated = true};
        snapshot.effect = {.state = effect.state,
                           .level = effect.level,
                           .target = effect.target,
                           .source = effect.source,
                           .side = effect.side,
                           .position = effect.position,
                           .isMinionSource = true};
        list.push_back(snapshot);
    }
    std::ranges::sort(list, {}, [](const auto& snapshot) { return snapshot.database.index; });
    return list;
}

uint8_t BattleSimulation::StarsTaken(BattlePlayerSide from) const {
    const Unit* hero = HeroOf(from);
    // A hero that is missing has fallen and been removed, or was never there, and gives all three
    // stars.
    if (!hero || hero->health <= 0 || hero->maxHealth <= 0) return 3;
    const float lost = 1.f - hero->health / hero->maxHealth;
    // Each full third of health lost is a star: 1000 left of 1500 gives 1. The small addition
    // keeps an exact third from being rounded down to 0.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(lost * 3.f + 1e-4f), 0, 3));
}

Database::BattleInstanceResult BattleSimulation::Result() const {
    Database::BattleInstanceResult result;
    result.winner = static_cast<uint8_t>(winner_);
    result.battleLasting = static_cast<uint16_t>(std::clamp(playedTime_ / 1000, 0, 0xFFFF));
    // What one side takes is what the other side's hero has lost, so the right half of the result
    // is the left one crosswise.
    result.left.takestars = StarsTaken(BattlePlayerSide::Right);
    result.left.losestars = StarsTaken(BattlePlayerSide::Left);
    result.right.takestars = result.left.losestars;
    result.right.losestars = result.left.takestars;
    return result;
}

}  // namespace Tarvex::Server
