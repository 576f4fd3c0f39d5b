#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace Tarvex::Engine {

/// Order rules of a group that contradict each other; the message names the systems of the cycle.
class SystemOrderError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A system that updates its member systems, which may be groups in turn.
///
/// Update order: the members placed First, then the others, then those placed Last. Within that and the
/// members' UpdateBefore and UpdateAfter rules, the earliest-added member that may go next goes next.
/// A disabled group updates none of its members. Derive to do more around UpdateSystems.
class SystemGroup : public System {
public:
    /// Creates T in this world when needed and makes it a member.
    template <std::derived_from<System> T>
    T& Add() {
        T& system = world().GetOrCreateSystem<T>();
        Add(system);
        return system;
    }
    /// Adding a member again does nothing; a system of another group, this group or one that holds it
    /// throws std::logic_error.
    void Add(System& system);

    /// The members in update order. Throws SystemOrderError while the rules form a cycle.
    std::span<System* const> Systems();

protected:
    void OnUpdate() override { UpdateSystems(); }

    /// Updates the members in order. Contradicting rules are reported as one fault, after which the
    /// members run in the order they were added until the rules change.
    void UpdateSystems();

private:
    bool OrderChanged() const;
    void Sort();

    std::vector<System*> members_;  // in the order added
    std::vector<System*> ordered_;
    bool sorted_ = false;
    std::string orderError_;  // of the last sort
    bool orderErrorReported_ = false;
};

}  // namespace Tarvex::Engine
