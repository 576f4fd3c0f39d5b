/*
 * Drives the two roots that hold the battle and the menu. The battle root loads the design
 * database on creation, keeps its own millisecond clock and creates its child groups switched off;
 * the menu root updates its children, then the touch input it holds, only while active. Both are
 * switched from outside through Initialization and Simulation, the battle root also through
 * Presentation.
 */
#include "client/app/system_groups.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/core/log.h"

namespace Tarvex::Client {

namespace {
constexpr std::string_view kMenuUiTag = "HomeUI";
constexpr std::string_view kMenuUiName = "ProfileInterface";
}  // namespace

void BattleSystems::OnCreate() {
    ClientWorld& client = ClientOf(*this);
    versionResult_ = Database::BinaryDatabase::Instance().Read(client.environment().database);
    Add<BattleInitialization>().SetEnabled(false);
    Add<BattleSimulation>().UpdateAfter<BattleInitialization>().SetEnabled(false);
    Add<BattlePresentation>().UpdateAfter<BattleSimulation>().SetEnabled(false);
    start_ = client.clock().Milliseconds();
    lastTime_ = 0;
}

void BattleSystems::OnDestroy() { Database::BinaryDatabase::Instance().Dispose(); }

int64_t BattleSystems::CurrentTime() const {
    return static_cast<ClientWorld&>(world()).clock().Milliseconds() - start_;
}

// The delta is set before the children run, so they read this frame's value. Updates at 1000 and
// 1016 ms give 0.016 s; the first one spans the whole time since creation, because lastTime_
// starts at 0.
void BattleSystems::OnUpdate() {
    const int64_t now = CurrentTime();
    deltaTime_ = static_cast<float>(now - lastTime_) * 0.001f;
    lastTime_ = now;
    UpdateSystems();
}

void BattleSystems::Initialization(bool on) { world().GetOrCreateSystem<BattleInitialization>().SetEnabled(on); }

// Only this switch sets active_, so IsSimulationOn does not follow the other two groups.
void BattleSystems::Simulation(bool on) {
    world().GetOrCreateSystem<BattleSimulation>().SetEnabled(on);
    active_ = on;
}

void BattleSystems::Presentation(bool on) { world().GetOrCreateSystem<BattlePresentation>().SetEnabled(on); }

void HomeSystems::OnCreate() {
    Add<MenuSystemsGroup>();
    Add<TechnicalSystemGroup>().UpdateBefore<MenuSystemsGroup>();
    Add<GameStockSystemsGroup>().UpdateAfter<MenuSystemsGroup>();
    Add<CardsCollectionSystemsGroup>().UpdateAfter<MenuSystemsGroup>();
}

void HomeSystems::OnUpdate() {
    if (!active_) return;
    UpdateSystems();
    if (input_) input_->Update();
}

TouchInputSystem* HomeSystems::FindInput() { return ClientOf(*this).touchInput(); }

void HomeSystems::EnableInput(TouchInputSystem& input) {
    input.UITag = kMenuUiTag;
    input.UIName = kMenuUiName;
    input.Clear();
    input.SetEnabled(true);
}

void HomeSystems::Initialization(bool on) {
    active_ = on;
    if (on) {
        input_ = FindInput();
        if (input_) EnableInput(*input_);
        return;
    }
    if (input_) input_->SetEnabled(false);
    input_ = nullptr;
}

// Looks the input up afresh and leaves input_ alone, which only Initialization sets and clears.
void HomeSystems::Simulation(bool on) {
    active_ = on;
    if (TouchInputSystem* input = FindInput()) {
        if (on) {
            EnableInput(*input);
        } else {
            input->SetEnabled(false);
        }
    }
    if (!userProfile_) userProfile_ = std::make_shared<ProfileInstance>(ClientOf(*this));
}

}  // namespace Tarvex::Client
