#pragma once

#include "battle/presentation/field/battle_screen.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Tarvex::Testing {

/// A battle screen that holds the units' health panels and nothing else: no cameras, clock or star views.
class PanelsScreen : public Engine::Behaviour, public Client::BattleScreen {
public:
    Engine::Object* CanvasObject() override { return &object(); }
    Engine::Camera* InterfaceCamera() override { return nullptr; }
    Engine::Camera* WorldCamera() override { return nullptr; }
    Engine::Transform* PanelsContainer() override { return &transform(); }
    Client::SimpleTimerBehaviour* BattleTimer() override { return nullptr; }
    Client::UpStarsView* PlayerStarsView() override { return nullptr; }
    Client::UpStarsView* EnemyStarsView() override { return nullptr; }
    bool IsGameReloaded() const override { return false; }
    void SetBattleTime(int32_t, bool) override {}

protected:
    void Awake() override { SetCurrent(this, *this); }
    void OnDestroy() override { Clear(this); }
};

}  // namespace Tarvex::Testing
