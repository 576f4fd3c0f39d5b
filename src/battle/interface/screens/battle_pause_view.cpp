/*
 * Polls the current battle on each update and switches two scene objects to match: the static
 * tests decide from status and tutorial flag, Update applies them.
 */
#include "battle/interface/screens/battle_pause_view.h"

#include "battle/interface/screens/battle_instance_interface.h"

namespace Tarvex::Client {

using Database::BattleInstanceStatus;

namespace {

void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    // Only a change reaches SetActive, so the repeated calls from Update leave an object already
    // in the wanted state alone.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool BattlePauseViewBehaviour::ShowsPauseControl(const Database::BattleInstance& battle) {
    const BattleInstanceStatus status = battle.status;
    return !battle.isTutorial &&
           (status == BattleInstanceStatus::Playing || status == BattleInstanceStatus::AdditionalTIme ||
            status == BattleInstanceStatus::FastKillingHeroes);
}

bool BattlePauseViewBehaviour::ShowsPausedCover(const Database::BattleInstance& battle) {
    return !battle.isTutorial && battle.status == BattleInstanceStatus::Pause;
}

void BattlePauseViewBehaviour::Update() {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    // Without a root or a battle this is empty, and both objects are hidden instead of keeping
    // their last state.
    const auto battle = root ? root->Battle() : std::nullopt;
    Show(pauseControl, battle && ShowsPauseControl(*battle));
    Show(pausedCover, battle && ShowsPausedCover(*battle));
}

}  // namespace Tarvex::Client
