#include "battle/presentation/field/battle_screen.h"

namespace Tarvex::Client {
namespace {

struct CurrentScreen {
    BattleScreen* screen = nullptr;
    Engine::Ref<const Engine::Tracked> owner;
};

CurrentScreen& Held() {
    static CurrentScreen held;
    return held;
}

}  // namespace

BattleScreen* BattleScreen::Current() {
    CurrentScreen& held = Held();
    return held.owner ? held.screen : nullptr;
}

void BattleScreen::SetCurrent(BattleScreen* screen, const Engine::Tracked& owner) {
    Held() = CurrentScreen{screen, Engine::Ref<const Engine::Tracked>(&owner)};
}

void BattleScreen::Clear(const BattleScreen* screen) {
    if (Held().screen == screen) Held() = {};
}

}  // namespace Tarvex::Client
