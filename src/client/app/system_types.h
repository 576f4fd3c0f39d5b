#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace Tarvex::Client {

/// The groups of the client world that a system can be placed in.
enum class ClientGroup {
    InitializationRoot,    ///< runs first each frame: the flow and the observer connection
    SimulationRoot,        ///< runs second; also where a system without a group goes
    BattleInitialization,  ///< in BattleSystems; on only during a battle
    BattleSimulation,      ///< in BattleSystems, after BattleInitialization
    BattlePresentation,    ///< in BattleSystems, after BattleSimulation
};

/// A system type that the client world may create: its name as the compiler spells it (namespace included), its
/// group, and how to create it.
///
/// A system class states its group with `static constexpr ClientGroup kGroup`; one that states none goes to the
/// simulation root. Order rules go in the class's constructor (UpdateBefore, UpdateAfter) and requirements in its
/// OnCreate, so that the system keeps them wherever it is created.
struct SystemType {
    std::string_view name;
    ClientGroup group = ClientGroup::SimulationRoot;
    /// Creates the system in the world, or finds the one there.
    std::function<Engine::System&(Engine::World&)> create;

    /// The namespace part of `name`: "Tarvex::Client" for "Tarvex::Client::ObserverSendSystem".
    std::string_view Namespace() const;
};

template <std::derived_from<Engine::System> T>
SystemType SystemTypeOf() {
    ClientGroup group = ClientGroup::SimulationRoot;
    if constexpr (requires { T::kGroup; }) group = T::kGroup;
    return SystemType{
        Engine::Detail::SpelledTypeName<T>(),
        group,
        [](Engine::World& world) -> Engine::System& { return world.GetOrCreateSystem<T>(); },
    };
}

/// Every system type that the application knows, in the order their folders registered them. Each folder adds its
/// own in one Register function.
using SystemTypeList = std::vector<SystemType>;

}  // namespace Tarvex::Client
