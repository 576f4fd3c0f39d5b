/*
 * Holds what the shop's panels share: finding the shop above them, taking the profile, and
 * measuring and placing their sections. Widths come from rect transforms, and a holder or content
 * object that is not set is replaced by the behaviour's own object.
 */
#include "economy/shop/shop_panel.h"

#include "economy/shop/shop_window.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

using Engine::Object;

namespace {

float WidthOf(const Object* object) {
    const Engine::RectTransform* rect = object ? object->transform().rect() : nullptr;
    // An object without a rect transform counts as having no width.
    return rect ? rect->size().x : 0;
}

}  // namespace

void BasicSectionBehaviour::Describe(Engine::Schema<BasicSectionBehaviour>& s) {
    s.Field("offersHolder", &BasicSectionBehaviour::offersHolder);
    s.Field("offersHolder2", &BasicSectionBehaviour::offersHolder2);
    s.Field("offersHolderRec", &BasicSectionBehaviour::offersHolderRec);
}

Object* BasicSectionBehaviour::GetOffersHolder() const { return offersHolder ? offersHolder.Get() : &object(); }

Object* BasicSectionBehaviour::GetOffersHolder2() const { return offersHolder2 ? offersHolder2.Get() : &object(); }

float BasicSectionBehaviour::GetSectionWidth() const {
    return WidthOf(offersHolderRec ? offersHolderRec.Get() : &object());
}

void ShopPanelBehaviour::Awake() {
    parentShopWindow = object().GetInParents<ShopWindowBehaviour>(Engine::Inactive::Include);
}

void ShopPanelBehaviour::Init(ProfileInstance* profileInstance) {
    // Set before InitData, since panels read the profile while they build their tiles.
    profile = profileInstance;
    InitData();
}

ShopWindowBehaviour* ShopPanelBehaviour::ParentShop() {
    // Searched again while empty, so a call made before Awake still finds the shop, even an
    // inactive one.
    if (!parentShopWindow) parentShopWindow = object().GetInParents<ShopWindowBehaviour>(Engine::Inactive::Include);
    return parentShopWindow.Get();
}

float ShopPanelBehaviour::GetWidth() const { return WidthOf(panelContent ? panelContent.Get() : &object()); }

void ShopPanelBehaviour::SetSectionsPositions(float panelPosition) {
    const float spacing = layoutGroup ? layoutGroup->spacing : 0;
    float position = panelPosition;
    for (const Engine::Ref<BasicSectionBehaviour>& section : sectionsInOrder) {
        if (!section) continue;
        section->SetSectionPosition(position);
        // Positions fall from section to section: from 0, with widths 300 and 200 and a spacing of
        // 20, they are 0, -320 and -540. Empty entries take no room.
        position -= section->GetSectionWidth() + spacing;
    }
}

void ShopPanelBehaviour::RebuildLayout() { Engine::LayoutChildren(panelContent ? *panelContent : object()); }

}  // namespace Tarvex::Client
