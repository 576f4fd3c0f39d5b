/*
 * Builds the client world, keeps a pointer to the running one and sorts the client's systems into
 * its groups. The constructor registers the world, makes the two root groups and asks for the
 * observer connection; AddSystems then creates the listed systems and places them through
 * GroupFor. The battle and home groups and both transports are made on first request and reused
 * afterwards. The remaining methods record which kind of battle runs and pass the lost-connection
 * state to the overlay.
 */
#include "client/app/client_world.h"

#include <stdexcept>

#include "client/app/system_groups.h"
#include "client/net/observer_components.h"
#include "data/lifetimes.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

/// The client world of the running client, held for as long as it lives.
ClientWorld*& Current() { return Database::ClientLifetime().Of<Database::Held<struct WorldTag, ClientWorld*>>().value; }

// The battle cases call Battle() for its effect: BattleSystems must exist and sit under the
// simulation group before a battle subgroup is filled. SimulationRoot leaves the switch and takes
// the final return.
Engine::SystemGroup& GroupFor(ClientWorld& world, ClientGroup group) {
    switch (group) {
        case ClientGroup::InitializationRoot: return world.GetOrCreateSystem<InitializationSystemGroup>();
        case ClientGroup::SimulationRoot: break;
        case ClientGroup::BattleInitialization: world.Battle(); return world.GetOrCreateSystem<BattleInitialization>();
        case ClientGroup::BattleSimulation: world.Battle(); return world.GetOrCreateSystem<BattleSimulation>();
        case ClientGroup::BattlePresentation: world.Battle(); return world.GetOrCreateSystem<BattlePresentation>();
    }
    return world.GetOrCreateSystem<SimulationSystemGroup>();
}

}  // namespace

// Cuts at the last "::", so "Tarvex::Client::HomeSystems" gives "Tarvex::Client". A name without
// "::" gives an empty view, which AddSystems does not match.
std::string_view SystemType::Namespace() const {
    const size_t last = name.rfind("::");
    return last == std::string_view::npos ? std::string_view{} : name.substr(0, last);
}

ClientWorld& ClientOf(Engine::System& system) {
    auto* client = dynamic_cast<ClientWorld*>(&system.world());
    if (!client) throw std::logic_error(fmt::format("{} runs only in the client world", system.Name()));
    return *client;
}

ClientWorld::ClientWorld(std::string name, ClientEnvironment environment)
    : World(std::move(name)), environment_(std::move(environment)) {
    // Checked before anything else because platform() and clock() dereference these pointers
    // without a test. The member is read, as the parameter has been moved from.
    if (!environment_.platform || !environment_.clock)
        throw std::invalid_argument("the client world needs a platform and a clock");
    Current() = this;
    AddRootGroup<InitializationSystemGroup>();
    const Database::PlayerProfileDevice device = ReadDevice(platform());
    Log::Info("ObserverConnect add ClientWorld");
    ObserverConnect(device);
    auto& simulation = AddRootGroup<SimulationSystemGroup>();
    simulation.Add<BeginSimulationCommands>();
    simulation.Add<EndSimulationCommands>();
}

ClientWorld::~ClientWorld() {
    // If a newer world has registered itself meanwhile, its pointer must survive the end of the
    // older one.
    if (Current() == this) Current() = nullptr;
}

ClientWorld* ClientWorld::Instance() { return Current(); }

Engine::Transport& ClientWorld::ObserverTransport() {
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!observerTransport_) observerTransport_ = Engine::Transport::CreateClient();
    if (!observerTransport_) throw std::runtime_error("the observer transport cannot open a socket");
    return *observerTransport_;
}

Engine::Transport& ClientWorld::GameServerTransport() {
    if (!gameServerTransport_) gameServerTransport_ = Engine::Transport::CreateClient();
    if (!gameServerTransport_) throw std::runtime_error("the game-server transport cannot open a socket");
    return *gameServerTransport_;
}

Database::PlayerProfileDevice ClientWorld::ReadDevice(const Engine::Platform& platform) {
    const Engine::DeviceInfo& info = platform.Device();
    Database::PlayerProfileDevice device;
    device.device_id(info.id);
    device.device_model(info.model);
    device.operating_system(info.system);
    device.memory_size(info.memoryMegabytes);
    return device;
}

void ClientWorld::ObserverConnect(const Database::PlayerProfileDevice& device) {
    // The entity created below carries this component, so a second call, such as the one from
    // LoadingBehaviour, adds no second request.
    if (With<ObserverConnectionAuthorization>().Any()) return;
    Create(ObserverConnectionRequest{}, ObserverConnectionAuthorization::FromDevice(device));
}

void ClientWorld::AddSystems(const SystemTypeList& types) {
    for (const SystemType& type : types) {
        // The match is exact: a type in Tarvex::Client::Flow is skipped too.
        if (type.Namespace() != kSystemNamespace) continue;
        Engine::System& system = type.create(*this);
        // Noted before the group test, so that a touch-input system which already has a group is
        // still found.
        if (auto* input = dynamic_cast<TouchInputSystem*>(&system)) touchInput_ = input;
        if (system.Group()) continue;  // a group's own child, or placed already
        GroupFor(*this, type.group).Add(system);
    }
}

BattleSystems& ClientWorld::Battle() {
    // GetOrCreateSystem does not tell whether the system is new; this lookup does, so the group is
    // added to the simulation group on first use only.
    if (auto* battle = GetExistingSystem<BattleSystems>()) return *battle;
    auto& battle = GetOrCreateSystem<BattleSystems>();
    GetOrCreateSystem<SimulationSystemGroup>().Add(battle);
    return battle;
}

HomeSystems& ClientWorld::Home() {
    if (auto* home = GetExistingSystem<HomeSystems>()) return *home;
    auto& home = GetOrCreateSystem<HomeSystems>();
    GetOrCreateSystem<SimulationSystemGroup>().Add(home);
    return home;
}

ProfileInstance& ClientWorld::Profile() {
    ProfileInstance* profile = Home().UserProfile();
    if (!profile) throw std::logic_error("the profile mirror is made when the flow first switches the menu root");
    return *profile;
}

void ClientWorld::StartRatingBattle() {
    isLocal_ = false;
    isSandbox = false;
}

void ClientWorld::StartLocalBattle(const Database::ObserverBattle& battle) {
    // The flags are set before the entity exists, so whoever finds the battle already sees it as
    // local.
    isLocal_ = true;
    isSandbox = false;
    Create(battle);
}

void ClientWorld::ShowLostConnection(bool shown) {
    // Kept even without an overlay, so IsLostConnectionShown still answers.
    lostConnectionShown_ = shown;
    if (overlay_) overlay_->ShowLostConnection(shown);
}

}  // namespace Tarvex::Client
