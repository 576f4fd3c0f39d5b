#pragma once

#include <cstdint>
#include <memory>

#include "client/app/system_types.h"
#include "engine/ecs/system_group.h"

// The groups of the client world. Each frame runs the initialization root, then the simulation root.
namespace Tarvex::Client {

class ProfileInstance;

/// The first root group: the flow state machine and the observer connection.
class InitializationSystemGroup : public Engine::SystemGroup {};

/// The second root group: the battle and menu groups and the systems without a group of their own.
class SimulationSystemGroup : public Engine::SystemGroup {};

/// Plays back its buffers at the start of the simulation root.
class BeginSimulationCommands : public Engine::CommandBufferSystem {
public:
    BeginSimulationCommands() { UpdateFirst(); }
};

/// Plays back its buffers at the end of the simulation root, after the battle and menu groups.
class EndSimulationCommands : public Engine::CommandBufferSystem {
public:
    EndSimulationCommands() { UpdateLast(); }
};

class BattleInitialization : public Engine::SystemGroup {};
class BattleSimulation : public Engine::SystemGroup {};
class BattlePresentation : public Engine::SystemGroup {};

/// The battle root. Creating it loads the design database and starts the client's battle clock, which only grows.
/// Its three child groups are off until the flow switches them on for a battle.
class BattleSystems : public Engine::SystemGroup {
public:
    static constexpr ClientGroup kGroup = ClientGroup::SimulationRoot;

    /// 0 when the design database matched the application version and loaded whole, non-zero otherwise.
    uint8_t versionResult() const { return versionResult_; }

    /// Whole milliseconds since the group was created: the client's clock for snapshots and the game-server offset.
    int64_t CurrentTime() const;
    /// Seconds between the last two updates.
    float DeltaTime() const { return deltaTime_; }

    void Initialization(bool on);
    void Simulation(bool on);
    void Presentation(bool on);
    bool IsSimulationOn() const { return active_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int64_t start_ = 0;  // clock milliseconds at creation
    int64_t lastTime_ = 0;
    float deltaTime_ = 0;
    bool active_ = false;
    uint8_t versionResult_ = 1;
};

class MenuSystemsGroup : public Engine::SystemGroup {};
class TechnicalSystemGroup : public Engine::SystemGroup {};
class GameStockSystemsGroup : public Engine::SystemGroup {};
class CardsCollectionSystemsGroup : public Engine::SystemGroup {};

/// The touch input of the scenes, which the menu root takes while the menu is up. Implemented above the client.
class TouchInputSystem : public Engine::System {
public:
    std::string UITag;
    std::string UIName;
    /// Forgets the UI ray-casters it has collected.
    virtual void Clear() = 0;
};

/// The menu root. It updates its children, then the touch input, only while active.
class HomeSystems : public Engine::SystemGroup {
public:
    static constexpr ClientGroup kGroup = ClientGroup::SimulationRoot;

    bool IsActive() const { return active_; }
    /// Switches the menu on or off, taking the touch input for the menu's canvas or letting it go.
    void Initialization(bool on);
    /// Switches the menu on or off and the touch input with it; the first call also makes the profile mirror.
    void Simulation(bool on);
    /// The profile mirror, made by the first Simulation call and kept for the life of the world; null before.
    ProfileInstance* UserProfile() const { return userProfile_.get(); }
    /// The touch input while the menu has it.
    TouchInputSystem* input() const { return input_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    TouchInputSystem* FindInput();
    void EnableInput(TouchInputSystem& input);

    bool active_ = false;
    TouchInputSystem* input_ = nullptr;
    std::shared_ptr<ProfileInstance> userProfile_;
};

}  // namespace Tarvex::Client
