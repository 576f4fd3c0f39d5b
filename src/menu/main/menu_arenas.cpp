/*
 * Shows one arena model at a time in the menu and keeps it lined up with a canvas rectangle.
 * Enable looks up the profile's arena, fills the panel texts and passes the table's index to
 * ShowArena, which takes the model from the map or has CreateArenaModel make it, then swaps it
 * with the active one. LateUpdate places the container and backdrop afresh each frame, so it
 * follows camera and layout changes. activeArena ties showing and hiding together and is null
 * while no model is shown.
 */
#include "menu/main/menu_arenas.h"

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using namespace Engine;

// Hiding leaves the background as it is; the look changes only when a model is shown.
void MenuArenaBehaviour::Enable(bool toggle) {
    if (toggle) {
        if (Ref<MainBGBehaviour> background = MainBGBehaviour::Instance())
            background->SwitchSetting(BackgroundSettings);
    }
    object().SetActive(toggle);
}

void MenuArenasBehaviour::Describe(Schema<MenuArenasBehaviour>& s) {
    s.Field("ArenaContainer", &MenuArenasBehaviour::ArenaContainer);
    s.Field("anchorRect", &MenuArenasBehaviour::anchorRect);
    s.Field("depth", &MenuArenasBehaviour::depth);
    s.Field("backdrop", &MenuArenasBehaviour::backdrop);
    s.Field("backdropDistance", &MenuArenasBehaviour::backdropDistance);
    s.Field("arenaTitle", &MenuArenasBehaviour::arenaTitle);
    s.Field("arenaNumber", &MenuArenasBehaviour::arenaNumber);
}

void MenuArenasBehaviour::Enable() {
    if (backdrop) backdrop->SetActive(true);
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    Database::BattlefieldInfo info;
    const uint8_t number = world->Profile().CurrentArena().number;
    // When the lookup fails, the texts, activeArenaInfo and the model shown stay as they were,
    // though the backdrop is already on.
    if (!Database::Settings::Get<Database::ArenaSettings>().Index(number, info)) return;
    activeArenaInfo = info;
    if (arenaTitle) arenaTitle->SetText(Database::Locales::Get(info.binary.title));
    // The index counts from zero, so index 0 reads as arena 1.
    if (arenaNumber) arenaNumber->SetText(Database::Locales::Get("locale:1360", info.index + 1));
    ShowArena(info.binary.index);
}

void MenuArenasBehaviour::ShowArena(uint16_t index) {
    MenuArenaBehaviour* model = nullptr;
    if (auto found = InstantiatedArenas.find(index); found != InstantiatedArenas.end()) {
        model = found->second.Get();
    } else {
        model = CreateArenaModel(index, true);
    }
    // A null model keeps the previous arena on screen, and the same model again skips a needless
    // background switch.
    if (!model || model == activeArena.Get()) return;
    if (MenuArenaBehaviour* previous = activeArena.Get()) previous->Enable(false);
    activeArena = Ref<MenuArenaBehaviour>(model);
    model->Enable(true);
}

MenuArenaBehaviour* MenuArenasBehaviour::CreateArenaModel(uint16_t index, bool addedToList) {
    const VisualContent* visuals = VisualContent::Instance();
    if (!visuals || !ArenaContainer) return nullptr;
    const std::string& address = visuals->GetArenaVisualData(index).MenuPrefab;
    if (address.empty()) return nullptr;
    Ref<Object> made = runtime().templates().Instantiate(address, ArenaContainer.Get());
    Ref<MenuArenaBehaviour> model = made ? made->Get<MenuArenaBehaviour>() : Ref<MenuArenaBehaviour>{};
    if (!model) Log::Error("No MenuArenaBehaviour in ArenaMiniaturePrefab! Arena Index: {}", index);
    if (made && !model) made->SetActive(false);
    // A null model is stored too, so a template without the component is made and logged once. The
    // earlier returns store nothing, so those cases are tried again on the next call.
    if (addedToList) InstantiatedArenas[index] = model;
    return model.Get();
}

void MenuArenasBehaviour::HideArena() {
    // Without its island the backdrop would stand alone, a bare panel behind the full-screen shows.
    if (backdrop) backdrop->SetActive(false);
    if (MenuArenaBehaviour* active = activeArena.Get()) active->Enable(false);
    // Without this, ShowArena with the same index would take the hidden model for the one on
    // screen and return early.
    activeArena = {};
}

void MenuArenasBehaviour::LateUpdate() {
    if (!ArenaContainer || !anchorRect) return;
    const UiSystem* ui = UiSystem::Of(runtime());
    Ref<Camera> camera = Camera::Main(runtime());
    if (!ui || !camera) return;
    const std::optional<Rect> rect = ui->ScreenRect(*anchorRect);
    if (!rect) return;
    // Facing along the ray, so that what stands behind the island in the container stays centred behind it.
    const Vec2 screen = ui->screenSize();
    // The division below needs a screen with a real size.
    if (screen.x <= 0 || screen.y <= 0) return;
    const Ray ray = camera->ViewportPointToRay(rect->Centre() / screen);
    const Vec3 direction = Normalized(ray.direction);
    const Quat facing = camera->transform().rotation();
    // The direction has unit length, so the distances are exact: with the defaults the island
    // stands 16 from the ray's origin and the backdrop 17.2.
    ArenaContainer->transform().SetPosition(ray.origin + direction * depth);
    ArenaContainer->transform().SetRotation(facing);
    if (backdrop) {
        backdrop->transform().SetPosition(ray.origin + direction * (depth + backdropDistance));
        backdrop->transform().SetRotation(facing);
    }
}

}  // namespace Tarvex::Client
