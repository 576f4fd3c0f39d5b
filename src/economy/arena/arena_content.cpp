/*
 * Builds one arena of the path from its database record and keeps it in step with the player's
 * rating and the scrolling panel. InitData fills the title, heroes, cards and islands, and records
 * each island's marker under its rating offset; GetPosition later interpolates between those
 * markers to turn a rating into an x for the slider. UpdateLocalContants must run after a layout
 * pass, since the on-screen test, the title placement and the first-appearance animations all use
 * the half window width it stores. Those three take the panel's x and add it to the arena's own x
 * in the list. Clicks on rewards come back through ClickReward, which opens a loot box or sends
 * out particles.
 */
#include "economy/arena/arena_content.h"

#include <algorithm>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "data/database/loot_tables.h"
#include "data/database/unit_tables.h"
#include "economy/arena/arena_list.h"
#include "economy/arena/arena_window.h"
#include "engine/core/color.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/layout_behaviours.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;
using Engine::Transform;

namespace {

/// Where the title waits until its first placement: off screen.
constexpr float kTitleParked = 3000;

// A missing transform, or one without a rect, counts as x = 0, so the geometry below can add
// positions without testing each part.
float AnchoredX(const Transform* transform) {
    return transform && transform->rect() ? transform->rect()->anchoredPosition.x : 0;
}

float Width(const Transform* transform) { return transform && transform->rect() ? transform->rect()->size().x : 0; }

// Gives 0 while there is no window manager; halfWindowWidth then becomes 0 as well.
float WindowWidth() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    return manager ? Width(&manager->transform()) : 0;
}

float WindowHeight() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    return manager && manager->transform().rect() ? manager->transform().rect()->size().y : 0;
}

}  // namespace

void ArenaContentBehaviour::Describe(Engine::Schema<ArenaContentBehaviour>& s) {
    s.Field("startIslandPrefab", &ArenaContentBehaviour::startIslandPrefab);
    s.Field("endIslandPrefab", &ArenaContentBehaviour::endIslandPrefab);
    s.Field("rewardPrefab", &ArenaContentBehaviour::rewardPrefab);
    s.Field("rewardContainer", &ArenaContentBehaviour::rewardContainer);
    s.Field("arenaContentRect", &ArenaContentBehaviour::arenaContentRect);
    s.Field("newHeroesRect", &ArenaContentBehaviour::newHeroesRect);
    s.Field("newCards", &ArenaContentBehaviour::newCards);
    s.Field("newHeroes", &ArenaContentBehaviour::newHeroes);
    s.Field("titleContent", &ArenaContentBehaviour::titleContent);
    s.Field("slider", &ArenaContentBehaviour::slider);
    s.Field("LeftColorGradient", &ArenaContentBehaviour::LeftColorGradient);
    s.Field("RightColorGradient", &ArenaContentBehaviour::RightColorGradient);
    s.Field("layoutElement", &ArenaContentBehaviour::layoutElement);
    s.Field("content", &ArenaContentBehaviour::content);
}

// ---- Filling ----

Ref<ArenaRewardIsland> ArenaContentBehaviour::MakeIsland(const std::string& prefab, int32_t key,
                                                         const std::string& name) {
    // An arena without a track or a prefab name gets an empty Ref, which the callers test before
    // Init.
    if (!rewardContainer || prefab.empty()) return {};
    const Ref<Object> made = runtime().templates().Instantiate(prefab, &rewardContainer->object());
    if (made) made->SetName(name);
    const Ref<ArenaRewardIsland> island = made ? made->Get<ArenaRewardIsland>() : nullptr;
    // The map holds one marker per offset and the island made last wins: a reward at offset 0
    // replaces the start marker, and the end island replaces a reward placed at the arena's full
    // rating.
    if (island && island->marker) rewardMarkers[key] = island->marker;
    return island;
}

// Call SetLocked and name the object before this: the lock and the name are passed on to the title
// here, and SetLocked by itself just stores a flag.
void ArenaContentBehaviour::InitData(ArenaWindowBehaviour& window, ArenaListBehaviour& list, int32_t number,
                                     uint32_t startRating, bool, const Database::BinaryBattlefields& arena) {
    const ProfileInstance* profile = ProfileOrNull();
    arenaWindow = Ref<ArenaWindowBehaviour>(window);
    listBehaviour = Ref<ArenaListBehaviour>(list);
    rewards.clear();
    startRating_ = startRating;
    arenaNumber = number;
    index = arena.index;
    binaryData_ = arena;
    // The first rating past this arena. With a start of 400 and a record rating of 300 it is 700:
    // 699 still lies inside, 700 is already beyond.
    maxRating_ = startRating + arena.rating;
    const uint32_t max = profile ? profile->Rating().max() : 0;

    if (titleContent) {
        titleContent->arenaWindow = arenaWindow;
        titleContent->Init(arena, arenaNumber, startRating_);
        // The comparison uses the best rating, not the current one, so falling back below the
        // start does not bring the title's rating back on this path.
        if (max >= startRating_) titleContent->TurnOffRating();
    }
    if (!arena.heroes.empty()) {
        newHeroesCount_ = 0;
        for (const uint16_t hero : arena.heroes) {
            // The conditional yields a temporary vector, kept alive by the const reference for
            // this pass of the loop. Without a profile it is empty and each hero counts as new.
            const auto& viewed = profile ? profile->ViewedHeroes() : std::vector<uint16_t>{};
            if (std::find(viewed.begin(), viewed.end(), hero) == viewed.end()) ++newHeroesCount_;
        }
        if (newHeroes) newHeroes->Init(arena.heroes);
    }
    if (!arena.cards.empty() && newCards) newCards->Init(arena.cards);
    // An arena without rewards gets no islands at all, not even start and end, and so adds no
    // markers for GetPosition.
    if (!arena.rewards.empty()) {
        if (const Ref<ArenaRewardIsland> start = MakeIsland(startIslandPrefab, 0, "Start"))
            start->Init(index, 0, false);
        for (size_t k = 0; k < arena.rewards.size(); ++k) {
            const Database::BinaryBattlefieldReward& entry = arena.rewards[k];
            // The marker key is the offset inside the arena, while the reward's Init gets the
            // absolute rating. For a start of 400 and an entry at 50, the key is 50 and Init
            // receives 450.
            const Ref<ArenaRewardIsland> island =
                MakeIsland(rewardPrefab, entry.rating, "Reward" + std::to_string(k + 1));
            const Ref<ArenaRewardBehaviour> reward = island ? island->object().Get<ArenaRewardBehaviour>() : nullptr;
            // A skipped entry keeps its number k but leaves no element in `rewards`, so positions
            // in that vector can fall behind the record's indexes. ClickReward therefore searches
            // by number instead of indexing.
            if (!reward) continue;
            reward->Init(entry.reward, entry.rating + startRating_, index, static_cast<uint8_t>(k), *this);
            rewards.push_back(reward);
        }
        if (const Ref<ArenaRewardIsland> end = MakeIsland(endIslandPrefab, arena.rating, "End")) {
            // The last argument turns true once the best rating has reached the end of the arena.
            end->Init(index, startRating_ + arena.rating, max >= startRating_ + arena.rating);
        }
    }
    if (isLocked_ && titleContent) titleContent->Lock(true);
    // The titles share one layer: each keeps its arena's name there.
    if (titleContent && titleContent->Container) titleContent->Container->object().SetName(object().name());
    // SetTitleToPanelPosition overwrites this x when it first places the title.
    if (titleContent && titleContent->Container && titleContent->Container->rect()) {
        titleContent->Container->rect()->anchoredPosition.x = kTitleParked;
    }
    if (const VisualContent* visuals = VisualContent::Instance()) {
        const ArenaVisualData& look = visuals->GetArenaVisualData(index);
        if (LeftColorGradient) LeftColorGradient->SetHorizontalGradient(look.StartColor, look.MiddleColor);
        if (RightColorGradient) RightColorGradient->SetHorizontalGradient(look.MiddleColor, look.EndColor);
    }
}

// ---- Geometry ----

float ArenaContentBehaviour::PositionInArenasList() const { return AnchoredX(&transform()); }
float ArenaContentBehaviour::NewHeroesWidth() const { return Width(newHeroesRect.Get()); }
float ArenaContentBehaviour::ArenaCardsAndHeroesWidth() const { return Width(arenaContentRect.Get()); }
float ArenaContentBehaviour::ArenaWidth() const { return Width(&transform()); }

// Reads laid-out widths, so a layout pass has to come first, and another must follow for the list
// to take up the new width. With a block of 600 and a track of 1400, the track starts at x = 600
// and the arena is 2000 wide.
void ArenaContentBehaviour::UpdateLocalContants() {
    // The arena is as wide as its block of heroes and cards followed by its track.
    const float block = ArenaCardsAndHeroesWidth();
    const float width = block + Width(rewardContainer.Get());
    if (rewardContainer && rewardContainer->rect()) rewardContainer->rect()->anchoredPosition.x = block;
    if (transform().rect()) transform().rect()->sizeDelta.x = width;
    if (layoutElement) {
        if (const Ref<Engine::LayoutElement> element = layoutElement->Get<Engine::LayoutElement>()) {
            // Minimum and preferred size are equal, so a layout group that honours them has no
            // smaller size to shrink the arena to.
            element->minSize = {width, WindowHeight()};
            element->preferredSize = element->minSize;
        }
    }
    // Zero until this line has run; IsArenaOnScreen, the title and the reward animations give
    // wrong answers before that.
    halfWindowWidth = WindowWidth() * 0.5f;
}

float ArenaContentBehaviour::TrackX(const Transform& marker) { return AnchoredX(&marker) + AnchoredX(marker.parent()); }

// Interpolates linearly between the two markers around the rating. With markers at offset 0 (x =
// 100) and offset 50 (x = 300), a rating 20 above the start gives 100 + 200 * 20 / 50 = 180.
std::optional<float> ArenaContentBehaviour::GetPosition(uint32_t rating) const {
    if (rewardMarkers.empty()) return std::nullopt;
    // Subtracting as doubles lets a rating below the start come out negative; unsigned subtraction
    // would wrap to a huge offset and land at the far end.
    const double r = static_cast<double>(rating) - static_cast<double>(startRating_);
    // Marker positions are relative to the track, so the track's own x is added to bring the
    // result into the arena's coordinates.
    const float x0 = AnchoredX(rewardContainer.Get());
    const auto at = [&](const Ref<Transform>& marker) { return marker ? x0 + TrackX(*marker) : x0; };
    // Outside the markers the position is held at the nearer end.
    if (r <= rewardMarkers.begin()->first) return at(rewardMarkers.begin()->second);
    // The map is sorted by offset, so the first key not below r is the upper neighbour. It cannot
    // be the first entry, which the test above has already handled, so std::prev is valid here.
    const auto above =
        std::find_if(rewardMarkers.begin(), rewardMarkers.end(), [&](const auto& entry) { return entry.first >= r; });
    if (above == rewardMarkers.end()) return at(std::prev(above)->second);
    const auto below = std::prev(above);
    const double x1 = at(below->second);
    const double x2 = at(above->second);
    // The divisor is never zero, because keys in a map are distinct.
    return static_cast<float>(x1 + (x2 - x1) * (r - below->first) / (above->first - below->first));
}

void ArenaContentBehaviour::SetMyRating(const ArenaRating& rating) {
    if (!slider) return;
    const uint32_t c = rating.current;
    Object* bubble = slider->CurrentRatingBuble();
    // The range includes the start and excludes the end, so a rating exactly on the border belongs
    // to the next arena. On this early exit ratingPosition_ keeps its earlier value.
    if (c < startRating_ || c >= maxRating_) {
        if (bubble) bubble->SetActive(false);
        if (c < startRating_) {
            slider->SetMinimum();
        } else {
            slider->SetMaximum();
        }
        return;
    }
    if (bubble) bubble->SetActive(true);
    const std::optional<float> x = GetPosition(c);
    // Without markers the fill, the text and ratingPosition_ stay as they were.
    if (!x) return;
    ratingPosition_ = *x;
    slider->SetFill(*x);
    if (Engine::Text* text = slider->CurrentRatingText()) text->SetText(std::to_string(c));
}

// Uses the same half-open range as SetMyRating, but for the best rating and the slider's second
// fill.
void ArenaContentBehaviour::SetMaxRating(const ArenaRating& rating) {
    if (!slider) return;
    const uint32_t m = rating.max;
    if (m < startRating_) {
        slider->SetMinimumMaxRating();
    } else if (m >= maxRating_) {
        slider->SetMaximumMaxRating();
    } else {
        if (Object* bubble = slider->CurrentRatingBuble()) bubble->SetActive(true);
        if (const std::optional<float> x = GetPosition(m)) slider->SetMaxFill(*x);
    }
}

void ArenaContentBehaviour::SetRatingPosition(const ArenaRating& rating) {
    SetMyRating(rating);
    SetMaxRating(rating);
}

// The arena's left edge on screen is p + position. With a window of 1000 and an arena at 1200, a
// panel at -100 puts that edge at 1100, off screen; at -200 it is exactly 1000 and counts as on
// screen. Touching an edge on either side is enough.
bool ArenaContentBehaviour::IsArenaOnScreen(float position) const {
    const float p = PositionInArenasList();
    return !(p > 2 * halfWindowWidth - position || -position > p + ArenaWidth());
}

// Centres the title in the window as long as it fits over the track, and otherwise pins it to the
// track's nearer end. The title sits outside the scrolled panel, so it has to be placed again
// whenever the panel moves.
void ArenaContentBehaviour::SetTitleToPanelPosition(float position) {
    if (!titleContent || !titleContent->Container) return;
    Transform& title = *titleContent->Container;
    if (arenaWindow && arenaWindow->TitlesContainer && title.parent() != arenaWindow->TitlesContainer.Get()) {
        title.object().SetParent(&arenaWindow->TitlesContainer->object(), Engine::Keep::Local);
    }
    if (!title.rect()) return;
    const float c = AnchoredX(rewardContainer.Get());
    const float w = Width(rewardContainer.Get());
    const float t = Width(&title);
    const float p = PositionInArenasList();
    const float h = halfWindowWidth;
    // The left edge a centred title would have, in arena coordinates. Take a window of 1000, a
    // title of 200, a track from 600 to 2000 and an arena at 0. Panel 0 gives 400, before the
    // track, so x becomes 600. Panel -500 gives 900, so the title stays centred at 400. Panel
    // -1600 gives 2000, past the limit of 1800, so x becomes 200.
    const float b = h - position - p - 0.5f * t;
    float x = h - 0.5f * t;
    if (b < c) {
        x = c + p + position;
    } else if (b > c + w - t) {
        x = (c + w - t) + p + position;
    }
    title.rect()->anchoredPosition.x = x;
}

// Tests the right side alone, so a reward already scrolled past on the left starts its animation
// too.
void ArenaContentBehaviour::StartAnimationInVisibleRewards(float position) {
    const float p = PositionInArenasList();
    const float c = AnchoredX(rewardContainer.Get());
    for (const Ref<ArenaRewardBehaviour>& reward : rewards) {
        if (!reward) continue;
        ArenaBasicRewardBehaviour* shown = reward->GetRewardObject();
        if (!shown || shown->HadFirstAppearance()) continue;
        const float left = p + c + AnchoredX(&reward->transform());
        // A reward may start up to a quarter of its width beyond the right edge. With a window of
        // 1000, a panel at -500 and a reward 200 wide, the limit is 1500 + 50 = 1550.
        if (left < 2 * halfWindowWidth - position + 0.25f * Width(&reward->transform())) {
            shown->PlayAnimationOnFirstAppearance(true);
        }
    }
}

void ArenaContentBehaviour::SetPanelPositionForArenaInView(float position) {
    SetTitleToPanelPosition(position);
    StartAnimationInVisibleRewards(position);
}

void ArenaContentBehaviour::HideArena(bool value) {
    // Switches just `content`; IsArenaOnScreen goes on reading the arena's own transform to decide
    // when to show it again.
    if (content) content->SetActive(!value);
}

void ArenaContentBehaviour::ShowNewHeroesEffect() {
    if (newHeroes) newHeroes->ShowHeroesEffect();
}

void ArenaContentBehaviour::SetSliderMovingState(bool moving) {
    if (slider) slider->isMovingOn = moving;
}

// Puts both fills at the end, whatever the ratings are; a later SetMyRating or SetMaxRating
// overwrites them.
void ArenaContentBehaviour::MoveSliderToEnd() {
    if (!slider) return;
    slider->SetMaximum();
    slider->SetMaximumMaxRating();
    slider->startFromEnd = true;
}

// The spacing grows by 1 with each run, so repeated calls add up.
void ArenaContentBehaviour::TutorialArenaSizeFix() {
    Invoke(0, [this] {
        if (!newHeroes) return;
        if (const Ref<Engine::HorizontalLayoutGroup> layout = newHeroes->object().Get<Engine::HorizontalLayoutGroup>())
            layout->spacing += 1;
    });
}

void ArenaContentBehaviour::SetClickedReward(ArenaRewardBehaviour& reward) {
    if (arenaWindow) arenaWindow->SetClickedReward(reward);
}

// ---- Claims ----

void ArenaContentBehaviour::TakeArenaReward(uint8_t rewardNumber) {
    // The profile is given the record's own index, while the analytics below get the arena's place
    // in the queue.
    if (ProfileInstance* profile = ProfileOrNull()) profile->TakeArenaReward(index, rewardNumber);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        // A number past the record's rewards is reported as reward 0 instead of reading outside
        // the vector.
        const int32_t reward = rewardNumber < binaryData_.rewards.size() ? binaryData_.rewards[rewardNumber].reward : 0;
        analytics->ArenaReward(reward, rewardNumber, arenaNumber);
    }
}

// Shows the result of a click; the profile is not changed here but in TakeArenaReward. An unknown
// number is ignored.
void ArenaContentBehaviour::ClickReward(uint8_t rewardNumber, Vec3 pos) {
    const auto found = std::find_if(rewards.begin(), rewards.end(), [&](const Ref<ArenaRewardBehaviour>& reward) {
        return reward && reward->GetNumberInArena() == rewardNumber;
    });
    if (found == rewards.end()) return;
    ArenaRewardBehaviour& reward = **found;
    reward.Completed();
    if (reward.Type() == ArenaRewardType::LootBox) {
        // Without a window, or with another kind of reward object, the code falls through to the
        // particles, where a loot box type drops nothing.
        if (auto* box = dynamic_cast<ArenaRewardLootBehaviour*>(reward.GetRewardObject()); box && arenaWindow) {
            arenaWindow->OpenLootBox(*box);
            return;
        }
    }
    // These values stand for a card reward whose object is not the cards kind; the other types
    // ignore them.
    uint32_t count = 10;
    CardRarity rarity = CardRarity::Common;
    if (reward.Type() == ArenaRewardType::Cards) {
        if (const auto* cards = dynamic_cast<const ArenaRewardCardsBehaviour*>(reward.GetRewardObject())) {
            const Database::BinaryCardsReward& entry = cards->GetBinaryCardsReward();
            Database::BinaryCard card;
            // A count of zero marks a reward given by rarity, whose amount and rarity sit in
            // rarity_card. Otherwise the entry names a card, and its rarity comes from the card
            // table; a card missing there gives 0 particles.
            if (entry.count == 0) {
                count = entry.rarity_card.rarity_count;
                rarity = entry.rarity_card.rarity;
            } else if (Database::Cards::Instance().Get(entry.card, card)) {
                count = entry.count;
                rarity = card.rarity;
            } else {
                count = 0;
            }
        }
    }
    // The particles are counted in a byte: more than it holds fly as a full swarm, not as a wrapped-around few.
    CollectRewardParticles(reward.Type(), pos, static_cast<uint8_t>(std::min<uint32_t>(count, UINT8_MAX)), rarity);
}

// `count` and `rarity` matter for cards alone; the currencies drop a fixed 10.
void ArenaContentBehaviour::CollectRewardParticles(ArenaRewardType type, Vec3 pos, uint8_t count, CardRarity rarity) {
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    if (!particles) return;
    switch (type) {
        case ArenaRewardType::Hard: particles->Drop(pos, 10, LootCardType::Hard, CardRarity::Common); break;
        case ArenaRewardType::Soft: particles->Drop(pos, 10, LootCardType::Soft, CardRarity::Common); break;
        case ArenaRewardType::Shards: particles->Drop(pos, 10, LootCardType::Shards, CardRarity::Common); break;
        case ArenaRewardType::Cards: particles->Drop(pos, count, LootCardType::Cards, rarity); break;
        default: break;
    }
}

}  // namespace Tarvex::Client
