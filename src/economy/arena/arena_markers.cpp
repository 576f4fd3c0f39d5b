/*
 * Turns ratings into places on a track and eases a marker to its place. Entries sit in a map
 * ordered by rating, so a lookup takes the two neighbours and interpolates between their x. The
 * marker keeps a target position, which Update approaches frame by frame.
 */
#include "economy/arena/arena_markers.h"

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

namespace {

float AnchoredX(const Engine::Ref<Engine::Transform>& rect) {
    return rect && rect->rect() ? rect->rect()->anchoredPosition.x : 0;
}

}  // namespace

void ArenaEventsPositionsBehaviour::AddReward(uint16_t rating, Engine::Transform& rect) {
    rewards[rating] = Engine::Ref<Engine::Transform>(rect);
}

float ArenaEventsPositionsBehaviour::GetPosition(uint16_t rating) const {
    if (rewards.empty()) return 0;
    const auto above = rewards.upper_bound(rating);
    if (above == rewards.end()) return AnchoredX(std::prev(above)->second);
    // Below the first entry there is none to start from: the first entry's place.
    if (above == rewards.begin()) return AnchoredX(above->second);
    const auto below = std::prev(above);
    // An exact match is the lower entry here, with share 0. Map keys differ, so the divisor is at
    // least 1. With x 50 at rating 100 and x 250 at 200, rating 150 gives share 0.5 and x 150.
    const float share = static_cast<float>(rating - below->first) / static_cast<float>(above->first - below->first);
    const float from = AnchoredX(below->second);
    return from + share * (AnchoredX(above->second) - from);
}

float ArenaEventsPositionsBehaviour::GetPercentage(float rating, float start, float end) {
    if (start == end || rating - start > end - start) return 1;
    return (rating - start) / (end - start);
}

void ArenaRatingEventBehaviour::Describe(Engine::Schema<ArenaRatingEventBehaviour>& s) {
    s.Field("RatingText", &ArenaRatingEventBehaviour::RatingText);
    s.Field("PlayerName", &ArenaRatingEventBehaviour::PlayerName);
    s.Field("RatingElementalLayout", &ArenaRatingEventBehaviour::RatingElementalLayout);
    s.Field("slideToPositionSpeed", &ArenaRatingEventBehaviour::slideToPositionSpeed);
}

void ArenaRatingEventBehaviour::Start() {
    // Taking the laid-out place as the first target keeps Update from sliding the marker towards
    // the origin.
    if (transform().rect()) CurrentAnchoredPosition = transform().rect()->anchoredPosition;
}

void ArenaRatingEventBehaviour::AddPlayer(const RatingEventData& data) {
    if (players.empty()) rating = data.rating;
    players.push_back(data);
    if (RatingText) RatingText->SetText(std::to_string(players.front().rating));
}

void ArenaRatingEventBehaviour::Show(bool isShown) {
    if (RatingElementalLayout) RatingElementalLayout->SetActive(isShown);
}

void ArenaRatingEventBehaviour::Update() {
    if (!transform().rect()) return;
    Vec2& at = transform().rect()->anchoredPosition;
    // Each frame covers a fixed share of the remaining way: at 0.5, a gap of 100 shrinks to 50,
    // then 25.
    at += (CurrentAnchoredPosition - at) * Engine::Clamp01(slideToPositionSpeed);
}

}  // namespace Tarvex::Client
