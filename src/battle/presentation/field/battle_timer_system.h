#pragma once

#include <cstdint>
#include <vector>

#include "client/app/system_types.h"
#include "data/battle/battle_records.h"
#include "data/lifetimes.h"
#include "engine/core/event.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"

namespace Tarvex::Client {

/// Turns the interpolated battle record into the battle clock on screen, the opening sequence's timing, the
/// one-time battle-start event and the time alerts. Nothing happens while no battle screen is current.
class BattleTimerSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;
    /// The part of the preparation that its clock does not count, in milliseconds.
    static constexpr int32_t StartBattleDelay = 2000;
    static constexpr const char* kAdditionalTimeKey = "locale:1126";
    static constexpr const char* kAdditionalTimeNextKey = "locale:1120";
    static constexpr const char* kRecountKey = "locale:1138";
    static constexpr float kAlertDelay = 2;

    /// Raised once when a battle first reaches Playing after a preparation that this client saw.
    static inline Engine::Event<> OnBattleStart;

    /// 121000, 61000, 11900: the marks consumed on the way down; the last one only speaks.
    static std::vector<uint32_t> AlertMarks() { return {121000, 61000, 11900}; }

    /// For a next battle: the marks, the additional-time alert and the start event begin afresh.
    void ResetBattle();

    /// What one update decides for a battle record, for the screens to show.
    struct Step {
        /// The clock's milliseconds left, when it is set.
        std::optional<int32_t> clock;
        /// The opening sequence's time and whether it is the preparation's, when it is told.
        std::optional<std::pair<int32_t, bool>> battleTime;
        bool battleStarted = false;
        bool additionalTimeAlert = false;
        bool recountAlert = false;
        /// The whole seconds left for the last-seconds alert.
        std::optional<uint32_t> secondsAlert;
        bool stopAlerts = false;
    };
    /// Advances the marks and flags for one record; the marks are refilled once this leaves them empty.
    Step Advance(const Database::BattleInstance& battle);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The battle record's entity last seen: a new one is a next battle.
    Engine::Entity battle_;
    std::vector<uint32_t> times;
    bool firstShow = true;
    bool battleStarted = true;
};

/// Reads the battle record each update and does nothing with it.
class HandSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

protected:
    void OnCreate() override;
    void OnUpdate() override {}
};

/// Computes the own side's bridge skill bonus each update and discards it.
class SkillStateUpdateSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattleSimulation;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// The mana about to be spent, shown by the mana bottle. Both values belong to the battle: they are fresh (0,
/// false) again when a battle restarts or is left.
struct ManaUpdateSystem {
    static float& ManaSelected() { return Battle().ManaSelected; }
    static bool& setImmediatelly() { return Battle().setImmediatelly; }

private:
    struct Values {
        float ManaSelected = 0;
        bool setImmediatelly = false;
        bool operator==(const Values&) const = default;
    };
    static Values& Battle() { return Database::BattleLifetime().Of<Values>(); }
};

}  // namespace Tarvex::Client
