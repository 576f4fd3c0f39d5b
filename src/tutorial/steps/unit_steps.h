#pragma once

#include <optional>
#include <string>

#include "data/database/tutorial_tables.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class BattleDeckBehaviour;
class TutorialMessageBehaviour;
class TutorialPointerBehaviour;

/// A scripted step that teaches one action with a hand card or a squad: it chooses the card or squad that its
/// message's event names, and shows the hand pointer from it to where it should go. Its message's clips call the
/// operations in their order; a step with nothing chosen shows and reports nothing.
class UnitStepHardcode : public Engine::Behaviour {
public:
    /// Stores the chosen card or squad.
    void ShowCard();
    /// The pointer from the chosen object to its target, and the analytics step.
    void ShowHand();
    void ShowSpawnPlace() {}
    void SetupDragBehaviour() {}

    Engine::Transform* chosenCard() const { return chosenCard_.Get(); }
    TutorialPointerBehaviour* pointer() const { return pointerPrefabInstance.Get(); }

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    std::string handPrefab;
    bool notShow = false;

protected:
    template <class T>
    static void DescribeStep(Engine::Schema<T>& s, bool withNotShow) {
        s.Field("tutorialMessage", &T::tutorialMessage);
        s.Field("handPrefab", &T::handPrefab);
        if (withNotShow) s.Field("notShow", &T::notShow);
        s.Operation("ShowSpawnPlace", &T::ShowSpawnPlace);
        s.Operation("ShowCard", &T::ShowCard);
        s.Operation("ShowHand", &T::ShowHand);
        s.Operation("SetupDragBehaviour", &T::SetupDragBehaviour);
    }

    Database::BinaryTutorialEvent Event() const;
    /// The hand card or squad that the step is about.
    virtual Engine::Object* Choose(const BattleDeckBehaviour& deck,
                                   const Database::BinaryTutorialEvent& event) const = 0;
    /// Where the pointer starts and where it goes, in screen pixels.
    virtual std::optional<Vec3> PointerStart(const Engine::Object& chosen) const = 0;
    virtual std::optional<Vec3> PointerTarget(const Engine::Object& chosen) const = 0;
    virtual Database::AnalyticTutorialStep Step() const = 0;
    virtual void PointerShown(TutorialPointerBehaviour&) {}

    Engine::Ref<Engine::Transform> chosenCard_;
    Engine::Ref<TutorialPointerBehaviour> pointerPrefabInstance;
};

/// Summon: from the hand card of card `param_0` to the field point.
class SummonMinionHardcode : public UnitStepHardcode {
public:
    static void Describe(Engine::Schema<SummonMinionHardcode>& s) { DescribeStep(s, true); }

protected:
    Engine::Object* Choose(const BattleDeckBehaviour& deck, const Database::BinaryTutorialEvent& event) const override;
    std::optional<Vec3> PointerStart(const Engine::Object& chosen) const override;
    std::optional<Vec3> PointerTarget(const Engine::Object& chosen) const override;
    Database::AnalyticTutorialStep Step() const override {
        return Database::AnalyticTutorialStep::BattlePointerOnCardToSummon;
    }
};

/// Move: from the squad of card `param_0` to the field point, in the pointer's circle look.
class MoveMinionHardcode : public UnitStepHardcode {
public:
    static void Describe(Engine::Schema<MoveMinionHardcode>& s) { DescribeStep(s, false); }
    /// Logs only.
    void ShowSpawnPlace();

protected:
    Engine::Object* Choose(const BattleDeckBehaviour& deck, const Database::BinaryTutorialEvent& event) const override;
    std::optional<Vec3> PointerStart(const Engine::Object& chosen) const override;
    std::optional<Vec3> PointerTarget(const Engine::Object& chosen) const override;
    Database::AnalyticTutorialStep Step() const override {
        return Database::AnalyticTutorialStep::BattlePointerOnCardToMove;
    }
    void PointerShown(TutorialPointerBehaviour& pointer) override;
};

/// Take back: from the squad of mana cost `param_0` to the last hand card.
class BackMinionHardcode : public UnitStepHardcode {
public:
    static void Describe(Engine::Schema<BackMinionHardcode>& s) { DescribeStep(s, true); }

protected:
    Engine::Object* Choose(const BattleDeckBehaviour& deck, const Database::BinaryTutorialEvent& event) const override;
    std::optional<Vec3> PointerStart(const Engine::Object& chosen) const override;
    std::optional<Vec3> PointerTarget(const Engine::Object& chosen) const override;
    Database::AnalyticTutorialStep Step() const override {
        return Database::AnalyticTutorialStep::BattlePointerOnCardToChange;
    }
};

/// Swap: from hand card 5 (else the last hand card) to the squad of mana cost `param_0`.
class ChangeMinionHardcode : public UnitStepHardcode {
public:
    /// The hand card that a swap always starts from.
    static constexpr int kSwapCard = 5;
    static void Describe(Engine::Schema<ChangeMinionHardcode>& s) { DescribeStep(s, true); }

protected:
    Engine::Object* Choose(const BattleDeckBehaviour& deck, const Database::BinaryTutorialEvent& event) const override;
    std::optional<Vec3> PointerStart(const Engine::Object& chosen) const override;
    std::optional<Vec3> PointerTarget(const Engine::Object& chosen) const override;
    Database::AnalyticTutorialStep Step() const override {
        return Database::AnalyticTutorialStep::BattlePointerOnCardToChange;
    }
};

/// A summon at a fixed place: settings only; nothing creates or calls it.
class SummonFixedMinionHardcode : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SummonFixedMinionHardcode>& s) {
        s.Field("tutorialMessage", &SummonFixedMinionHardcode::tutorialMessage);
        s.Field("HardPosition", &SummonFixedMinionHardcode::HardPosition);
    }

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    bool HardPosition = true;
};

/// A unit placed from a tutorial card: settings and an event only; its operations do nothing and nothing creates
/// it.
class PlaceTutorialUnitScript : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<PlaceTutorialUnitScript>& s) {
        s.Field("position", &PlaceTutorialUnitScript::position);
        s.Field("deckID", &PlaceTutorialUnitScript::deckID);
        s.Field("tutorialCardPlayPrefab", &PlaceTutorialUnitScript::tutorialCardPlayPrefab);
    }
    void SetupDragUnit() {}

    Vec2 position{0};
    int deckID = 0;
    std::string tutorialCardPlayPrefab;
    Engine::Event<> PlaceComplete;
};

}  // namespace Tarvex::Client
