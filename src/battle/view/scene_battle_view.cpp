/*
 * Passes each call of the battle flow on to the part that can serve it: the interface root, the
 * unit pooler, the result window, the stored result or the client world. The scene's parts are
 * looked up anew at each use and nothing is kept here, so no pointer is left over when a scene is
 * replaced. A result has to be stored before the victory question is asked, since the answer comes
 * from that store.
 */
#include "battle/view/scene_battle_view.h"

#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/battle_instance_interface.h"
#include "battle/interface/screens/neighbour_views.h"
#include "battle/presentation/sync/register_sync.h"
#include "battle/presentation/units/object_pools.h"
#include "client/app/client_world.h"
#include "client/audio/unit_sounds.h"
#include "data/lifetimes.h"

namespace Tarvex::Client {

namespace {

Engine::Ref<BattleInstanceInterface> Root() { return BattleInstanceInterface::Instance(); }

}  // namespace

bool SceneBattleView::IsBattleSceneReady() const { return static_cast<bool>(Root()); }

void SceneBattleView::InitDeck(const Database::BattlePlayerDeck& deck) {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->InitDeck(deck);
}

void SceneBattleView::InitHero(uint16_t hero) {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->InitHero(hero);
}

void SceneBattleView::DisableMinionsHpBars() {
    if (ObjectPooler* pooler = ObjectPooler::instance()) pooler->DisableMinionsHpBars();
}

void SceneBattleView::InitSkills(const Database::BinarySkill& skill1, const Database::BinarySkill& skill2,
                                 bool isGameReloaded) {
    if (auto root = Root()) root->InitSkills(skill1, skill2, isGameReloaded);
}

void SceneBattleView::SetNames(const std::string& name, bool me) {
    if (auto root = Root()) root->SetNames(name, me);
}

void SceneBattleView::HideHpInTutorial() {
    if (auto root = Root()) root->HideHpInTutorial();
}

void SceneBattleView::SetBattleData(const Database::BattleRatingResultReward& result) { StoreBattleResult(result); }

bool SceneBattleView::IsVictory() const { return StoredResultIsVictory(); }

void SceneBattleView::InitBattleFinishWindow() {
    if (auto root = Root()) root->InitBattleFinishWindow();
}

// False means that no window took the callback, so it will not run and the caller must deal with
// the reply itself. After true, running it is up to the window.
bool SceneBattleView::FinishWindowSetEnemies(const Opponents& opponents, Callback done) {
    Engine::Ref<BattleFinishWindowBehaviour> window = BattleFinishWindowBehaviour::Instance();
    if (!window) return false;
    window->SetEnemies(opponents, std::move(done));
    return true;
}

void SceneBattleView::RestoreFlags() { RestoreFieldFlags(); }

// Without a client world the replication reset is skipped, while the sounds and the battle-long
// data are still cleared.
void SceneBattleView::ResetBattleState() {
    if (ClientWorld* world = ClientWorld::Instance()) ResetReplication(*world);
    MinionsSoundsManager::ClearAll();
    Database::BattleLifetime().Reset();
}

}  // namespace Tarvex::Client
