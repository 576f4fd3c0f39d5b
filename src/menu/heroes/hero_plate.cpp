/*
 * Shows the selected hero's level and names in the hero's colour. Start subscribes to profile
 * updates and hero selection and draws once; Redraw reads everything afresh from the profile, so
 * the order of the two events does not matter.
 */
#include "menu/heroes/hero_plate.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "menu/main/main_window.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

void HeroPlateBehaviour::Describe(Schema<HeroPlateBehaviour>& s) {
    s.Field("Level", &HeroPlateBehaviour::Level);
    s.Field("Names", &HeroPlateBehaviour::Names);
    s.Operation("Open", &HeroPlateBehaviour::Open);
}

void HeroPlateBehaviour::Start() {
    ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    Listen(profile->PlayerProfileUpdated, [this] { Redraw(); });
    Listen(profile->HeroSelectEvent, [this](uint16_t) { Redraw(); });
    Redraw();
}

void HeroPlateBehaviour::Redraw() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const Database::BinaryHero* hero = Database::Heroes::Instance().Find(profile->SelectedHero());
    if (!hero) return;
    const Color colour = Color::Parse(hero->color).value_or(Color::White());
    if (Names) {
        Names->SetName(hero->title, colour);
        Names->SetSecondName(hero->second_name, colour);
    }
    Database::PlayerProfileHero owned;
    // GetPlayerHero fills the record and tells whether the player owns the hero; a hero not owned
    // reads level 1.
    if (Level) Level->SetText(profile->GetPlayerHero(hero->index, owned) ? std::to_string(owned.level()) : "1");
}

void HeroPlateBehaviour::Open() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    // The cast gives null when the main window is of another class, and the tap then does nothing.
    if (auto* main = dynamic_cast<MainWindowBehaviour*>(manager->MainWindow.Get())) main->Hero();
}

}  // namespace Tarvex::Client
