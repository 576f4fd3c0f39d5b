#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

// Rating markers of the arena track that the path's templates may carry: positions by rating, and a marker of
// other players' ratings. Nothing in the path drives them.
namespace Tarvex::Client {

/// Rectangles placed at ratings; a rating between two of them lies between their x.
class ArenaEventsPositionsBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ArenaEventsPositionsBehaviour>&) {}

    void AddReward(uint16_t rating, Engine::Transform& rect);
    /// 0 without entries; at or past the last entry its x; below the first entry the first entry's x.
    float GetPosition(uint16_t rating) const;
    static float GetPercentage(float rating, float start, float end);

private:
    std::map<uint16_t, Engine::Ref<Engine::Transform>> rewards;
};

/// A marker of players at a rating, sliding to the x it is given.
class ArenaRatingEventBehaviour : public Engine::Behaviour {
public:
    struct RatingEventData {
        uint16_t rating = 0;
        std::string name;
        std::string avatar;
    };

    static void Describe(Engine::Schema<ArenaRatingEventBehaviour>& s);

    void AddPlayer(const RatingEventData& data);
    void Show(bool isShown);
    void SetPosition(float x) { CurrentAnchoredPosition.x = x; }
    uint16_t Rating() const { return rating; }

    Engine::Ref<Engine::Text> RatingText, PlayerName;
    Engine::Ref<Engine::Object> RatingElementalLayout;
    float slideToPositionSpeed = 0.5f;
    Vec2 CurrentAnchoredPosition{0};

protected:
    void Start() override;
    void Update() override;

private:
    uint16_t rating = 0;
    std::vector<RatingEventData> players;
};

}  // namespace Tarvex::Client
