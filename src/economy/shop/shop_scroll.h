#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "economy/shop/shop_panel.h"
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/scroll_rect.h"

namespace Tarvex::Client {

/// One tab of the shop: it grows while its panel is selected and says which panel it names when tapped.
class ShopMenuButtonBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShopMenuButtonBehaviour>& s);

    void Init(ShopPanelBehaviour& panel);
    void Select();
    void Deselect();

    ShopMenuType MenuType = ShopMenuType::Coins;
    bool Selected = false;
    Engine::Ref<Engine::Transform> ScaleContainer;
    Engine::Ref<Engine::Object> VisibilityContainer;
    Engine::Ref<TarvexButton> TarvexButtonComponent;
    float ScaleLerpSpeed = 0.25f;
    float UnselectedScale = 0.85f;
    Vec3 currentScale{1};
    Engine::Event<ShopMenuType> ShopMenuButtonClick;

protected:
    void Update() override;
    void OnDestroy() override;
};

/// A panel listed in the scroll: its tab, its kind, the tab's number and where the content stands when the panel
/// starts at the viewport's left edge (0 for the first, negative for later ones).
struct ShopScrollItem {
    Engine::Ref<ShopMenuButtonBehaviour> menuButton;
    Engine::Ref<ShopPanelBehaviour> panel;
    ShopMenuType menuType = ShopMenuType::Coins;
    int32_t numberInScroll = 0;
    float position = 0;
};

/// The shop's horizontal scroll of panels: a selection snaps the content to its panel, and a drag moves the
/// selection to the panel whose edge comes into the viewport's outer quarters.
class ShopScrollBehaviour : public Engine::Behaviour {
public:
    /// Squared distances in canvas units: below the first the snap lands, at most the second is at rest.
    static constexpr float kSnapLandSquared = 3.0f;
    static constexpr float kRestSquared = 0.00001f;

    static void Describe(Engine::Schema<ShopScrollBehaviour>& s);

    void Init();
    void AddPanelToScrollList(ShopPanelBehaviour& panel, ShopMenuButtonBehaviour& menuButton, ShopMenuType type,
                              int32_t number);
    /// Each listed panel's position from the widths before it and the spacing.
    void SetupPanelsPositions();
    void ScrollToPanel(int32_t number);
    void OnShopMenuButtonClick(ShopMenuType type);
    void SelectSection(ShopMenuType type, float sectionPos);
    void ClearData();
    void SelectNext();
    void SelectPrevious();
    void SelectFirst() { ScrollToPanel(0); }
    void ScrollToFreeOffers() { OnShopMenuButtonClick(ShopMenuType::Daily); }
    void ScrollToChests() { OnShopMenuButtonClick(ShopMenuType::LootBoxes); }

    const std::vector<ShopScrollItem>& items() const { return panelsList; }
    const ShopScrollItem* selected() const;
    bool snapping() const { return isScrollToPanel; }
    Vec2 target() const { return targetPosition; }

    Engine::Ref<Engine::Transform> contentTransform;
    Engine::Ref<Engine::Transform> panelTransform;
    Engine::Ref<Engine::HorizontalLayoutGroup> layoutGroup;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Object> rightArrow;
    Engine::Ref<Engine::Object> leftArrow;
    float snapSpeed = 0.2f;
    float minContentPosition = 0;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ShopScrollItem* Find(int32_t number);
    ShopScrollItem* FindType(ShopMenuType type);
    void ChangeSelectedItem(ShopScrollItem& item, float newPosition);
    void Deselect();
    /// Snapping stops at once while the pointer holds the viewport itself.
    bool PointerHoldsViewport() const;
    void FollowDrag(float contentX);
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    float ViewportWidth() const;

    std::vector<ShopScrollItem> panelsList;
    bool isScrollToPanel = false;
    Vec2 targetPosition{0};
    /// An index into panelsList; none as -1.
    int32_t selectedItem = -1;
    float panelQuarterWidth = 0;
};

}  // namespace Tarvex::Client
