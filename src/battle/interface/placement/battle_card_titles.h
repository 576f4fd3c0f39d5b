#pragma once

#include <string>
#include <vector>

#include "battle/interface/placement/squad_unit.h"
#include "data/database/unit_tables.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattleCardMinionsDragBehaviour;

/// A label that floats over a squad: it follows the health-panel anchor of the squad's nearest unit on screen and
/// fades in and out over 0.3 s.
class BattleCardLabelBehaviour : public Engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.3f;

    template <class T>
    static void DescribeLabel(Engine::Schema<T>& s) {
        s.Field("canvasGroup", &T::canvasGroup);
        s.Field("manaCostText", &T::manaCostText);
        s.Field("manaIcon", &T::manaIcon);
        s.Field("changeIcon", &T::changeIcon);
        s.Field("minionOffset", &T::minionOffset);
        s.Field("topInset", &T::topInset);
        s.Field("isHidden", &T::isHidden);
    }

    void Show();
    void Hide();
    bool IsHidden() const { return isHidden; }
    /// The label's place over the squad this frame, as an anchored position; none when it has nothing to follow.
    /// The label's top keeps `topInset` below its parent's top, so that a squad far up the field keeps its label
    /// in sight under the top panel.
    std::optional<Vec2> PlaceOverSquad();
    /// `placed` with the label's top kept `topInset` below the parent's top.
    Vec2 KeepBelowTop(Vec2 placed) const;
    /// `placed` moved clear of the tags over the field (the other labels, the units' bars) and of the heroes' bars.
    Vec2 KeepClear(Vec2 placed);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Text> manaCostText;
    Engine::Ref<Engine::Object> manaIcon;
    Engine::Ref<Engine::Object> changeIcon;
    Vec2 minionOffset{0, 15};
    /// Canvas units from the parent's top that the label never enters.
    float topInset = 0;
    bool isHidden = false;

protected:
    /// Takes the squad, its cost and the panel anchor of the unit nearest the far side (the first on ties).
    void Follow(const Database::BinaryCard& card, const std::vector<Engine::Ref<SquadUnit>>& units,
                BattleCardMinionsDragBehaviour& squad);
    /// Labels hide when the battle starts.
    void Awake() override;
    void Update() override;
    /// Whether the label keeps to its squad this frame.
    virtual bool Positions() const = 0;
    /// Whether the label claims its box among the tags, which then keep clear of it; one that does not only keeps
    /// clear of them.
    virtual bool ClaimsItsBox() const = 0;

    Engine::Ref<BattleCardMinionsDragBehaviour> dragMinions;
    Engine::Ref<Engine::Transform> minionPanelTransform;
};

/// The one title of the dragged card: its name and cost. It starts hidden.
class BattleCardTitleBehaviour final : public BattleCardLabelBehaviour {
public:
    static void Describe(Engine::Schema<BattleCardTitleBehaviour>& s) {
        DescribeLabel(s);
        s.Field("titleText", &BattleCardTitleBehaviour::titleText);
    }

    void Init(const Database::BinaryCard& card, const std::vector<Engine::Ref<SquadUnit>>& units,
              BattleCardMinionsDragBehaviour& squad);
    /// The shared title shows no swap state.
    void SetCanSwap(bool) {}

    Engine::Ref<Engine::Text> titleText;

private:
    bool Positions() const override { return minionPanelTransform && !isHidden; }
    /// Shown over everything while a card is dragged, it moves for the others, not they for it.
    bool ClaimsItsBox() const override { return false; }
};

/// The cost and level over one squad; while a card could replace the squad it shows the change icon instead of
/// the mana icon.
class BattleCardManaTitleBehaviour final : public BattleCardLabelBehaviour {
public:
    static void Describe(Engine::Schema<BattleCardManaTitleBehaviour>& s) {
        DescribeLabel(s);
        s.Field("levelText", &BattleCardManaTitleBehaviour::levelText);
    }

    void Init(int level, const Database::BinaryCard& card, const std::vector<Engine::Ref<SquadUnit>>& units,
              BattleCardMinionsDragBehaviour& squad);
    void SetCanSwap(bool can);

    Engine::Ref<Engine::Text> levelText;

private:
    bool Positions() const override { return dragMinions && !isHidden; }
    bool ClaimsItsBox() const override { return true; }
};

}  // namespace Tarvex::Client
