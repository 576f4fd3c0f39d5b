#include "battle/presentation/field/battle_screen.h"

#include "engine/render/camera.h"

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

Engine::Camera* BattleScreen::FieldCamera(Engine::Runtime& runtime) {
    if (Engine::Camera* camera = WorldCamera()) return camera;
    return Engine::Camera::Main(runtime).Get();
}

void BattleScreen::Clear(const BattleScreen* screen) {
    if (Held().screen == screen) Held() = {};
}

}  // namespace Tarvex::Client
