/*
 * Shows the passage from the previous arena's model to the new one. TryStartShow decides whether a
 * show is due, builds the old model, binds both models to the timeline, places the masks and
 * leaves the start to StartWhenReady, which waits for a clear screen. The timeline's signals then
 * change the background, recheck the loot boxes and give the controls back, and its Stopped event
 * leads to OnShowStopped, which removes the old model. `prevArena` marks a running show: it is set
 * once the old model exists and cleared at the end, and while set it keeps a second show from
 * starting.
 */
#include "menu/main/arena_change_show.h"

#include "client/app/client_world.h"
#include "client/battle_result/battle_data_container.h"
#include "client/profile/profile_instance.h"
#include "client/ui/loading_cover.h"
#include "client/ui/window_manager.h"
#include "data/database/locales.h"
#include "data/lifetimes.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menu/main/main_background.h"
#include "menu/main/main_window.h"
#include "menu/main/menu_arenas.h"
#include "menu/main/menu_heroes.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

namespace {

// Null until the world exists and its profile is built; callers treat that as having no profile.
ProfileInstance* Profile() {
    ClientWorld* world = ClientWorld::Instance();
    return world && world->Profile().IsBuilt() ? &world->Profile() : nullptr;
}

void Place(const Ref<Object>& mask, Vec2 position, Vec3 scale) {
    if (!mask) return;
    if (Engine::RectTransform* rect = mask->transform().rect()) rect->anchoredPosition = position;
    mask->transform().SetLocalScale(scale);
}

void SetPicture(const Ref<Object>& mask, const std::string& sprite) {
    // An empty name leaves the picture the object already has.
    if (!mask || sprite.empty()) return;
    if (const Ref<Engine::UiImage> image = mask->Get<Engine::UiImage>()) image->sprite = sprite;
}

void SetParticles(const Ref<Object>& mask, const std::string& sprite) {
    if (!mask || sprite.empty()) return;
    if (const Ref<Engine::ParticleSystem> particles = mask->Get<Engine::ParticleSystem>()) particles->sprite = sprite;
}

}  // namespace

void MainMenuArenaChangeBehaviour::Describe(Engine::Schema<MainMenuArenaChangeBehaviour>& s) {
    s.Field("MainWindow", &MainMenuArenaChangeBehaviour::MainWindow);
    s.Field("ArenaChangeEffect", &MainMenuArenaChangeBehaviour::ArenaChangeEffect);
    s.Field("director", &MainMenuArenaChangeBehaviour::director);
    s.Field("ArenaContainer", &MainMenuArenaChangeBehaviour::ArenaContainer);
    s.Field("ArenaNameText", &MainMenuArenaChangeBehaviour::ArenaNameText);
    s.Field("backgroundChangeTime", &MainMenuArenaChangeBehaviour::backgroundChangeTime);
    s.Field("RaycasterObjects", &MainMenuArenaChangeBehaviour::RaycasterObjects);
    s.Field("TransMaskFromLeft", &MainMenuArenaChangeBehaviour::TransMaskFromLeft);
    s.Field("TransMaskFromRight", &MainMenuArenaChangeBehaviour::TransMaskFromRight);
    s.Field("MaskFromLeft", &MainMenuArenaChangeBehaviour::MaskFromLeft);
    s.Field("MaskFromRight", &MainMenuArenaChangeBehaviour::MaskFromRight);
    s.Field("TransMaskToLeft", &MainMenuArenaChangeBehaviour::TransMaskToLeft);
    s.Field("TransMaskToRight", &MainMenuArenaChangeBehaviour::TransMaskToRight);
    s.Field("MaskToLeft", &MainMenuArenaChangeBehaviour::MaskToLeft);
    s.Field("MaskToRight", &MainMenuArenaChangeBehaviour::MaskToRight);
    s.Field("MasksDataList", &MainMenuArenaChangeBehaviour::MasksDataList);
    s.Field("WaitForTutorMenu", &MainMenuArenaChangeBehaviour::WaitForTutorMenu);
    s.Field("IsForced", &MainMenuArenaChangeBehaviour::IsForced);
    s.Operation("OnEnableBgSignal", &MainMenuArenaChangeBehaviour::OnEnableBgSignal);
    s.Operation("OnEnableChangeLootboxSignal", &MainMenuArenaChangeBehaviour::OnEnableChangeLootboxSignal);
    s.Operation("OnEnableInteractiveSignal", &MainMenuArenaChangeBehaviour::OnEnableInteractiveSignal);
}

Engine::Event<>& MainMenuArenaChangeBehaviour::ChangeArenaDone() {
    return Database::ClientLifetime().Of<Database::Held<MainMenuArenaChangeBehaviour, Engine::Event<>>>().value;
}

MasksData MainMenuArenaChangeBehaviour::GetMasksData(uint16_t arenaId) const {
    // The first entry wins if an id is listed twice. An empty list gives default data with empty
    // names; PlaceMasks then still moves and scales the masks but leaves their sprites as they
    // are.
    for (const MasksData& data : MasksDataList) {
        if (data.ArenaId == arenaId) return data;
    }
    return MasksDataList.empty() ? MasksData{} : MasksDataList.front();
}

void MainMenuArenaChangeBehaviour::SetRaycasts(bool on) {
    for (const Ref<Object>& item : RaycasterObjects) {
        if (!item) continue;
        if (const Ref<Engine::Canvas> canvas = item->Get<Engine::Canvas>()) canvas->raycasts = on;
        if (const Ref<Engine::CanvasGroup> group = item->Get<Engine::CanvasGroup>()) group->blocksRaycasts = on;
    }
}

void MainMenuArenaChangeBehaviour::PlaceMasks(const MasksData& data, bool from) {
    const Ref<Object>& transLeft = from ? TransMaskFromLeft : TransMaskToLeft;
    const Ref<Object>& transRight = from ? TransMaskFromRight : TransMaskToRight;
    const Ref<Object>& left = from ? MaskFromLeft : MaskToLeft;
    const Ref<Object>& right = from ? MaskFromRight : MaskToRight;
    // The names cross over here: the TransMask...Material fields go to the particle masks, while
    // the TransMask...Texture fields go to the plain masks' pictures. `from` picks the set for the
    // arena being left, otherwise the one being reached.
    SetParticles(transLeft, data.TransMaskLeftMaterial);
    Place(transLeft, data.TransMaskLeftPosition, data.TransMaskLeftScale);
    SetPicture(left, data.TransMaskLeftTexture);
    Place(left, data.MaskLeftPosition, data.MaskLeftScale);
    SetParticles(transRight, data.TransMaskRightMaterial);
    Place(transRight, data.TransMaskRightPosition, data.TransMaskRightScale);
    SetPicture(right, data.TransMaskRightTexture);
    Place(right, data.MaskRightPosition, data.MaskRightScale);
}

void MainMenuArenaChangeBehaviour::TryStartShow() {
    const ProfileInstance* profile = Profile();
    const Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    // A missing profile, a profile in the battle tutorial or a missing battle result all count as
    // no new arena; IsForced passes over these.
    const bool newArena = profile && !profile->IsBattleTutorial() && result && result->CheckForNewArenaForChanged();
    if (!IsForced && !newArena) return;
    const Ref<MenuArenasBehaviour> arenas = MenuArenasBehaviour::Instance();
    // A show already running, or no model of the new arena to carry the player to.
    if (prevArena || !arenas || !arenas->GetActiveArena()) return;
    // Controls go off only after the checks above, so a call that starts nothing leaves them
    // alone. The one later return puts them back on; otherwise OnEnableInteractive does.
    SetRaycasts(false);
    const uint16_t hero = profile ? profile->SelectedHero() : 0;
    if (const Ref<MenuHeroesBehaviour> heroes = MenuHeroesBehaviour::Instance())
        heroes->PlayIdle(hero, kHeroIdleSeconds);
    const Database::BattlefieldInfo& reached = arenas->GetActiveArenaInfo();
    if (ArenaNameText) {
        if (const Ref<Engine::Text> text = ArenaNameText->GetInChildren<Engine::Text>(Engine::Inactive::Include)) {
            text->SetText(Database::Locales::Get(reached.binary.title));
        }
    }
    const uint16_t index = reached.binary.index;
    // The arena before the first is the tutorial one: index 4 gives 3, index 1 gives
    // TUTORIAL_ARENA_ID.
    const uint16_t previous = index == 1 ? MenuArenasBehaviour::TUTORIAL_ARENA_ID : static_cast<uint16_t>(index - 1);
    MenuArenaBehaviour* model = arenas->CreateArenaModel(previous, false);
    if (!model) {
        SetRaycasts(true);
        return;
    }
    // The local placement is kept, so the model stands relative to the container instead of
    // holding its old world position.
    if (ArenaContainer) model->object().SetParent(ArenaContainer.Get(), Engine::Keep::Local);
    model->Enable(true);
    prevArena = Ref<MenuArenaBehaviour>(model);
    nextArena = Ref<MenuArenaBehaviour>(arenas->GetActiveArena());
    // Hidden so that the old model stands alone at first; OnShowStopped makes it active again.
    nextArena->object().SetActive(false);
    if (director) {
        director->SetBinding(kPrevTrack, &prevArena->object());
        director->SetBinding(kNextTrack, &nextArena->object());
        // OnShowStopped removes this listener again, so a later show, which adds its own, does not
        // run the ending twice.
        Listen(director->Stopped, [this] { OnShowStopped(); });
    }
    PlaceMasks(GetMasksData(previous), true);
    PlaceMasks(GetMasksData(index), false);
    StartRoutine(StartWhenReady());
}

Engine::Routine MainMenuArenaChangeBehaviour::StartWhenReady() {
    // The show is for the player to see: not under the menu tutorial, nor under the loading cover.
    while (WaitForTutorMenu || ScreenCovered()) co_await Engine::NextFrame();
    // The new arena is reported as shown only after the wait, not in TryStartShow, so a menu left
    // while still waiting has not used up the show.
    if (const Ref<BattleDataContainer> result = BattleDataContainer::Instance()) result->NewArenaForChangedShown();
    if (ArenaChangeEffect) ArenaChangeEffect->SetActive(true);
    if (director && !director->IsPlaying()) director->Play();
}

void MainMenuArenaChangeBehaviour::OnEnableBgSignal() {
    const ProfileInstance* profile = Profile();
    if (const Ref<MenuHeroesBehaviour> heroes = MenuHeroesBehaviour::Instance(); heroes && profile) {
        heroes->PlayHelloIdle(profile->SelectedHero());
    }
    const Ref<MainBGBehaviour> background = MainBGBehaviour::Instance();
    if (background) {
        // The usual time is saved before it is overwritten, and ResetChangeTime comes after
        // Enable, so the new arena is enabled while the show's time is in force. With changeTime 3
        // and backgroundChangeTime 1, changeTimeTemp holds 3 and Enable runs under 1.
        background->changeTimeTemp = background->changeTime;
        background->changeTime = backgroundChangeTime;
    }
    if (nextArena) nextArena->Enable(true);
    if (background) background->ResetChangeTime();
}

void MainMenuArenaChangeBehaviour::OnEnableChangeLootboxSignal() {
    if (!MainWindow || !MainWindow->loots) return;
    for (const Ref<LootBoxBehaviour>& slot : MainWindow->loots->GetBoxes()) {
        if (slot) slot->CheckBooster();
    }
}

void MainMenuArenaChangeBehaviour::OnEnableInteractive() {
    // Raycasts are on before the event goes out, so listeners find the controls given back. This
    // does not clear `prevArena`: until OnShowStopped runs, IsShowing still answers true.
    SetRaycasts(true);
    ChangeArenaDone().Invoke();
}

void MainMenuArenaChangeBehaviour::OnShowStopped() {
    if (nextArena) nextArena->object().SetActive(true);
    if (MainWindow && MainWindow->LeftContainer) MainWindow->LeftContainer->SetActive(true);
    // The show destroys only the model it had created; `nextArena` came from MenuArenasBehaviour
    // and stays. The reference is cleared after the call that needs it, which lets TryStartShow
    // start another show.
    if (prevArena) Engine::Destroy(prevArena->object());
    prevArena = {};
    if (ArenaChangeEffect) ArenaChangeEffect->SetActive(false);
    if (director) director->Stopped.Remove(*this);
    if (const Ref<WindowManager> manager = WindowManager::Instance()) {
        manager->SetUiInteractable(true);
        manager->NotWait();
    }
    if (MainWindow) MainWindow->Arena();
}

}  // namespace Tarvex::Client

namespace Tarvex::Engine {

void FieldCodec<Client::MasksData>::Read(Client::MasksData& value, const ContentNode& node, LoadContext&) {
    // A new field of MasksData needs its key in this list as well as a read below.
    node.AllowKeys({"ArenaId", "TransMaskLeftPosition", "TransMaskLeftScale", "MaskLeftPosition", "MaskLeftScale",
                    "TransMaskRightPosition", "TransMaskRightScale", "MaskRightPosition", "MaskRightScale",
                    "TransMaskLeftTexture", "TransMaskLeftMaterial", "TransMaskRightTexture",
                    "TransMaskRightMaterial"});
    if (const ContentNode* id = node.Find("ArenaId")) value.ArenaId = id->AsInt<uint16_t>();
    // The three helpers write only when the key is there: an entry with just ArenaId 3 keeps zero
    // positions, scales of 1 and empty names.
    const auto vec2 = [&](const char* key, Vec2& into) {
        if (const ContentNode* found = node.Find(key)) into = found->AsVec2();
    };
    const auto vec3 = [&](const char* key, Vec3& into) {
        if (const ContentNode* found = node.Find(key)) into = found->AsVec3();
    };
    const auto text = [&](const char* key, std::string& into) {
        if (const ContentNode* found = node.Find(key)) into = found->AsString();
    };
    vec2("TransMaskLeftPosition", value.TransMaskLeftPosition);
    vec3("TransMaskLeftScale", value.TransMaskLeftScale);
    vec2("MaskLeftPosition", value.MaskLeftPosition);
    vec3("MaskLeftScale", value.MaskLeftScale);
    vec2("TransMaskRightPosition", value.TransMaskRightPosition);
    vec3("TransMaskRightScale", value.TransMaskRightScale);
    vec2("MaskRightPosition", value.MaskRightPosition);
    vec3("MaskRightScale", value.MaskRightScale);
    text("TransMaskLeftTexture", value.TransMaskLeftTexture);
    text("TransMaskLeftMaterial", value.TransMaskLeftMaterial);
    text("TransMaskRightTexture", value.TransMaskRightTexture);
    text("TransMaskRightMaterial", value.TransMaskRightMaterial);
}

}  // namespace Tarvex::Engine
