#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/presentation/field/battle_screen.h"
#include "client/ui/layout_widgets.h"
#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "data/lifetimes.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"

namespace Tarvex::Database {
struct BinarySkill;
}

namespace Tarvex::Client {

class BattleDeckBehaviour;
class BattleManaLeftBehaviour;
class SimpleTimerBehaviour;
class StartBattleAnimation;
class SoundSource;
class UpStarsView;

/// The root of the battle's interface canvas, one a battlefield scene (`Instance()`).
///
/// It holds what the rest of the battle interface reaches (cameras, canvas, containers, the deck view, the timer),
/// runs the steps of the opening that concern the whole interface (top panel, deck and Fight button), shows the
/// battle's status while it runs (the status text, the additional-time frame, the end sound, the zoom-out at the
/// result) and gives the units their end-of-battle poses.
class BattleInstanceInterface : public Engine::SceneSingleton<BattleInstanceInterface>,
                                public BattleScreen,
                                public BattleCanvasMapping {
public:
    /// How far above its start the top panel waits, in world units.
    static constexpr float kUpPanelRise = 3;
    static constexpr float kShowUpPanelSeconds = 0.75f;
    static constexpr float kHideUpPanelSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.75f;
    /// The Fight button's anchored x, shown and hidden (right-anchored).
    static constexpr float kFightShownX = -215;
    static constexpr float kFightHiddenX = 182;
    /// The deck view's anchored y, shown and hidden.
    static constexpr float kDeckShownY = 0;
    static constexpr float kDeckHiddenY = -370;
    /// The camera's glide back to its start once the battle reaches its result.
    static constexpr float kResultZoomSeconds = 7;

    static void Describe(Engine::Schema<BattleInstanceInterface>& s);

    /// The battle timer while the battle waits to start, else 0; 0 without a battle.
    int32_t TimeToStart() const;
    /// The battle entity's record, when there is one.
    std::optional<Database::BattleInstance> Battle() const;
    void SetNames(const std::string& name, bool me);
    /// Keeps the reload flag and the own hero's two skills, which only the tutorial battles' skill buttons take.
    void InitSkills(const Database::BinarySkill& skill1, const Database::BinarySkill& skill2, bool isGameReloaded);
    /// The own hero's two skills once the battle's description has come.
    const std::optional<std::pair<Database::BinarySkill, Database::BinarySkill>>& HeroSkills() const {
        return heroSkills_;
    }
    void HideHpInTutorial() {}
    /// The finish window from its template, under this object.
    void InitBattleFinishWindow();
    void ShowUpPanel();
    void HideUpPanel();
    /// The own hand and its start positions into the deck view.
    void SetUpMinions();
    void SetupCards();
    void SetReadyButtonVisible(bool enabled);
    void SetDeckVisible(bool visible);
    void OnReadyButtonClick();
    void OnFinishAnimationDone() { OnFinishStateChanged(); }
    /// Ready for a next battle: start values, the top panel back at its start, the frame and the end sound off.
    void ResetBattleInterface();
    /// The units' end poses: victory for a hero that has one, else a plain stand; the dead stay dead.
    void OnFinishStateChanged();

    // The battle screen of the field's systems.
    Engine::Object* CanvasObject() override { return canvas.Get(); }
    Engine::Camera* InterfaceCamera() override { return UICamera.Get(); }
    Engine::Camera* WorldCamera() override { return MainCamera.Get(); }
    Engine::Transform* PanelsContainer() override;
    SimpleTimerBehaviour* BattleTimer() override { return TimerText.Get(); }
    UpStarsView* PlayerStarsView() override { return PlayerStars.Get(); }
    UpStarsView* EnemyStarsView() override { return EnemyStars.Get(); }
    bool IsGameReloaded() const override { return isGameReloaded_; }
    /// Where a world point shows on the canvas, from its centre: what follows a unit (a speech bubble) stands there.
    std::optional<Vec2> WorldToCanvas(Vec3 world) override;
    /// Hands the battle clock to the opening sequence.
    void SetBattleTime(int32_t timer, bool isPrepare) override;

    /// True once the units' end poses are set; false again in each battle.
    static bool& FinishInPorgress() {
        return Database::BattleLifetime().Of<Database::Held<BattleInstanceInterface, bool>>().value;
    }
    bool initiatedSandbox() const { return initiatedSandbox_; }
    bool zoomStarted() const { return zoomStarted_; }
    float timer() const { return timer_; }
    /// The top panel's start and hidden places: its anchored position on the canvas.
    Vec3 UpPanelRectStartPos() const { return upPanelStartPos_; }
    Vec3 UpPanelRectHiddenPos() const { return HiddenLocal(); }

    Engine::Ref<Engine::Object> UpPanelRect;
    Engine::Ref<Engine::Object> canvas;
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Engine::Camera> UICamera;
    Engine::Ref<Engine::Text> PrepareText;
    Engine::Ref<Engine::Text> PlayerName;
    Engine::Ref<Engine::Text> EnemyName;
    Engine::Ref<UpStarsView> PlayerStars;
    Engine::Ref<UpStarsView> EnemyStars;
    Engine::Ref<SimpleTimerBehaviour> TimerText;
    /// The mana display's text and slider.
    Engine::Ref<Engine::Text> uimanaText;
    Engine::Ref<Engine::Object> uimanaSlider;
    std::string BattleFinishWindowPrefab;
    Engine::Ref<BattleDeckBehaviour> deck;
    Engine::Ref<Engine::Object> deckView;
    Engine::Ref<Engine::Object> ManaText;
    Engine::Ref<Engine::Object> Prepare;
    Engine::Ref<Engine::Object> justTapOnFightButton;
    std::string SandboxInterfacePrefab;
    Engine::Ref<Engine::Object> screenFrame;
    Engine::Ref<SoundSource> endBattleSource;
    Engine::Ref<Engine::Object> FightButton;
    Engine::Ref<StartBattleAnimation> startBattleAnimation;
    Engine::Ref<BattleManaLeftBehaviour> manaBottle;
    Engine::Ref<Engine::Object> MinionPanelsContainer;
    Engine::Ref<Engine::Object> CardsContainer;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetStartValues();
    void ShowStatus(const Database::BattleInstance& battle);
    /// The sandbox's own interface beside this one, and the battle timer hidden; the sandbox's interface goes once
    /// the battle reaches its result.
    void CreateSandboxInterface();
    void StopFrame();
    /// The top panel's hidden place: its start raised by kUpPanelRise world units, in canvas units.
    Vec3 HiddenLocal() const;
    void MoveUpPanel(Vec3 to, float seconds, Engine::Ease ease);
    void PlaceUpPanel(Vec3 at);

    Vec3 upPanelStartPos_{0};
    /// The sandbox's interface of this battle, while there is one.
    Engine::Ref<Engine::Object> sandboxInterface_;
    bool isGameReloaded_ = false;
    std::optional<std::pair<Database::BinarySkill, Database::BinarySkill>> heroSkills_;
    bool initiatedSandbox_ = false;
    bool zoomStarted_ = false;
    float timer_ = 0;
};

}  // namespace Tarvex::Client
