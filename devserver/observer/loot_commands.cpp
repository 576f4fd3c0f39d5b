/*
 * Runs the timers and commands of a profile's loot boxes. ApplyLootCommand brings the clock up to
 * date, wraps the slot in a SlotCommand, carries out the operation and runs the clock again, so
 * that a box finished by the command gives up its unlocking place at once. The state lives in the
 * profile: each box has its timer and flags, while index and nextIndex of the loots hold the
 * 1-based numbers of the unlocking and the queued slot, 0 for none. Refusals and results go back
 * through the shared CommandOutcome.
 */
#include "devserver/observer/loot_commands.h"

#include <algorithm>
#include <chrono>

#include "devserver/observer/rewards.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CommandError;
using Database::LootCommandType;
using Database::PlayerProfileInstance;
using Database::PlayerProfileLootBox;

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

Engine::TimeSpan Seconds(int64_t seconds) { return Engine::TimeSpan(seconds * kTicksPerSecond); }

/// Whole seconds from `now` to `finish`, rounded up; 0 once past.
uint32_t SecondsLeft(Engine::UtcTime finish, Engine::UtcTime now) {
    const int64_t ticks = (finish - now).count();
    // Adding one tick less than a second before the division rounds up: 25,000,000 ticks, or 2.5
    // seconds, give 3, so 0 comes out only once the time has really passed.
    return ticks <= 0 ? 0 : static_cast<uint32_t>((ticks + kTicksPerSecond - 1) / kTicksPerSecond);
}

Database::LootSettings Settings(const Database::DesignData& design) {
    return design.components.First<Database::LootSettings>();
}

/// The unlock time of a box, shortened by the arena booster while it runs.
uint32_t UnlockSeconds(const PlayerProfileInstance& profile, const Database::DesignData& design,
                       const Database::BinaryLoot& loot, Engine::UtcTime now) {
    return profile.arenaBoosterTime.GetSecondsToOpen(loot.time, Settings(design), now);
}

// A length of 0 makes the box ready at `from`; Skip finishes a box that way.
void Start(PlayerProfileLootBox& box, Engine::UtcTime from, uint32_t seconds) {
    box.started(true);
    box.timer(from + Seconds(seconds));
}

/// A command being applied to one slot.
struct SlotCommand {
    PlayerProfileInstance& profile;
    const Database::DesignData& design;
    Engine::UtcTime now;
    CommandOutcome& outcome;
    uint8_t number = 0;

    // Slot 3 is boxes[2]. The number 0, a number past the list and an empty slot (index 0) all
    // give null, and the operations rely on this as their range check.
    PlayerProfileLootBox* Box() {
        auto& boxes = profile.loots.boxes();
        if (number == 0 || number > boxes.Count() || boxes[number - 1].index() == 0) return nullptr;
        return &boxes[number - 1];
    }
    const Database::BinaryLoot* Loot(const PlayerProfileLootBox& box) const { return design.loots.Find(box.index()); }
    // A started box is ready when its timer has run out. One that never started is ready only if
    // it has arrived and its design entry has an unlock time of 0.
    bool Ready(const PlayerProfileLootBox& box) const {
        const Database::BinaryLoot* loot = Loot(box);
        if (box.started()) return SecondsLeft(box.timer(), now) == 0;
        return box.arrived() && loot && loot->time == 0;
    }
    void Refuse(const char* why) {
        Log::Info("The observer refuses the loot command for slot {}: {}", number, why);
        outcome.refusal = CommandError::LootRefused;
    }
};

void Open(SlotCommand& command) {
    PlayerProfileLootBox* box = command.Box();
    if (!box || !box->arrived() || box->started()) return command.Refuse("no closed box to unlock");
    const Database::BinaryLoot* loot = command.Loot(*box);
    if (!loot) return command.Refuse("the box is not in the design data");
    auto& loots = command.profile.loots;
    // The first box takes the unlocking place and starts now. A queued one only gets its number
    // stored; its timer starts later, in RunLootClock.
    if (loots.index() == 0) {
        Start(*box, command.now, UnlockSeconds(command.profile, command.design, *loot, command.now));
        loots.index(command.number);
    } else if (command.profile.battlePass.isPremiumBought() && loots.nextIndex() == 0 &&
               loots.index() != command.number) {
        loots.nextIndex(command.number);
    } else {
        command.Refuse("another box unlocks and no queue place is free");
    }
}

void Reward(SlotCommand& command, Engine::Random& random) {
    PlayerProfileLootBox* box = command.Box();
    if (!box || !command.Ready(*box)) return command.Refuse("no finished box to open");
    const Database::BinaryLoot* loot = command.Loot(*box);
    if (!loot) return command.Refuse("the box is not in the design data");
    command.outcome.loot = OpenLoot(
        *loot, command.profile, command.design, random,
        {Database::LootSourceType::Battle, Database::CurrencyChangeSourceType::LootBox, box->index()}, command.outcome);
    // Emptied only after OpenLoot, whose arguments read the box's index through a pointer into
    // this list.
    command.profile.loots.boxes().Set(command.number - 1, PlayerProfileLootBox{});
    auto& loots = command.profile.loots;
    // A box without unlock time can be opened while it still waits in the queue, so its number has
    // to leave the queue with it.
    if (loots.nextIndex() == command.number) loots.nextIndex(0);
}

void Skip(SlotCommand& command) {
    PlayerProfileLootBox* box = command.Box();
    if (!box || !box->arrived() || command.Ready(*box)) return command.Refuse("no locked box to skip");
    const Database::BinaryLoot* loot = command.Loot(*box);
    if (!loot) return command.Refuse("the box is not in the design data");
    // A started box is priced on the seconds left, any other on its whole unlock time.
    const uint32_t seconds = box->started() ? SecondsLeft(box->timer(), command.now)
                                            : UnlockSeconds(command.profile, command.design, *loot, command.now);
    const uint16_t price = Database::Loots::PriceToSkip(static_cast<float>(seconds), Settings(command.design));
    auto& currency = command.profile.currency;
    if (currency.hard() < price) {
        command.outcome.refusal = CommandError::NotEnoughHard;
        return;
    }
    currency.hard(currency.hard() - price);
    if (price > 0) {
        command.outcome.currencyChanges.push_back({command.profile.id(), -static_cast<int32_t>(price), box->index(),
                                                   Database::CurrencyType::Hard,
                                                   Database::CurrencyChangeSourceType::LootBoxSpeedUp});
    }
    // The timer now ends at this moment, so the clock run after the command frees the unlocking
    // place if this box held it.
    Start(*box, command.now, 0);
    auto& loots = command.profile.loots;
    if (loots.nextIndex() == command.number) loots.nextIndex(0);
}

void Boost(SlotCommand& command) {
    PlayerProfileLootBox* box = command.Box();
    const auto& booster = command.profile.arenaBoosterTime;
    if (!box || !box->started() || box->isBoostered() || !booster.IsActive(command.now)) {
        return command.Refuse("no unlocking box to boost");
    }
    const uint32_t left = SecondsLeft(box->timer(), command.now);
    const float divider = booster.TimerDivider(Settings(command.design), command.now);
    // With 100 seconds left and a divider of 2, boosted is 50: the box records 50 seconds saved
    // and its timer ends 50 seconds from now.
    const auto boosted = static_cast<uint32_t>(static_cast<float>(left) / divider);
    // Never 0: a boosted box that read as not boosted would be boosted again, and the profile sent again, for ever.
    box->secondsbooster(static_cast<uint16_t>(std::clamp<uint32_t>(left - boosted, 1, UINT16_MAX)));
    box->timer(command.now + Seconds(boosted));
}

}  // namespace

void RunLootClock(PlayerProfileInstance& profile, const Database::DesignData& design, Engine::UtcTime now) {
    auto& loots = profile.loots;
    auto& boxes = loots.boxes();
    for (int32_t slot = 0; slot < boxes.Count(); ++slot) {
        PlayerProfileLootBox& box = boxes[slot];
        // Worked out afresh from the timer on each run. The test for a finished box below reads
        // it, so this loop has to come first.
        box.secondsToOpen = box.index() != 0 && box.started() ? SecondsLeft(box.timer(), now) : 0;
    }
    const uint8_t unlocking = loots.index();
    if (unlocking == 0 || unlocking > boxes.Count()) return;
    PlayerProfileLootBox& current = boxes[unlocking - 1];
    if (current.index() != 0 && current.started() && current.secondsToOpen > 0) return;
    loots.index(0);
    const uint8_t queued = loots.nextIndex();
    if (queued == 0 || queued > boxes.Count()) return;
    // Cleared before the box is checked, so a number whose box is not in the design data or has
    // already started is dropped.
    loots.nextIndex(0);
    PlayerProfileLootBox& next = boxes[queued - 1];
    const Database::BinaryLoot* loot = design.loots.Find(next.index());
    if (!loot || next.started()) return;
    // The queued box starts when the other finished, not when the clock happens to run: if that
    // was 60 seconds ago, a box of 300 seconds has 240 left.
    const Engine::UtcTime from = current.started() ? current.timer() : now;
    Start(next, from, UnlockSeconds(profile, design, *loot, from));
    loots.index(queued);
    next.secondsToOpen = SecondsLeft(next.timer(), now);
}

void ApplyLootCommand(LootCommandType operation, uint8_t number, PlayerProfileInstance& profile,
                      const Database::DesignData& design, Engine::Random& random, Engine::UtcTime now,
                      CommandOutcome& outcome) {
    // The operations must see the places as they are at `now`: an Open that comes after the
    // unlocking box has finished can then start its box instead of queueing it.
    RunLootClock(profile, design, now);
    SlotCommand command{profile, design, now, outcome, number};
    switch (operation) {
        case LootCommandType::Open: Open(command); break;
        case LootCommandType::Reward: Reward(command, random); break;
        case LootCommandType::Skip: Skip(command); break;
        case LootCommandType::Arrive:
            if (PlayerProfileLootBox* box = command.Box()) {
                box->arrived(true);
            } else {
                command.Refuse("the slot is empty");
            }
            break;
        case LootCommandType::Boost: Boost(command); break;
    }
    RunLootClock(profile, design, now);
}

}  // namespace Tarvex::Server
