/*
 * Scales the shop's tabs and slides the row of panels they stand for. A tap on a tab raises its
 * kind, the scroll looks that kind up in its list and sets a target, and Update glides the content
 * there a share at a time. While no glide runs, Update watches the content's place instead and
 * moves the selection along with a drag. Panels have to be listed first and measured by
 * SetupPanelsPositions next, as a selection takes its target from the stored positions. These are
 * places of the content, so panels further right have lower, negative values.
 */
#include "economy/shop/shop_scroll.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

// ---- The tabs ----

void ShopMenuButtonBehaviour::Describe(Engine::Schema<ShopMenuButtonBehaviour>& s) {
    s.Field("MenuType", &ShopMenuButtonBehaviour::MenuType);
    s.Field("ScaleContainer", &ShopMenuButtonBehaviour::ScaleContainer);
    s.Field("VisibilityContainer", &ShopMenuButtonBehaviour::VisibilityContainer);
    s.Field("TarvexButtonComponent", &ShopMenuButtonBehaviour::TarvexButtonComponent);
    s.Field("ScaleLerpSpeed", &ShopMenuButtonBehaviour::ScaleLerpSpeed);
    s.Field("UnselectedScale", &ShopMenuButtonBehaviour::UnselectedScale);
}

void ShopMenuButtonBehaviour::Init(ShopPanelBehaviour& panel) {
    if (TarvexButtonComponent) {
        Listen(TarvexButtonComponent->SuccessClickEvent, [this] { ShopMenuButtonClick.Invoke(MenuType); });
    }
    // This is the scale to reach, not the one shown: Update moves ScaleContainer towards it.
    currentScale = Vec3(UnselectedScale);
    // The panel's flag decides the tab's state, so a tab set up again while its panel is selected
    // stays grown.
    Selected = panel.Selected;
    if (Selected) Select();
}

void ShopMenuButtonBehaviour::Select() {
    currentScale = Vec3(1);
    Selected = true;
    if (VisibilityContainer) VisibilityContainer->SetActive(true);
}

void ShopMenuButtonBehaviour::Deselect() {
    Selected = false;
    currentScale = Vec3(UnselectedScale);
    if (VisibilityContainer) VisibilityContainer->SetActive(false);
}

// Each call covers a share of the remaining gap. With a speed of 0.25, a tab going from 0.85 to 1
// passes 0.8875 and then 0.915625. The clamp keeps a speed above 1 from overshooting.
void ShopMenuButtonBehaviour::Update() {
    if (!ScaleContainer) return;
    const Vec3 scale = ScaleContainer->localScale();
    if (scale == currentScale) return;
    ScaleContainer->SetLocalScale(scale + (currentScale - scale) * Clamp01(ScaleLerpSpeed));
}

void ShopMenuButtonBehaviour::OnDestroy() {
    // The click listener captures this tab, so it must not outlive it.
    if (TarvexButtonComponent) TarvexButtonComponent->SuccessClickEvent.Remove(*this);
}

// ---- The scroll ----

void ShopScrollBehaviour::Describe(Engine::Schema<ShopScrollBehaviour>& s) {
    s.Field("contentTransform", &ShopScrollBehaviour::contentTransform);
    s.Field("panelTransform", &ShopScrollBehaviour::panelTransform);
    s.Field("layoutGroup", &ShopScrollBehaviour::layoutGroup);
    s.Field("scrollRect", &ShopScrollBehaviour::scrollRect);
    s.Field("rightArrow", &ShopScrollBehaviour::rightArrow);
    s.Field("leftArrow", &ShopScrollBehaviour::leftArrow);
    s.Field("snapSpeed", &ShopScrollBehaviour::snapSpeed);
    s.Operation("SelectNext", &ShopScrollBehaviour::SelectNext);
    s.Operation("SelectPrevious", &ShopScrollBehaviour::SelectPrevious);
    s.Operation("SelectFirst", &ShopScrollBehaviour::SelectFirst);
    s.Operation("ScrollToFreeOffers", &ShopScrollBehaviour::ScrollToFreeOffers);
    s.Operation("ScrollToChests", &ShopScrollBehaviour::ScrollToChests);
}

Vec2 ShopScrollBehaviour::ContentPosition() const {
    const Engine::RectTransform* rect = contentTransform ? contentTransform->rect() : nullptr;
    return rect ? rect->anchoredPosition : Vec2(0);
}

void ShopScrollBehaviour::SetContentPosition(Vec2 position) {
    if (Engine::RectTransform* rect = contentTransform ? contentTransform->rect() : nullptr) {
        rect->anchoredPosition = position;
    }
}

float ShopScrollBehaviour::ViewportWidth() const {
    const Engine::RectTransform* rect = panelTransform ? panelTransform->rect() : nullptr;
    return rect ? rect->size().x : 0;
}

void ShopScrollBehaviour::Init() {
    // With the target at the content's present place, Update finds no distance and leaves the
    // selection alone until something moves.
    targetPosition = ContentPosition();
    panelQuarterWidth = ViewportWidth() * 0.25f;
}

// A panel already listed keeps its entry and its number, so the setup can run again for a redirect
// without a second item or a second click listener. The new item's position stays 0 until
// SetupPanelsPositions.
void ShopScrollBehaviour::AddPanelToScrollList(ShopPanelBehaviour& panel, ShopMenuButtonBehaviour& menuButton,
                                               ShopMenuType type, int32_t number) {
    const bool listed =
        std::ranges::any_of(panelsList, [&](const ShopScrollItem& item) { return item.panel.Get() == &panel; });
    if (listed) return;
    panelsList.push_back({Ref<ShopMenuButtonBehaviour>(menuButton), Ref<ShopPanelBehaviour>(panel), type, number, 0});
    Listen(menuButton.ShopMenuButtonClick, [this](ShopMenuType clicked) { OnShopMenuButtonClick(clicked); });
}

void ShopScrollBehaviour::SetupPanelsPositions() {
    const float spacing = layoutGroup ? layoutGroup->spacing : 0;
    float widths = 0;
    for (size_t k = 0; k < panelsList.size(); ++k) {
        // Widths of 800, 600 and 500 with a spacing of 20 give 0, -820 and -1440. A panel that is
        // gone adds no width, but its spacing still counts.
        panelsList[k].position = -(widths + spacing * static_cast<float>(k));
        if (panelsList[k].panel) widths += panelsList[k].panel->GetWidth();
    }
}

// The pointer leads into panelsList and holds only until the list next grows or is cleared.
ShopScrollItem* ShopScrollBehaviour::Find(int32_t number) {
    const auto it = std::ranges::find(panelsList, number, &ShopScrollItem::numberInScroll);
    return it == panelsList.end() ? nullptr : &*it;
}

ShopScrollItem* ShopScrollBehaviour::FindType(ShopMenuType type) {
    const auto it = std::ranges::find(panelsList, type, &ShopScrollItem::menuType);
    return it == panelsList.end() ? nullptr : &*it;
}

const ShopScrollItem* ShopScrollBehaviour::selected() const {
    return selectedItem >= 0 && selectedItem < static_cast<int32_t>(panelsList.size()) ? &panelsList[selectedItem]
                                                                                       : nullptr;
}

// Resets the tab and the panel but leaves selectedItem alone: the callers overwrite it afterwards.
void ShopScrollBehaviour::Deselect() {
    if (const ShopScrollItem* item = selected()) {
        if (item->menuButton) item->menuButton->Deselect();
        if (item->panel) item->panel->ScrollOffMe();
    }
}

// A newPosition of 0 stands for the panel's own start. The item must be an element of panelsList
// itself, not a copy, since its index is worked out from its address.
void ShopScrollBehaviour::ChangeSelectedItem(ShopScrollItem& item, float newPosition) {
    if (newPosition == 0) newPosition = item.position;
    targetPosition = {newPosition, ContentPosition().y};
    const Engine::RectTransform* content = contentTransform ? contentTransform->rect() : nullptr;
    const float contentWidth = content ? content->size().x : 0;
    const float viewWidth = ViewportWidth();
    // The content's right end must not come inside the viewport. Content 1940 wide in a viewport
    // of 1000 gives -940, so a panel at -1440 stops at -940. Content that fits gives 0.
    minContentPosition = contentWidth > viewWidth ? -(contentWidth - viewWidth) : 0;
    targetPosition.x = std::max(targetPosition.x, minContentPosition);

    // This comes before selectedItem changes, because it reads the old index, and before the new
    // item is marked, so that choosing the same panel again leaves it selected.
    Deselect();
    selectedItem = static_cast<int32_t>(&item - panelsList.data());
    if (item.panel) item.panel->ScrollToMe();
    if (item.menuButton) item.menuButton->Select();

    const int32_t last = static_cast<int32_t>(panelsList.size()) - 1;
    // Of three panels numbered 0 to 2, the first shows only the right arrow, the middle one both
    // and the last only the left.
    if (rightArrow) rightArrow->SetActive(item.numberInScroll < last);
    if (leftArrow) leftArrow->SetActive(item.numberInScroll > 0);
}

void ShopScrollBehaviour::ScrollToPanel(int32_t number) {
    ShopScrollItem* item = Find(number);
    if (!item) return;
    ChangeSelectedItem(*item, 0);
    isScrollToPanel = true;
    // Movement left over from a drag would otherwise pull against the glide.
    if (scrollRect) scrollRect->StopMovement();
}

void ShopScrollBehaviour::OnShopMenuButtonClick(ShopMenuType type) {
    if (const ShopScrollItem* item = FindType(type)) ScrollToPanel(item->numberInScroll);
}

void ShopScrollBehaviour::SelectSection(ShopMenuType type, float sectionPos) {
    ShopScrollItem* item = FindType(type);
    if (!item) return;
    ChangeSelectedItem(*item, sectionPos);
    isScrollToPanel = true;
    if (scrollRect) scrollRect->StopMovement();
}

void ShopScrollBehaviour::SelectNext() {
    const ShopScrollItem* item = selected();
    if (!item || item->numberInScroll >= static_cast<int32_t>(panelsList.size()) - 1) return;
    ScrollToPanel(item->numberInScroll + 1);
}

void ShopScrollBehaviour::SelectPrevious() {
    const ShopScrollItem* item = selected();
    if (!item || item->numberInScroll <= 0) return;
    ScrollToPanel(item->numberInScroll - 1);
}

void ShopScrollBehaviour::ClearData() {
    for (const ShopScrollItem& item : panelsList) {
        if (item.menuButton) item.menuButton->ShopMenuButtonClick.Remove(*this);
    }
    // Must run before the list is emptied, as it finds the selected item there. It also clears the
    // panel's flag, which the tab reads when it is next set up.
    Deselect();
    panelsList.clear();
    selectedItem = -1;
}

void ShopScrollBehaviour::OnDestroy() {
    for (const ShopScrollItem& item : panelsList) {
        if (item.menuButton) item.menuButton->ShopMenuButtonClick.Remove(*this);
    }
}

bool ShopScrollBehaviour::PointerHoldsViewport() const {
    Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Input* input = ui ? ui->input() : nullptr;
    if (!ui || !input || !panelTransform || !input->IsHeld(Engine::MouseButton::Primary)) return false;
    // Only the front element counts: something drawn over the viewport from elsewhere in the scene
    // does not stop the glide.
    const std::optional<Engine::PointerHit> hit = ui->pointers().FrontHit(input->mousePosition());
    if (!hit || !hit->element) return false;
    // A finger on the panels inside the viewport holds it as well: the drag takes over from the snap.
    const auto* element = static_cast<const Object*>(hit->element);
    const Object& viewport = panelTransform->object();
    return element == &viewport || element->IsChildOf(viewport);
}

void ShopScrollBehaviour::Update() {
    const Vec2 position = ContentPosition();
    const Vec2 toTarget = targetPosition - position;
    const float squared = glm::dot(toTarget, toTarget);
    if (isScrollToPanel) {
        if (PointerHoldsViewport()) {
            // The target stays as it was, and FollowDrag measures the drag's direction against it.
            isScrollToPanel = false;
            return;
        }
        // From 100 units away, a speed of 0.2 leaves 80, then 64, and so on. Under about 1.73
        // units (3 squared) the content is put exactly on the target, so no remainder is later
        // taken for a drag.
        if (squared >= kSnapLandSquared) {
            SetContentPosition(position + toTarget * Clamp01(snapSpeed));
        } else {
            SetContentPosition(targetPosition);
            isScrollToPanel = false;
        }
        return;
    }
    if (squared <= kRestSquared) return;
    FollowDrag(position.x);
}

void ShopScrollBehaviour::FollowDrag(float contentX) {
    const ShopScrollItem* current = selected();
    if (!current) return;
    // The window is set up before its first layout: a viewport without a size yet is measured once it has one.
    if (panelQuarterWidth <= 0) panelQuarterWidth = ViewportWidth() * 0.25f;
    const float q = panelQuarterWidth;
    const auto edges = [&](const ShopScrollItem& item) {
        // The panel's left edge as seen from the viewport's. With the content at -700, a panel at
        // -820 starts at 120.
        const float left = contentX - item.position;
        const float width = item.panel ? item.panel->GetWidth() : 0;
        return std::pair{left, left + width};
    };
    const int32_t number = current->numberInScroll;
    const int32_t last = static_cast<int32_t>(panelsList.size()) - 1;
    // Content to the right of its target brings earlier panels in. The nearest is tried first and
    // the first match wins.
    if (contentX > targetPosition.x && number != 0) {
        for (int32_t k = std::min(number - 1, last); k >= 0; --k) {
            const auto [left, right] = edges(panelsList[k]);
            // In a viewport of 1000, q is 250. A panel 800 wide at position 0 is chosen once the
            // content passes -50, when its right edge passes 750.
            if ((left >= 0 && left < q) || (right > 3 * q && right <= 4 * q)) {
                // No glide is started: the new target only serves as the next reference for the
                // drag, and the content stays under the finger.
                ChangeSelectedItem(panelsList[k], 0);
                return;
            }
        }
    } else if (contentX < targetPosition.x && number < last) {
        for (int32_t k = number + 1; k <= last; ++k) {
            const auto [left, right] = edges(panelsList[k]);
            // With q at 250, a panel at -820 is chosen once the content goes below -570, where its
            // left edge is exactly 250.
            if (left >= 0 && left < q) {
                ChangeSelectedItem(panelsList[k], 0);
                return;
            }
        }
    }
}

}  // namespace Tarvex::Client
