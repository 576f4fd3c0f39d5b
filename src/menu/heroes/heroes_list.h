#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/ui/popups.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/unit_tables.h"
#include "data/profile/player_profile.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "widgets/hero_icon.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class HeroesWindowBehaviour;
class HeroesScrollBehaviour;
class ProfileInstance;

/// A panel's standing in the list: owned, may be bought, locked.
enum class HeroPanelState : int32_t { Exists = 0, Opened = 1, Closed = 2 };

/// The places taken so far in each group of a container: owned first, then buyable, then locked. A rebuild
/// starts them at 0; the window keeps one set for its panels and one for its small buttons.
struct SiblingCounters {
    int32_t exists = 0, opened = 0, closed = 0;
    void Reset() { *this = {}; }
    /// The next place of a group, counted past the groups before it.
    size_t Take(HeroPanelState state);
};

/// One large panel of the heroes list: icon, names in the hero's colour, level or price or lock, and badges.
class HeroPanelBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroPanelBehaviour>& s);

    void Init(const Database::BinaryHero& hero, HeroesWindowBehaviour& heroesWindow);
    void UpdateSelected();
    void Select();
    void Deselect();
    void MakeGray(bool gray);
    /// The panel's tap: the hero window on this hero.
    void OpenThis();
    void ScrollToMe();
    /// The panel's place among its siblings, kept as NumberInScroll.
    uint8_t SetNumber();
    /// The panel's buy button.
    void BuyHero();

    bool Selected() const { return selected; }
    bool CanUpdate() const { return canUpdate; }
    uint16_t Hero() const { return binaryHero.index; }
    const Database::BinaryHero& BinaryHero() const { return binaryHero; }
    HeroPanelState state = HeroPanelState::Exists;
    uint8_t NumberInScroll = 0;

    Engine::Ref<Engine::Object> CheckMart, Lock, HeroNamePanel, InfoPanel, Upgrade, NewLabel, LevelObject,
        SelectedShadow, ScaleContainer;
    Engine::Ref<Engine::Animator> Arrow;
    Engine::Ref<Engine::ParticleSystem> BuyVFX;
    Engine::Ref<Engine::Text> Arena, LevelText;
    Engine::Ref<Engine::UiImage> Glow;
    Engine::Ref<Engine::Graphic> LevelImage;
    Engine::Ref<HeroNameColorBehaviour> MainName, SecondName, MainNameOnInfoLabel;
    Engine::Ref<ButtonWithPriceViewBehaviour> BuyButton;
    Engine::Ref<TarvexButton> HeroButton;
    Engine::Ref<HeroIconBehaviour> HeroIcon;
    float ScaleLerpSpeed = 0.2f;
    float UnactiveScale = 0.85f;
    float TextGradientUpLighter = 0.2f, TextGradientDownLighter = -0.2f, GlowLighterMultiplier = 0.3f;
    float TimeToUpdateView = 0.2f;

protected:
    void Start() override;
    void Update() override;

private:
    void SetNames();
    void Exists();
    void NeedBuy();
    void NeedOpen(uint8_t arena);
    void ComingSoon(uint8_t arena);
    void Place(size_t index);
    /// Sends the create command; `receipt` empty for a game-currency price.
    void SendCreate(const std::string& receipt);

    Database::BinaryHero binaryHero;
    bool owned = false;
    bool canUpdate = false;
    bool selected = false;
    float currentScale = 1;
    Engine::Ref<HeroesWindowBehaviour> HeroesListWindow;
};

/// The small round button of a hero in the strip under the list.
class SmallHeroButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SmallHeroButtonBehaviour>& s);

    void Init(const Database::BinaryHero& hero, HeroPanelBehaviour& panel, SiblingCounters& counters);
    void UpdateSelected();
    void SetState(HeroPanelState state, SiblingCounters& counters);
    void Select();
    void Deselect();
    bool Selected() const { return selected; }

    Engine::Ref<Engine::Object> separator;
    Engine::Ref<Engine::Object> CheckMart, Lock, Shard, UpgradeArrow, Glow, SelectedShadow, ScaleContainer;
    Engine::Ref<HeroIconBehaviour> HeroIcon;
    Engine::Ref<TarvexButton> Button;
    float ScaleLerpSpeed = 0.2f;
    float UnactiveScale = 0.8f;

protected:
    void Update() override;

private:
    uint16_t hero = 0;
    Engine::Ref<HeroPanelBehaviour> panel;
    bool selected = false;
    float currentScale = 1;
};

/// The snapping of the list: each panel has the content position that centres it, the focused panel follows the
/// drag, and the small strip scrolls in step with the large view.
class HeroesScrollBehaviour : public Engine::Behaviour {
public:
    struct ScrollItem {
        Engine::Ref<SmallHeroButtonBehaviour> smallPanel;
        Engine::Ref<HeroPanelBehaviour> panel;
        float position = 0;
        uint16_t hero_index = 0;
    };

    static void Describe(Engine::Schema<HeroesScrollBehaviour>& s);

    void AddPanelToScrollList(HeroPanelBehaviour& panel, SmallHeroButtonBehaviour& smallPanel, uint16_t hero);
    void ClearPanelList();
    void BuildScrollSnaping();
    void SetCurrentSnap(uint8_t number);
    void SelectNext();
    void SelectPrevious();
    void SearchSnap();
    void SetBounds();
    float GetScrollPosition() const;
    /// The panel that has the focus; none before the first snap.
    HeroPanelBehaviour* Focused() const;

    Engine::Ref<Engine::Object> RightArrow, LeftArrow;
    Engine::Ref<Engine::ScrollRect> scroll, smallScroll;
    Engine::Ref<Engine::LayoutGroupBehaviour> MainLayout;
    Engine::Ref<Engine::Transform> ContentRect, ScrollViewRect, SmallContentRect, SmallScrollViewPort, MainWindowRect;
    Engine::Ref<Engine::HorizontalLayoutGroup> ContentLayout;
    float SnapSpeed = 0.15f, StopScrollSpeed = 60, SelectStopScrollSpeed = 600, SnapSensitivity = 0;
    float PanelWidth = 0;

protected:
    void Update() override;

private:
    /// The content's x at which the panel of that snap number is centred.
    float PositionOf(uint8_t key) const;
    /// Pads the content by half the view on each side, so that the first and the last panel can be centred.
    void CentreEnds();
    float LeftPadding() const;
    float RightPadding() const;
    float Spacing() const;
    float Width(const Engine::Ref<Engine::Transform>& rect) const;
    float ContentX() const;
    void SetContentX(float x);

    std::vector<ScrollItem> panelsList;
    std::map<uint8_t, ScrollItem> panels;
    /// The focused panel's snap number; the item itself is looked up again, as rebuilds replace it.
    std::optional<uint8_t> selectedItem;
    float maxContentPosition = 0, minContentPosition = 0;
    float currentPositionX = 0, currentX = 0;
    float startOffset = 0;
    bool inited = false;
    bool smallDragging = false;
};

/// The heroes list window, child 2 of the main menu: every player hero as a large panel in a snapping view over a
/// strip of small buttons; owned heroes first, then the ones to buy, then the locked ones.
class HeroesWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<HeroesWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void InitData();
    void UpdateAll();
    void UpdateSelectedPanel();
    void OpenHero(uint16_t index);
    uint16_t GetClickedHero() const { return ClickedHero; }
    SiblingCounters& PanelCounters() { return panelCounters_; }
    HeroesScrollBehaviour* Scroll() const { return scrollPanel.Get(); }
    const std::vector<Engine::Ref<HeroPanelBehaviour>>& Panels() const { return panels; }

    Engine::Ref<HeroesScrollBehaviour> scrollPanel;
    std::string HeroButtonPrefab, SmallHeroButtonPrefab, SmallHeroSeparatorPrefab;
    Engine::Ref<Engine::Object> Content, SmallContent;
    uint16_t ClickedHero = 0;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void CreateHero(const Database::BinaryHero& hero);
    void UpdHero(size_t i);

    std::vector<Engine::Ref<HeroPanelBehaviour>> panels;
    std::vector<Engine::Ref<SmallHeroButtonBehaviour>> smallPanels;
    SiblingCounters panelCounters_, smallCounters_;
};

/// The badge of the Heroes button: the count of new heroes that may be bought, else an arrow while an owned hero
/// can be upgraded.
class HeroesAlertBoxBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroesAlertBoxBehaviour>& s) {
        s.Field("alertBox", &HeroesAlertBoxBehaviour::alertBox);
    }
    void UpdateAlertBox();

    Engine::Ref<AlertBoxBehaviour> alertBox;

protected:
    void Start() override;
};

}  // namespace Tarvex::Client
