/*
 * Steps whole battles in memory and reads their unit and effect snapshots after each step to check
 * how hero and unit skills show. Once a battle has begun, the tests only step it, so every cast
 * they see comes from the simulation itself. What shows for a few steps is easily missed at the
 * end, so each battle loop gathers sightings as it goes and the expectations follow it. The hero
 * switch is tested apart, without a battle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "devserver/game/battle_simulation.h"
#include "devserver/game/game_switches.h"
#include "tests/devserver/game/game_fixture.h"

namespace Tarvex::Server {
namespace {

using Database::BattleInstanceStatus;
using Database::BattlePlayerSide;
using Database::MinionState;
using Testing::ArrangedBattle;
using Testing::Design;

// Indexes into the design data, compared with the `db` of effects and units in the snapshots.
constexpr uint16_t kTrapSkillEffect = 204;
constexpr uint16_t kTrapUnit = 116;
constexpr uint16_t kPlagueWave = 211;
constexpr float kFieldHalfDepth = 5.25f;

/// A battle against the computer playing `hero`, stepped into its play.
BattleSimulation Playing(uint16_t hero, bool humanOnRight = false) {
    BattleSetup setup = ArrangedBattle();
    setup.opponent.hero.index = hero;
    setup.humanOnRight = humanOnRight;
    BattleSimulation battle(Design(), setup);
    battle.Begin();
    battle.ReadyToBattle();
    // The bound ends the loop even if play never starts; nothing is asserted here, so such a
    // battle would fail the caller's own expectations.
    for (int step = 0; step < 2000 && battle.Instance().status != BattleInstanceStatus::Playing; ++step) battle.Step();
    return battle;
}

// The result points into `units`, so the caller must keep that vector alive while using it. Null
// when the side has no hero.
const Database::MinionSnapshot* HeroOf(const std::vector<Database::MinionSnapshot>& units, BattlePlayerSide side) {
    for (const auto& unit : units) {
        // The layer is a bit mask: 3 passes, as 3 & 2 is 2, while 4 does not.
        if (unit.minion.side == side && (static_cast<uint8_t>(unit.minion.layer) & 2) != 0) return &unit;
    }
    return nullptr;
}

// Follows hero to minion to skills to effects. Slot 0 is the first skill and any other value the
// second; the hero must exist and its skill must have an effect.
uint16_t FirstEffect(uint16_t hero, int slot) {
    const Database::BinaryHero* record = Design().heroes.Find(hero);
    const auto skills = Design().components.Store<Database::MinionSkills>().Find(record->minion);
    const Database::BinarySkill* skill = Design().skills.Find(slot == 0 ? skills->skill1 : skills->skill2);
    return skill->effects.front();
}

TEST(HeroSkillCastingTest, BothHeroesCastBothSkillsWithinTheFirstSecondsOfPlay) {
    for (const uint16_t hero : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "opponent hero " << hero);
        BattleSimulation battle = Playing(hero);
        std::map<BattlePlayerSide, std::set<MinionState>> shown;
        std::map<BattlePlayerSide, std::set<uint16_t>> cast;
        int32_t cooldown = 0;
        // At 50 ms a step, 260 steps are 13 s of play.
        for (int step = 0; step < 260; ++step) {
            battle.Step();
            const auto units = battle.Units();
            for (const BattlePlayerSide side : {BattlePlayerSide::Left, BattlePlayerSide::Right}) {
                const auto* own = HeroOf(units, side);
                // A side without a hero adds nothing in this step, but what it showed earlier
                // still counts.
                if (!own) continue;
                shown[side].insert(own->minion.state);
                for (const auto& effect : battle.Effects()) {
                    // Matched by the caster's replication index, because against hero 1 both sides
                    // cast the same effects and the effect's `db` alone could not tell them apart.
                    if (effect.effect.source == own->repl.index) cast[side].insert(effect.database.db);
                }
            }
            // Keeps the highest reading, so one step with a running cooldown is enough.
            cooldown = std::max(cooldown, battle.Player(false).skill1);
        }
        for (const BattlePlayerSide side : {BattlePlayerSide::Left, BattlePlayerSide::Right}) {
            EXPECT_TRUE(shown[side].contains(MinionState::Skill1)) << "side " << static_cast<int>(side);
            EXPECT_TRUE(shown[side].contains(MinionState::Skill2)) << "side " << static_cast<int>(side);
        }
        EXPECT_TRUE(cast[BattlePlayerSide::Right].contains(FirstEffect(hero, 0)));
        EXPECT_TRUE(cast[BattlePlayerSide::Right].contains(FirstEffect(hero, 1)));
        // The human is on the left here and plays hero 1 whichever opponent is chosen.
        EXPECT_TRUE(cast[BattlePlayerSide::Left].contains(FirstEffect(1, 0)));
        EXPECT_GT(cooldown, 0) << "the cooldown of a cast skill reaches the client";
    }
}

TEST(HeroSkillCastingTest, TrapsLandAsUnitsOnTheRingAfterTheirEffect) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "human on the right" : "human on the left");
        BattleSimulation battle = Playing(2, right);
        std::optional<int64_t> effectAt, unitsAt;
        Vec2 point{0};
        std::vector<Vec2> traps;
        // Stops at the first step that shows traps. Another step would add the same units again
        // and turn 3 into 6.
        for (int step = 0; step < 200 && !unitsAt; ++step) {
            battle.Step();
            for (const auto& effect : battle.Effects()) {
                // Only the first throw sets the time and centre that the traps are measured
                // against.
                if (effect.database.db == kTrapSkillEffect && !effectAt) {
                    effectAt = battle.time();
                    point = effect.effect.position;
                }
            }
            for (const auto& unit : battle.Units()) {
                if (unit.repl.db == kTrapUnit) traps.push_back(unit.minion.mposition);
            }
            if (!traps.empty()) unitsAt = battle.time();
        }
        ASSERT_TRUE(effectAt);
        ASSERT_TRUE(unitsAt);
        EXPECT_GE(*unitsAt - *effectAt, HeroSkillCasting::kTrapLanding) << "the units come once the throw lands";
        ASSERT_EQ(traps.size(), 3u) << "one unit a marker, no more";
        // The computer throws onto the human's bank, inside the fence and clear of the river.
        const float bank = right ? 1.f : -1.f;
        for (const Vec2 trap : traps) {
            const float away = glm::distance(trap, point);
            EXPECT_GT(away, 0.5f);
            EXPECT_LT(away, 7.f);
            // Multiplying by the bank's sign lets one pair of bounds serve both sides: with the
            // human on the left, a trap at x = -4 counts as 4. The small margin absorbs float
            // rounding.
            EXPECT_GE(trap.x * bank, HeroSkillCasting::kTrapRiverX - 1e-3f);
            EXPECT_LE(trap.x * bank, HeroSkillCasting::kTrapFarX + 1e-3f);
            EXPECT_LE(std::abs(trap.y), kFieldHalfDepth);
        }
    }
}

TEST(HeroSkillCastingTest, PlagueWaveRunsFromTheCastersEndToTheFarEnd) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "human on the right" : "human on the left");
        BattleSimulation battle = Playing(4, right);
        // With the human on the left the computer stands on the right, so its wave heads towards
        // negative x: it starts at +kWaveReach and ends at -kWaveReach.
        const float heading = right ? 1.f : -1.f;  // the computer casts from its own end
        std::vector<float> xs;
        for (int step = 0; step < 400; ++step) {
            battle.Step();
            for (const auto& effect : battle.Effects()) {
                // The side check keeps out any wave of the human's.
                if (effect.database.db == kPlagueWave && effect.effect.side != battle.HumanSide())
                    xs.push_back(effect.effect.position.x);
            }
        }
        ASSERT_FALSE(xs.empty());
        EXPECT_FLOAT_EQ(xs.front(), -heading * HeroSkillCasting::kWaveReach);
        // The projection only ranks the positions. The element returned is the plain x, so it is
        // compared with the signed far end.
        EXPECT_FLOAT_EQ(*std::ranges::max_element(xs, {}, [&](float x) { return x * heading; }),
                        heading * HeroSkillCasting::kWaveReach);
        // Equal neighbours pass, so a wave may be seen twice in one place. A second wave starting
        // again at the near end would break the order.
        EXPECT_TRUE(std::ranges::is_sorted(xs, [&](float a, float b) { return a * heading < b * heading; }));
    }
}

TEST(HeroSkillCastingTest, TheHeroSwitchPicksTheOpponentsHero) {
    GameSwitches switches;
    // Turning the switch on stores the number after the dash; turning it off puts back 0, which
    // stands for no chosen hero.
    EXPECT_TRUE(SetGameSwitch(switches, "hero-4", true));
    EXPECT_EQ(switches.opponentHero, 4);
    EXPECT_TRUE(SetGameSwitch(switches, "hero-4", false));
    EXPECT_EQ(switches.opponentHero, 0);
    // No digits, no number, the reserved 0, a number above the 65535 a uint16_t holds, and digits
    // with a tail, which must not pass as 3.
    for (const char* bad : {"hero-", "hero-x", "hero-0", "hero-99999", "hero-3a"}) {
        EXPECT_FALSE(SetGameSwitch(switches, bad, true)) << bad;
    }
    EXPECT_EQ(switches.opponentHero, 0);
}

}  // namespace
}  // namespace Tarvex::Server

namespace Tarvex::Server {
namespace {

// The special units' own skills show on the field: the assassin's stealth effect on itself, the centaur's race in
// Skill1, the carrier's riders, and the drainer's beam in place of its hits.
TEST(UnitSkillStatesTest, SpecialUnitsHideChargeBringRidersAndBeam) {
    BattleSetup setup = Testing::ArrangedBattle();
    // Four cards, each listed twice to fill the eight slots.
    constexpr std::array<uint16_t, 8> kCards{16, 14, 20, 19, 16, 14, 20, 19};
    for (uint8_t slot = 0; slot < 8; ++slot) setup.human.deck.Set(slot, {.level = 1, .index = kCards[slot]});
    // Places one of each card in a column at x = -6, with y at -4, -1.5, 1 and 3.5.
    for (uint8_t slot = 0; slot < 4; ++slot) setup.human.positions.Set(slot, {-6.f, -4.f + 2.5f * slot});
    BattleSimulation battle(Testing::Design(), setup);
    battle.Begin();
    battle.ReadyToBattle();
    std::set<uint16_t> effects;
    bool raced = false;
    bool riders = false;
    // 1200 steps are a minute of play, time for the units to meet and use their skills.
    for (int step = 0; step < 1200; ++step) {
        battle.Step();
        for (const auto& effect : battle.Effects()) effects.insert(effect.database.db);
        for (const auto& unit : battle.Units()) {
            // Stays true once seen, since the state may be gone by the last step.
            raced = raced || (unit.repl.db == 14 && unit.minion.state == Database::MinionState::Skill1);
            riders = riders || unit.repl.db == 122;
        }
    }
    EXPECT_TRUE(effects.contains(94)) << "the assassin's stealth";
    EXPECT_TRUE(effects.contains(74)) << "the riders' leap";
    EXPECT_TRUE(riders);
    EXPECT_TRUE(raced);
    EXPECT_TRUE(effects.contains(28)) << "the drainer's beam";
}

}  // namespace
}  // namespace Tarvex::Server
