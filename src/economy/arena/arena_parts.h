#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/database/arena_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/card_view.h"
#include "widgets/change_value.h"
#include "widgets/particle_receiver.h"

// The parts an arena of the arena path is made of: its floating title, its new heroes and cards, and its rating
// slider.
namespace Tarvex::Client {

class ArenaWindowBehaviour;

/// The arena's title panel: its number, name, start rating and pictures.
class ArenaTitleContentBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ArenaTitleContentBehaviour>& s);

    /// `number` counts from 0; the title reads it from 1.
    void Init(const Database::BinaryBattlefields& binaryArena, int32_t number, uint32_t startRating);
    void SetArenaTitle(const std::string& name);
    /// The locked arena's title in place of its own.
    void Lock(bool value);
    /// Hides the start rating (an arena already reached).
    void TurnOffRating();
    void InfoClick();
    void SetPosition(float posX);
    void SetTutorialType(const Database::BinaryBattlefields& binaryData);
    std::string GetSprite(uint16_t index) const;
    std::string GetBackSprite(uint16_t index) const;

    Engine::Ref<Engine::Transform> Container;
    Engine::Ref<Engine::UiImage> background;
    Engine::Ref<Engine::Text> arenaNumberText, arenaTitleText;
    Engine::Ref<ChangeValueBehaviour> rating;
    Engine::Ref<Engine::Transform> arenaTitleContainer;
    Engine::Ref<Engine::UiImage> arenaTitleImage;
    Engine::Ref<ArenaWindowBehaviour> arenaWindow;

private:
    Database::BinaryBattlefields binaryArena;
};

/// One hero that an arena unlocks: grey until its turn in the arena's show comes.
class ArenaHeroBehaviour : public Engine::Behaviour {
public:
    /// An indexer that never comes: 65535 turns of 1.35 s.
    static constexpr uint16_t kNoTurn = 65535;
    static constexpr float kEffectSeconds = 1.6f;

    static void Describe(Engine::Schema<ArenaHeroBehaviour>& s);

    void SetName(const std::string& nameString);
    void ShowEffect();
    void SetDataToPlayEffect(uint16_t index);
    void SetIndexer(uint16_t value) { indexer = value; }
    bool IsNewHero(const std::vector<uint16_t>& indexes) const;
    float GetWidth() const;
    void MakeGray(bool toggle);

    Engine::Ref<Engine::Text> heroName;
    /// The hero's picture: each hero's tile names its portrait, shown in `portraitImage`.
    Engine::Ref<Engine::UiImage> portraitImage;
    std::string portrait;
    Engine::Ref<Engine::Object> openHeroEffect;
    std::vector<Engine::Ref<Engine::Object>> imagesForGrayOut;
    uint16_t heroIndex = 0;
    float waitTimeBeforePlay = 1.35f;
    uint16_t indexer = kNoTurn;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Appear();
};

/// The heroes that an arena unlocks; those of the player's current arena appear one after another in the show.
class ArenaNewHeroesViewBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ArenaNewHeroesViewBehaviour>& s);

    void Init(const std::vector<uint16_t>& heroes);
    void ShowHeroesEffect();
    void UpdateLayouts() {}
    const std::vector<Engine::Ref<ArenaHeroBehaviour>>& HeroList() const { return heroList; }

    Engine::Ref<Engine::Object> MainLayout;

private:
    std::vector<Engine::Ref<ArenaHeroBehaviour>> heroList;
};

/// The cards that an arena unlocks, commonest first.
class ArenaNewCardsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ArenaNewCardsBehaviour>& s);

    void Init(const std::vector<uint16_t>& cards);
    void SetNewCardsState(bool isGrayedOut);
    const std::vector<Engine::Ref<CardViewBehaviour>>& NewCards() const { return newCards; }

    std::string CardPrefab;

private:
    std::vector<Engine::Ref<CardViewBehaviour>> newCards;
};

/// The arena's rating slider: one fill to the current rating, with its bubble, one to the best rating.
class ArenaSliderBehaviour : public Engine::Behaviour, public IParticleReciever {
public:
    static void Describe(Engine::Schema<ArenaSliderBehaviour>& s);

    void SetFill(float xPos);
    void SetMinimum();
    void SetMaximum();
    void SetMaxFill(float xPos);
    void SetMinimumMaxRating();
    void SetMaximumMaxRating();
    void MoveToEnd();
    void SetIsMovingOn(bool value) { isMovingOn = value; }
    Engine::Object* CurrentRatingBuble() const { return currentRatingBuble.Get(); }
    Engine::Text* CurrentRatingText() const { return currentRatingText.Get(); }
    float FillWidth() const;
    /// The path never makes the slider a particle target: both do nothing.
    void ParticleCame(float) override {}
    void ChangeWithParticles() override {}

    Engine::Ref<Engine::Transform> SlidersRect, Fill, MaxFill;
    Engine::Ref<Engine::Object> currentRatingBuble;
    Engine::Ref<Engine::Text> currentRatingText;
    float SlideSpeed = 0.1f;
    Vec2 CurrentFillMaxAnchor{0};
    Vec2 CurrentMaxFillMaxAnchor{0};
    bool isMovingOn = true;
    bool startFromEnd = false;

protected:
    void Start() override;
    void Update() override;

private:
    float Fraction(float xPos) const;
};

}  // namespace Tarvex::Client
