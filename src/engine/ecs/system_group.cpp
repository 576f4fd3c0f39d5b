/*
 * Updates member systems in an order worked out from their places and their before and after
 * rules. Adding a member or a rule just marks the order as stale, and the next Systems or
 * UpdateSystems call sorts. A sort either stores the order or records a cycle, falls back to the
 * order of adding and throws. Systems lets that error through, while UpdateSystems reports it and
 * still runs the members.
 */
#include "engine/ecs/system_group.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/fault.h"

namespace Tarvex::Engine {

void SystemGroup::Add(System& system) {
    if (system.group_ == this) return;
    const auto refuse = [&](std::string_view why) {
        throw std::logic_error(fmt::format("cannot add {} to group {}: {}", system.Name(), Name(), why));
    };
    if (system.world_ != world_) refuse("it belongs to another world");
    // Climbs from this group to the outermost one. Accepting a holder as a member would close a
    // loop of groups updating each other without end.
    for (const System* holder = this; holder; holder = holder->group_) {
        if (holder == &system) refuse("it holds this group");
    }
    if (system.group_) refuse(fmt::format("it is a member of {}", system.group_->Name()));
    // The world updates root groups itself, so a root that was also a member would be updated
    // twice.
    if (std::ranges::find(world().roots_, &system) != world().roots_.end()) refuse("it is a root group");
    members_.push_back(&system);
    system.group_ = this;
    sorted_ = false;
}

std::span<System* const> SystemGroup::Systems() {
    if (!sorted_ || OrderChanged()) {
        Sort();
    } else if (!orderError_.empty()) {
        throw SystemOrderError(orderError_);
    }
    return ordered_;
}

void SystemGroup::UpdateSystems() {
    if (!sorted_ || OrderChanged()) {
        try {
            Sort();
        } catch (const SystemOrderError&) {
            // reported below
        }
    }
    if (!orderError_.empty() && !orderErrorReported_) {
        ReportFault(Name(), orderError_);
        orderErrorReported_ = true;
    }
    // By index: a member may ask for the order again while it updates.
    for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->Update();
}

bool SystemGroup::OrderChanged() const { return std::ranges::any_of(members_, &System::orderChanged_); }

void SystemGroup::Sort() {
    for (System* member : members_) member->orderChanged_ = false;
    // Set before the outcome is known, so that a cycle is not sorted out again on each call; the
    // stored message serves until a rule or member changes.
    sorted_ = true;
    orderError_.clear();
    const size_t count = members_.size();

    // runsBefore[a][b]: a must update before b.
    std::vector<std::vector<bool>> runsBefore(count, std::vector<bool>(count, false));
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = 0; b < count; ++b) {
            if (a == b) continue;
            const System& first = *members_[a];
            const System& second = *members_[b];
            // Gives an edge for First before Middle, First before Last and Middle before Last, and
            // none between members of the same place.
            const bool byPlace = first.place_ != second.place_ &&
                                 (first.place_ == GroupPlace::First || second.place_ == GroupPlace::Last);
            // Either side may state the rule. A rule naming a type that is not a member matches no
            // pair here.
            const bool byRule = std::ranges::find(first.before_, second.type_) != first.before_.end() ||
                                std::ranges::find(second.after_, first.type_) != second.after_.end();
            runsBefore[a][b] = byPlace || byRule;
        }
    }

    // Repeatedly take the earliest-added member that nothing left must precede.
    std::vector<size_t> waitingFor(count, 0);
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = 0; b < count; ++b) waitingFor[b] += runsBefore[a][b];
    }
    std::vector<bool> taken(count, false);
    std::vector<System*> ordered;
    for (size_t round = 0; round < count; ++round) {
        size_t next = count;
        for (size_t b = 0; b < count && next == count; ++b) {
            // With A, B and C added in that order and A placed after C, the rounds take B, then C,
            // then A: A is passed over until C is taken.
            if (!taken[b] && waitingFor[b] == 0) next = b;
        }
        if (next == count) break;
        taken[next] = true;
        ordered.push_back(members_[next]);
        for (size_t b = 0; b < count; ++b) waitingFor[b] -= runsBefore[next][b];
    }
    if (ordered.size() == count) {
        ordered_ = std::move(ordered);
        return;
    }

    // Every member left waits for another one left: walk back through them until one repeats.
    size_t at = 0;
    while (taken[at]) ++at;
    std::vector<size_t> path;
    // Each step goes to a member that must run earlier, so the path lists the cycle against the
    // update order and is reversed below.
    while (std::ranges::find(path, at) == path.end()) {
        path.push_back(at);
        size_t earlier = 0;
        while (taken[earlier] || !runsBefore[earlier][at]) ++earlier;
        at = earlier;
    }
    // The walk may start outside the cycle. If the path is 0, 2, 3 and leads back to 2, member 0
    // merely waits for the cycle and is dropped.
    path.erase(path.begin(), std::ranges::find(path, at));
    std::ranges::reverse(path);
    std::ranges::rotate(path, std::ranges::min_element(path));  // start at the earliest added
    std::vector<std::string_view> names;
    for (const size_t member : path) names.push_back(members_[member]->Name());
    // Repeating the first name closes the loop in the message, as in "A -> B -> A".
    names.push_back(members_[path.front()]->Name());
    // A sort that fails again after a change counts as a new fault and is reported once more.
    orderErrorReported_ = false;
    orderError_ = fmt::format("the order rules of group {} form a cycle: {} (placing first or last counts as a rule)",
                              Name(), fmt::join(names, " -> "));
    ordered_ = members_;
    throw SystemOrderError(orderError_);
}

}  // namespace Tarvex::Engine
