/*
 * Turns a BoxState into layer animations, effects and timelines for a loot box, and loads such
 * boxes for the shop. Init, ChangeState and GetOneLootEffect set the state and pass it to
 * ChangeBoxState, which waits until both skeleton layers are ready and then lets Apply play it.
 * The timelines' Stopped events, Update and the Appear routine carry the sequence on and run the
 * stored callbacks. LoadLootBoxView creates the view and hands it over, after which the caller is
 * expected to call Init, as the shop offer does.
 */
#include "widgets/loot_box_view.h"

#include "client/app/client_world.h"
#include "client/ui/loading_cover.h"
#include "data/database/locales.h"
#include "engine/core/content_node.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {

std::string LootBoxAddress(const Database::BinaryLoot& loot) { return "Loots/" + loot.prefab + "LootBox"; }

void LootBoxViewBehaviour::Describe(Engine::Schema<LootBoxViewBehaviour>& s) {
    s.Field("Back", &LootBoxViewBehaviour::Back);
    s.Field("Front", &LootBoxViewBehaviour::Front);
    s.Field("ExplosionDirector", &LootBoxViewBehaviour::ExplosionDirector);
    s.Field("JumpToSlotDirector", &LootBoxViewBehaviour::JumpToSlotDirector);
    s.Field("GetOneLootDirector", &LootBoxViewBehaviour::GetOneLootDirector);
    s.Field("OneLootAppearParticleSystem", &LootBoxViewBehaviour::OneLootAppearParticleSystem);
    s.Field("OpenedEffect", &LootBoxViewBehaviour::OpenedEffect);
    s.Field("OpeningEffect", &LootBoxViewBehaviour::OpeningEffect);
    s.Field("ClosedEffect", &LootBoxViewBehaviour::ClosedEffect);
    s.Field("JumpToSlotContainer", &LootBoxViewBehaviour::JumpToSlotContainer);
    s.Field("ExplosionContainer", &LootBoxViewBehaviour::ExplosionContainer);
    s.Field("SortBox", &LootBoxViewBehaviour::SortBox);
    s.Field("BoxScaler", &LootBoxViewBehaviour::BoxScaler);
    s.Field("BoxPositionBehaviour", &LootBoxViewBehaviour::BoxPositionBehaviour);
    s.Field("DefaultScaleMultiplier", &LootBoxViewBehaviour::DefaultScaleMultiplier);
}

void LootBoxViewBehaviour::Awake() {
    // The end of the jump and of the explosion is learned only from these events, so the follow-up
    // steps hang on the timelines and not on a timer.
    if (JumpToSlotDirector) Listen(JumpToSlotDirector->Stopped, [this] { Jump_played(); });
    if (ExplosionDirector) Listen(ExplosionDirector->Stopped, [this] { Explosion_played(); });
}

void LootBoxViewBehaviour::OnEnable() {
    if (applyOnEnable_) ChangeBoxState();
}

void LootBoxViewBehaviour::Init(BoxState newState, const Database::BinaryLoot& binary) {
    BinaryData = binary;
    // Set directly instead of through ChangeState, which would ignore a state equal to the current
    // one; Init has to apply the state in any case.
    state = newState;
    if (!BoxScaler) {
        // A scaler set in the scene wins, then one already on the object; a new one is added only
        // when both are absent, so a repeated Init adds no second.
        BoxScaler = object().Get<RectScaleToBehaviour>();
        if (!BoxScaler) BoxScaler = Engine::Ref<RectScaleToBehaviour>(&object().Add<RectScaleToBehaviour>());
    }
    if (!SortBox) {
        SortBox = object().Get<Engine::Canvas>();
        if (!SortBox) {
            // A nested canvas draws with its parent until it sorts on its own: that switch is the pop-up layer.
            Engine::Canvas& sorting = object().Add<Engine::Canvas>();
            sorting.overrideSorting = false;
            sorting.sortingOrder = kPopUpOrder;
            SortBox = Engine::Ref<Engine::Canvas>(&sorting);
        }
    }
    if (!BoxPositionBehaviour) {
        RectPositionToBehaviour& position = object().Add<RectPositionToBehaviour>();
        position.SetLerpSpeed(kPositionEase);
        // The target starts at the box's present place, so the box has nowhere to move until
        // someone sets another target.
        if (const Engine::RectTransform* rect = transform().rect()) position.TargetPosition = rect->anchoredPosition;
        BoxPositionBehaviour = Engine::Ref<RectPositionToBehaviour>(&position);
    }
    BoxScaler->SetScaleMultiplier(DefaultScaleMultiplier);
    ChangeBoxState();
}

void LootBoxViewBehaviour::ChangeState(BoxState newState, std::function<void()> callback) {
    if (newState == state) return;
    state = newState;
    ChangeBoxState();
    // Stored after the state has been applied, and only for these two states. A callback passed
    // with another state, such as Opened, is dropped without being called.
    if (state == BoxState::JumpToSlot) JumpCallback = std::move(callback);
    if (state == BoxState::Explosion) explosionCallback = std::move(callback);
}

void LootBoxViewBehaviour::ChangeBoxState() {
    // Explosion_played switches the layers off, so each new state switches them on again before
    // asking whether they are ready.
    if (Back) Back->object().SetActive(true);
    if (Front) Front->object().SetActive(true);
    const bool ready = (!Back || Back->IsReady()) && (!Front || Front->IsReady());
    if (!ready) {
        if (Back) Back->Initialize();
        if (Front) Front->Initialize();
        // At most one retry is pending. It reads the state when it runs, so if JumpToSlot is
        // followed by Closed before the layers are ready, only Closed gets played.
        retry_.Stop();
        // A view made under a hidden window waits until it shows to try again.
        applyOnEnable_ = !isActiveAndEnabled();
        if (!applyOnEnable_) retry_ = Invoke(0, [this] { ChangeBoxState(); });
        return;
    }
    retry_.Stop();
    applyOnEnable_ = false;
    Apply();
}

void LootBoxViewBehaviour::Remove() { retry_.Stop(); }

void LootBoxViewBehaviour::PlayLayers(const char* animation, bool loop) {
    const std::string name(animation);
    // The layers have separate clips: "Closed" plays "Closed_Back" behind and "Closed_Front" in
    // front.
    if (Back) Back->Play(name + "_Back", loop);
    if (Front) Front->Play(name + "_Front", loop);
}

void LootBoxViewBehaviour::ShowOnly(const Engine::Ref<Engine::Object>& shown) {
    // One part at most stays on. An empty reference, as SlotsFull passes, matches none of them and
    // switches off all that are set.
    for (const Engine::Ref<Engine::Object>* part :
         {&OpeningEffect, &OpenedEffect, &ClosedEffect, &JumpToSlotContainer, &ExplosionContainer}) {
        if (*part) (*part)->SetActive(part->Get() == shown.Get() && shown);
    }
}

void LootBoxViewBehaviour::Apply() {
    const auto timeScale = [this](float scale) {
        if (Back) Back->timeScale = scale;
        if (Front) Front->timeScale = scale;
    };
    switch (state) {
        case BoxState::JumpToSlot:
            PlayLayers("JumpToSlot", false);
            ShowOnly(JumpToSlotContainer);
            if (auto blocker = BlockingScreenSingleton::Instance()) {
                blocker->EnableBlockingImage();
                // The blocking image is released by time, 2 seconds after the jump starts, and
                // does not wait for the timeline to stop.
                blocker->DisableBlockingImageDelayed(kJumpBlockSeconds);
            }
            if (JumpToSlotDirector) JumpToSlotDirector->Play();
            break;
        case BoxState::Closed:
        case BoxState::InQueue:
            PlayLayers("Closed", true);
            ShowOnly(ClosedEffect);
            // A box that is closed before its jump has ended, or whose jump was never played,
            // still reports to the caller waiting for it.
            RunJumpCallback();
            break;
        case BoxState::Opening:
            PlayLayers("Opening", true);
            timeScale(kOpeningTimeScale);
            ShowOnly(OpeningEffect);
            break;
        case BoxState::Explosion:
            PlayLayers("Explosion", false);
            ShowOnly(ExplosionContainer);
            if (ExplosionDirector) {
                ExplosionDirector->object().SetActive(true);
                ExplosionDirector->Play();
            }
            break;
        case BoxState::Opened:
            PlayLayers("Opened", true);
            ShowOnly(OpenedEffect);
            break;
        case BoxState::SlotsFull:
            PlayLayers("Closed", false);
            // A time scale of 0 freezes the closed animation, so the box stands still.
            timeScale(0);
            ShowOnly({});
            break;
        case BoxState::GetOneLoot:
            // Without a card the layers and effects stay as the previous state left them.
            if (currentLootCard) StartAppear();
            break;
        case BoxState::Empty: break;
    }
}

void LootBoxViewBehaviour::RunJumpCallback() {
    if (!JumpCallback) return;
    // The member is emptied before the call, so a callback that starts another jump can store a
    // new one without losing it, and a nested call finds nothing to run twice. The explicit
    // nullptr is needed because a moved-from std::function has no guaranteed content.
    auto callback = std::move(JumpCallback);
    JumpCallback = nullptr;
    callback();
}

void LootBoxViewBehaviour::Jump_played() {
    // A slot decides for itself what follows the landing; a box without one closes on its own.
    if (LootBehaviour) {
        LootBehaviour->Arrived();
    } else if (state != BoxState::Closed) {
        ChangeState(BoxState::Closed);
    }
    // Closing may already have run the callback through Apply, and then this does nothing. It
    // matters when a slot took over or the layers were not ready.
    RunJumpCallback();
}

void LootBoxViewBehaviour::Update() {
    if (!explosionCallback || !ExplosionDirector || !ExplosionDirector->IsPlaying()) return;
    // The callback fires on the first frame past 1.53 seconds, while the timeline is still
    // playing. SkipExplosion jumps to 2.5, which is beyond that mark, so skipping does not lose
    // it.
    if (ExplosionDirector->time() <= kExplosionCallbackTime) return;
    auto callback = std::move(explosionCallback);
    explosionCallback = nullptr;
    callback();
}

void LootBoxViewBehaviour::SkipExplosion() {
    if (ExplosionDirector) ExplosionDirector->SetTime(kExplosionSkipTime);
}

void LootBoxViewBehaviour::Explosion_played() {
    if (ExplosionDirector && ExplosionDirector->object().parent())
        ExplosionDirector->object().parent()->SetActive(false);
    if (Back) Back->object().SetActive(false);
    if (Front) Front->object().SetActive(false);
}

void LootBoxViewBehaviour::GetOneLootEffect(Engine::Behaviour* card, std::function<void()> callback) {
    // Written directly, so a second card in a row plays again although the state is already
    // GetOneLoot.
    state = BoxState::GetOneLoot;
    currentLootCard = card ? Engine::Ref<Engine::Behaviour>(card) : Engine::Ref<Engine::Behaviour>();
    getOneLootCallback = std::move(callback);
    ChangeBoxState();
}

void LootBoxViewBehaviour::StartAppear() {
    IsApperEffectStart = false;
    if (GetOneLootDirector) GetOneLootDirector->Play();
    appear_ = StartRoutine(Appear());
}

Engine::Routine LootBoxViewBehaviour::Appear() {
    // The particles start after 0.4 seconds and the effect finishes 0.2 later, 0.6 in all.
    // IsApperEffectStart tells whether the particles' moment has been reached.
    co_await Engine::Seconds(kAppearParticlesDelay);
    if (OneLootAppearParticleSystem) OneLootAppearParticleSystem->Play();
    IsApperEffectStart = true;
    co_await Engine::Seconds(kAppearEndDelay);
    StopAppear();
}

void LootBoxViewBehaviour::StopAppear() {
    // Appear ends here by itself, and a caller can come here earlier to cut the wait short; both
    // ways lead to the callback.
    appear_.Stop();
    AppearFinished();
}

void LootBoxViewBehaviour::AppearFinished() {
    if (getOneLootCallback) getOneLootCallback();
    // Checked after the callback, which may have changed the state. The box ends in Opening either
    // way, and its animation is not restarted if it is already there.
    if (state != BoxState::Opening) {
        state = BoxState::Opening;
        ChangeBoxState();
    }
}

Engine::Routine LootBoxViewBehaviour::AppearNextState() {
    co_await Engine::Seconds(kNextStateDelay);
    ChangeState(BoxState::Closed);
}

void LootBoxViewBehaviour::SetScaleMultiplier(float multiplier) {
    if (BoxScaler) BoxScaler->SetScaleMultiplier(multiplier);
}

void LootBoxViewBehaviour::SetPopUpLayer(bool value) {
    // Does nothing until SortBox is set, by the scene or by Init.
    if (SortBox) SortBox->overrideSorting = value;
}

// ---- LootBoxOfferBehaviour ----

void LootBoxOfferBehaviour::Describe(Engine::Schema<LootBoxOfferBehaviour>& s) {
    s.Field("title", &LootBoxOfferBehaviour::title);
    s.Field("buyButton", &LootBoxOfferBehaviour::buyButton);
    s.Field("buyButtonText", &LootBoxOfferBehaviour::buyButtonText);
    s.Field("arena", &LootBoxOfferBehaviour::arena);
    s.Field("boxParent", &LootBoxOfferBehaviour::boxParent);
}

void LootBoxOfferBehaviour::SetArena(const std::string& text) {
    if (arena) arena->SetText(Database::Locales::Get("locale:712") + " " + text);
}

void LootBoxOfferBehaviour::SetChest(const Database::BinaryLoot& loot) {
    Engine::Object& parent = boxParent ? boxParent->object() : object();
    // The record is captured by value because the load can finish long after this call has
    // returned.
    LoadLootBoxView(*this, parent, loot, [this, loot](LootBoxViewBehaviour& view) {
        boxView = Engine::Ref<LootBoxViewBehaviour>(&view);
        view.Init(BoxState::Opening, loot);
        // Must follow Init, which sets the view's default scale and would undo the shop size.
        view.SetScaleMultiplier(kShopScale);
        // Raised last, so listeners find GetBox filled and the view already set to its state and
        // size.
        BoxShown.Invoke(view);
    });
}

void LoadLootBoxView(Engine::Behaviour& owner, Engine::Object& parent, const Database::BinaryLoot& loot,
                     std::function<void(LootBoxViewBehaviour&)> shown) {
    const auto made = [shown = std::move(shown)](const Engine::Ref<Engine::Object>& object) {
        // A load that gave no object, or an object without a box view, ends quietly: `shown` is
        // not called.
        if (!object) return;
        if (const Engine::Ref<LootBoxViewBehaviour> view = object->Get<LootBoxViewBehaviour>()) shown(*view);
    };
    ClientWorld* world = ClientWorld::Instance();
    Engine::Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets) {
        // On this path `shown` runs before the function returns, so callers must have everything
        // it uses ready beforehand.
        made(owner.runtime().templates().Instantiate(LootBoxAddress(loot), &parent));
        return;
    }
    Engine::AssetRequest request = assets->Instantiate(LootBoxAddress(loot), &parent);
    request->Completed.Add(owner, [made](const Engine::AssetOperation& done) {
        if (!done.failed()) made(done.object());
    });
}

void LootBoxOfferBehaviour::Clear() {
    if (boxView) Destroy(boxView->object());
    // Emptying the reference makes GetBox return null and a repeated Clear harmless.
    boxView = {};
}

}  // namespace Tarvex::Client
