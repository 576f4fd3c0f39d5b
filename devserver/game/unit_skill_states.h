#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Tarvex::Database {
struct DesignData;
}  // namespace Tarvex::Database

namespace Tarvex::Server {

class BattleSimulation;

/// What the special units do of their own skills in play, as far as the field shows it:
/// - a unit whose skill hides it (EffectStealth) hides for the effect's duration, again after each cooldown;
/// - a charging unit (SkillCharge) races in `Skill1` when it sets off and shows `Skill2` with its impact;
/// - a reflecting unit shows `Skill1` at its target for a while in each fight;
/// - a unit that brings units along (a spawn on arrival) lets them out once, and one whose skill is ready again
///   after a cooldown (a brew) casts it at itself;
/// - a unit whose attack leaves a replicated effect of its own (a beam) shows that effect instead of the hit.
class UnitSkillStates {
public:
    static constexpr int64_t kFirstHide = 1500;
    static constexpr int64_t kDefaultCooldown = 8000;
    static constexpr int64_t kImpact = 400;
    static constexpr int64_t kReflectShow = 2000;
    static constexpr int64_t kReflectEvery = 5000;

    explicit UnitSkillStates(const Database::DesignData& design) : design_(design) {}

    void Step(BattleSimulation& battle);
    /// The attacker's strike on the target: true when its own effect stands for the hit.
    bool Strike(BattleSimulation& battle, uint8_t attacker, uint8_t target);

private:
    enum class Kind { None, Stealth, Charge, Reflect, Arrival, Ready, Beam };
    struct Skill {
        Kind kind = Kind::None;
        uint16_t effect = 0;
        int64_t cooldown = kDefaultCooldown;
        int64_t duration = 0;
    };
    struct Timer {
        uint16_t db = 0;
        int64_t next = 0;
        int64_t until = 0;
        bool done = false;
    };

    /// The special skill of a unit design, looked up once.
    const Skill& SkillOf(uint16_t db);

    const Database::DesignData& design_;
    std::map<uint16_t, Skill> skills_;
    /// By replication index; an entry of another design is a unit that took a freed index.
    std::map<uint8_t, Timer> timers_;
};

}  // namespace Tarvex::Server
