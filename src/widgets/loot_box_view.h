#pragma once

#include <functional>
#include <string>

#include "data/database/loot_tables.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/timeline.h"
#include "engine/core/event.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"
#include "widgets/reward_decorations.h"

namespace Tarvex::Client {

enum class BoxState : int32_t {
    Empty = 0,
    JumpToSlot = 1,
    Closed = 2,
    Opening = 3,
    InQueue = 4,
    Explosion = 5,
    Opened = 6,
    SlotsFull = 7,
    GetOneLoot = 8,
};

/// The main-menu slot that owns a box view; the view tells it when the box has landed.
class LootBoxSlot {
public:
    virtual ~LootBoxSlot() = default;
    virtual void Arrived() = 0;
};

/// The animated loot box, wherever a box is shown: a back and a front layer of skeletal animation, three timelines
/// (the arrival jump, the opening explosion, one card coming out) and effects, all driven by one BoxState. Its
/// callers choose a state, a size and, for the jump and the explosion, a callback.
class LootBoxViewBehaviour : public Engine::Behaviour {
public:
    /// Seconds into the explosion at which its callback runs, and the time a skip jumps to.
    static constexpr double kExplosionCallbackTime = 1.53;
    static constexpr double kExplosionSkipTime = 2.5;
    static constexpr float kJumpBlockSeconds = 2;
    static constexpr float kOpeningTimeScale = 0.9f;
    static constexpr float kAppearParticlesDelay = 0.4f;
    static constexpr float kAppearEndDelay = 0.2f;
    static constexpr float kNextStateDelay = 0.6f;
    static constexpr float kPositionEase = 0.35f;
    static constexpr int kPopUpOrder = 40;

    static void Describe(Engine::Schema<LootBoxViewBehaviour>& s);

    void Init(BoxState state, const Database::BinaryLoot& binary);
    /// Nothing at all for the current state; otherwise switches and keeps the callback (JumpToSlot: when the jump
    /// ends; Explosion: 1.53 s into it).
    void ChangeState(BoxState state, std::function<void()> callback = {});
    void ChangeBoxState();
    /// One card out of the box, then `callback`; without a card nothing shows and nothing is called.
    void GetOneLootEffect(Engine::Behaviour* currentLootCard, std::function<void()> callback);
    void StopAppear();
    void SkipExplosion();
    void SetScaleMultiplier(float multiplier);
    void ResetScale() { SetScaleMultiplier(DefaultScaleMultiplier); }
    /// Lifts the box over the menu's canvas, its pop-ups included, while on (its canvas sorts on its own).
    void SetPopUpLayer(bool value);
    /// Cancels a state waiting for the layers to be ready.
    void Remove();
    Engine::Routine AppearNextState();
    BoxState State() const { return state; }

    Engine::Ref<Engine::SkeletonAnimation> Back;
    Engine::Ref<Engine::SkeletonAnimation> Front;
    Engine::Ref<Engine::TimelinePlayer> ExplosionDirector;
    Engine::Ref<Engine::TimelinePlayer> JumpToSlotDirector;
    Engine::Ref<Engine::TimelinePlayer> GetOneLootDirector;
    Engine::Ref<Engine::ParticleSystem> OneLootAppearParticleSystem;
    Engine::Ref<Engine::Object> OpenedEffect;
    Engine::Ref<Engine::Object> OpeningEffect;
    Engine::Ref<Engine::Object> ClosedEffect;
    Engine::Ref<Engine::Object> JumpToSlotContainer;
    Engine::Ref<Engine::Object> ExplosionContainer;
    Engine::Ref<LootBoxSlot> LootBehaviour;
    Database::BinaryLoot BinaryData;
    BoxState state = BoxState::Empty;
    Engine::Ref<Engine::Canvas> SortBox;
    Engine::Ref<RectScaleToBehaviour> BoxScaler;
    Engine::Ref<RectPositionToBehaviour> BoxPositionBehaviour;
    std::function<void()> explosionCallback;
    std::function<void()> getOneLootCallback;
    std::function<void()> JumpCallback;
    Engine::Ref<Engine::Behaviour> currentLootCard;
    float DefaultScaleMultiplier = 0.5f;
    bool IsApperEffectStart = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void PlayLayers(const char* animation, bool loop);
    void ShowOnly(const Engine::Ref<Engine::Object>& shown);
    void Jump_played();
    void Explosion_played();
    void StartAppear();
    void AppearFinished();
    Engine::Routine Appear();
    void RunJumpCallback();

    Engine::RoutineHandle retry_;
    bool applyOnEnable_ = false;
    Engine::RoutineHandle appear_;
};

/// The shop tile of one market loot box.
class LootBoxOfferBehaviour : public BasicOfferBehaviour {
public:
    static constexpr float kShopScale = 0.7f;
    static void Describe(Engine::Schema<LootBoxOfferBehaviour>& s);

    /// "Arena" (locale:712), a space and `text`.
    void SetArena(const std::string& text);
    /// Loads the box's view under `boxParent` and shows it opening, at the shop's size.
    void SetChest(const Database::BinaryLoot& loot);
    LootBoxViewBehaviour* GetBox() const { return boxView.Get(); }
    void Clear();

    Engine::Ref<Engine::Text> arena;
    Engine::Ref<Engine::Transform> boxParent;
    Engine::Ref<LootBoxViewBehaviour> boxView;
    /// Raised once the box's view has loaded and shows, with that view.
    Engine::Event<LootBoxViewBehaviour&> BoxShown;
};

/// The address of a loot record's box view: "Loots/" + its template name + "LootBox".
std::string LootBoxAddress(const Database::BinaryLoot& loot);

/// Loads the box view of `loot` under `parent` through the assets (at once without them) and hands it to `shown`
/// once it is there, while `owner` lives.
void LoadLootBoxView(Engine::Behaviour& owner, Engine::Object& parent, const Database::BinaryLoot& loot,
                     std::function<void(LootBoxViewBehaviour&)> shown);

}  // namespace Tarvex::Client
