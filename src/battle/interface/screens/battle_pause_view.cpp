#include "battle/interface/screens/battle_pause_view.h"

#include "battle/interface/screens/battle_instance_interface.h"

namespace Tarvex::Client {

using Database::BattleInstanceStatus;

namespace {

void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool BattlePauseViewBehaviour::ShowsPauseControl(BattleInstanceStatus status) {
    return status == BattleInstanceStatus::Playing || status == BattleInstanceStatus::AdditionalTIme ||
           status == BattleInstanceStatus::FastKillingHeroes;
}

bool BattlePauseViewBehaviour::ShowsPausedCover(BattleInstanceStatus status) {
    return status == BattleInstanceStatus::Pause;
}

void BattlePauseViewBehaviour::Update() {
    const Engine::Ref<BattleInstanceInterface> root = BattleInstanceInterface::Instance();
    const auto battle = root ? root->Battle() : std::nullopt;
    const BattleInstanceStatus status = battle ? battle->status : BattleInstanceStatus::Waiting;
    Show(pauseControl, ShowsPauseControl(status));
    Show(pausedCover, ShowsPausedCover(status));
}

}  // namespace Tarvex::Client
