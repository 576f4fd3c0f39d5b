#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/layout_behaviours.h"

namespace Tarvex::Client {

class ProfileInstance;
class ShopWindowBehaviour;

/// The kind of a shop panel and of its tab. The bank carries Coins and holds both its coins and its gems; no
/// panel is looked up by Gems.
enum class ShopMenuType : int32_t { BattlePass = 0, BigOffers = 1, Daily = 2, LootBoxes = 3, Coins = 4, Gems = 5 };

/// One section of a panel: where its offers go, and its place in the scroll (0: the panel's start).
class BasicSectionBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BasicSectionBehaviour>& s);

    Engine::Object* GetOffersHolder() const;
    Engine::Object* GetOffersHolder2() const;
    float GetSectionWidth() const;
    float GetSectionPosition() const { return sectionPosition; }
    void SetSectionPosition(float position) { sectionPosition = position; }
    Engine::Object* GetOffersRectTransform() const { return offersHolderRec.Get(); }

    Engine::Ref<Engine::Object> offersHolder;
    Engine::Ref<Engine::Object> offersHolder2;
    Engine::Ref<Engine::Object> offersHolderRec;
    float sectionPosition = 0;
};

/// The base of every shop panel: its kind, its sections, and the three steps the shop window runs on it at
/// every opening (build the offers, order them) and closing (destroy them).
class ShopPanelBehaviour : public Engine::Behaviour {
public:
    template <class T>
    static void DescribePanel(Engine::Schema<T>& s) {
        s.Field("MenuType", Engine::Inherited<T>(&ShopPanelBehaviour::MenuType));
        s.Field("panelContent", Engine::Inherited<T>(&ShopPanelBehaviour::panelContent));
        s.Field("sectionsHolder", Engine::Inherited<T>(&ShopPanelBehaviour::sectionsHolder));
        s.Field("layoutGroup", Engine::Inherited<T>(&ShopPanelBehaviour::layoutGroup));
        s.Field("sectionsInOrder", Engine::Inherited<T>(&ShopPanelBehaviour::sectionsInOrder));
    }

    /// Stores the profile and builds the offers.
    void Init(ProfileInstance* profileInstance);
    virtual void InitData() {}
    virtual void SetOffersOrder() {}
    virtual void ClearData() {}
    /// The panel content's width.
    float GetWidth() const;
    /// Gives each section the running position from `panelPosition`, less each width and the spacing.
    void SetSectionsPositions(float panelPosition);
    void ScrollToMe() { Selected = true; }
    void ScrollOffMe() { Selected = false; }
    ProfileInstance* GetProfile() const { return profile; }
    /// The shop window above the panel; null when it has none (or it is gone).
    ShopWindowBehaviour* ParentShop();
    /// Lays the panel's content out now.
    void RebuildLayout();

    ShopMenuType MenuType = ShopMenuType::Coins;
    Engine::Ref<Engine::Object> panelContent;
    Engine::Ref<Engine::Object> sectionsHolder;
    Engine::Ref<Engine::HorizontalLayoutGroup> layoutGroup;
    std::vector<Engine::Ref<BasicSectionBehaviour>> sectionsInOrder;
    bool Selected = false;
    ProfileInstance* profile = nullptr;

protected:
    void Awake() override;

private:
    Engine::Ref<ShopWindowBehaviour> parentShopWindow;
};

}  // namespace Tarvex::Client
