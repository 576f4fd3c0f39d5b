#include "devserver/game/tutorial_script.h"

#include <algorithm>

#include "devserver/game/battle_simulation.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::TutorialEvent;
using Database::TutorialEventTrigger;

std::optional<TutorialEventTrigger> TutorialScript::Awaited() const {
    if (Finished()) return std::nullopt;
    return record_->events[current_].trigger;
}

bool TutorialScript::WaitsForPlayer() const {
    const auto awaited = Awaited();
    return awaited == TutorialEventTrigger::OnTap || awaited == TutorialEventTrigger::OnPlayerMinionSpawn;
}

void TutorialScript::Start(int64_t now) {
    if (started_) return;
    started_ = true;
    currentSince_ = now;
    untold_.push_back(current_);
}

void TutorialScript::Tap(int64_t now, BattleSimulation& simulation) {
    if (!started_ || Awaited() != TutorialEventTrigger::OnTap || now - currentSince_ < kTapGrace) {
        Log::Info("game: a tutorial tap at event {} is not counted ({} ms after it)", current_, now - currentSince_);
        return;
    }
    Advance(now, simulation);
}

void TutorialScript::PlayerSpawned(int64_t now, BattleSimulation& simulation) {
    if (started_ && Awaited() == TutorialEventTrigger::OnPlayerMinionSpawn) Advance(now, simulation);
}

void TutorialScript::Step(int64_t now, BattleSimulation& simulation) {
    if (!started_) return;
    const auto awaited = Awaited();
    if (awaited == TutorialEventTrigger::OnTimerEnd && now - currentSince_ >= record_->events[current_].timer) {
        Advance(now, simulation);
    }
    // The stand-in's heroes have their skills ready as the play begins.
    if (awaited == TutorialEventTrigger::OnRageReady && simulation.InPlay()) Advance(now, simulation);
    // While a message waits for the player, a tap or a placed squad, the preparation does not run out.
    simulation.HoldPreparation(WaitsForPlayer());
}

void TutorialScript::Advance(int64_t now, BattleSimulation& simulation) {
    const Database::BinaryTutorialEvent& fired = record_->events[current_];
    Run(fired, simulation);
    ++current_;
    currentSince_ = now;
    untold_.push_back(current_);
    Log::Info("game: tutorial {} at event {}", index_, current_);
}

void TutorialScript::Prepare(BattleSimulation& simulation) const {
    // A script that lets the computer loose keeps it still until then.
    const bool enables = std::ranges::any_of(record_->events, [](const Database::BinaryTutorialEvent& event) {
        return event.type == TutorialEvent::EnableBot;
    });
    if (enables) simulation.SetComputerPlays(false);
    // A script that pauses its battle does so for the player to aim a hero skill.
    simulation.SetTutorialAiming(std::ranges::any_of(record_->events, [](const Database::BinaryTutorialEvent& event) {
        return event.type == TutorialEvent::Pause;
    }));
}

void TutorialScript::Run(const Database::BinaryTutorialEvent& event, BattleSimulation& simulation) {
    switch (event.type) {
        case TutorialEvent::Pause: simulation.Pause(); break;
        case TutorialEvent::ResumeGame: simulation.Resume(); break;
        case TutorialEvent::EnableBot: simulation.SetComputerPlays(true); break;
        case TutorialEvent::SetMana: simulation.SetHumanMana(static_cast<float>(event.param_0)); break;
        case TutorialEvent::SpawnUnit:
            if (!simulation.SpawnComputerSquad(event.param_0, Vec2(event.param_x, event.param_y)))
                Log::Warning("game: tutorial {} cannot place card {} for the computer", index_, event.param_0);
            break;
        // Cooldowns, the hand and what is blocked are the client's to show: the stand-in keeps skills and cards free.
        default: break;
    }
}

std::optional<uint8_t> TutorialScript::Due(int64_t now) {
    if (!started_) return std::nullopt;
    if (!untold_.empty()) {
        if (now - lastSent_ < kSendGap) return std::nullopt;
        const uint8_t next = untold_.front();
        untold_.pop_front();
        lastSent_ = now;
        return next;
    }
    if (now - lastSent_ < kRepeatPeriod) return std::nullopt;
    lastSent_ = now;
    return current_;
}

}  // namespace Tarvex::Server
