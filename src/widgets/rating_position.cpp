/*
 * Turns the player's rating into the fill, scroll and change text of an arena's checkpoint bar.
 * Calculate is the hub: it refreshes the fills, picks a scroll offset from the resulting anchor,
 * then starts the scroll tween. Reward particles drive it through ParticleCame, whose share
 * shrinks the rating still held back, so the bar grows as they land. The slider calls
 * UpdatePositions on each step of its fill tween, and that call reads the offset the last Scroll
 * stored.
 */
#include "widgets/rating_position.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/profile/profile_instance.h"
#include "data/database/arena_tables.h"
#include "data/database/settings.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

namespace {

// Narrows without wrapping: -30 becomes 0 and 70000 becomes 65535.
uint16_t ToRating(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX)); }

float Width(const Engine::Ref<Engine::Transform>& rect) { return rect && rect->rect() ? rect->rect()->size().x : 0.f; }

/// Green for a gain, red otherwise, as the rating texts show a change.
constexpr Engine::Color kGainColor{87 / 255.f, 222 / 255.f, 60 / 255.f, 1};
constexpr Engine::Color kLossColor{221 / 255.f, 80 / 255.f, 41 / 255.f, 1};

}  // namespace

float CalculateFilledPercentage(uint16_t arenaIndex, uint16_t rating) {
    Database::BinaryBattlefields arena;
    if (!Database::Battlefields::Instance().Get(arenaIndex, arena)) {
        throw std::runtime_error("Can't find arena with index: " + std::to_string(arenaIndex) + ".");
    }
    const float v = rating;
    const float span = arena.rating;
    const size_t n = arena.rewards.size();
    if (n == 0) return Engine::Ratio(v, span);
    const float share = 1.f / static_cast<float>(n + 1);
    // Counts the checkpoints at or below the rating and stops at the first one above it, so the
    // rewards must be sorted by rising rating. With checkpoints 100, 200 and 400 in a span of 500,
    // rating 250 reaches 2; the share is 0.25 and the fill 0.25 * 2 + 0.25 * 50 / 200 = 0.5625.
    size_t reached = 0;
    while (reached < n && arena.rewards[reached].rating <= rating) ++reached;
    const auto threshold = [&](size_t k) { return static_cast<float>(arena.rewards[k].rating); };
    if (reached == 0) return share * Engine::Ratio(v, threshold(0));
    if (reached < n) {
        return share * static_cast<float>(reached) +
               share * Engine::Ratio(v - threshold(reached - 1), threshold(reached) - threshold(reached - 1));
    }
    // Past the last checkpoint the final share runs up to the arena's whole span.
    return share * static_cast<float>(n) + share * Engine::Ratio(v - threshold(n - 1), span - threshold(n - 1));
}

// ---- ArenaProgressBarSliderBehaviour ----

void ArenaProgressBarSliderBehaviour::Describe(Engine::Schema<ArenaProgressBarSliderBehaviour>& s) {
    s.Field("Filler", &ArenaProgressBarSliderBehaviour::Filler);
    s.Field("MaxFiller", &ArenaProgressBarSliderBehaviour::MaxFiller);
    s.Field("SlideDuration", &ArenaProgressBarSliderBehaviour::SlideDuration);
    s.Field("ratingPosition", &ArenaProgressBarSliderBehaviour::ratingPosition);
}

void ArenaProgressBarSliderBehaviour::SetAnchor(float anchor) {
    if (!Filler || !Filler->rect()) return;
    // The tween moves anchorMax.x and holds y at the value read here.
    Engine::Tween::AnchorMax(*Filler, {anchor, Filler->rect()->anchorMax.y}, SlideDuration)
        .Owner(*this)
        .OnUpdate([this] {
            if (ratingPosition) ratingPosition->UpdatePositions();
        });
}

void ArenaProgressBarSliderBehaviour::SetMaxAnchor(float anchor) {
    if (!MaxFiller || !MaxFiller->rect()) return;
    // No update callback here: the scroll follows ProgressAnchor, which the best-rating fill does
    // not touch.
    Engine::Tween::AnchorMax(*MaxFiller, {anchor, MaxFiller->rect()->anchorMax.y}, kMaxSlide).Owner(*this);
}

// ---- RatingUpdateBehaviour ----

void RatingUpdateBehaviour::Describe(Engine::Schema<RatingUpdateBehaviour>& s) {
    s.Field("ContainerRect", &RatingUpdateBehaviour::ContainerRect);
    s.Field("AddTextRect", &RatingUpdateBehaviour::AddTextRect);
    s.Field("AddTextText", &RatingUpdateBehaviour::AddTextText);
    s.Field("GreenColor", &RatingUpdateBehaviour::GreenColor);
    s.Field("RedColor", &RatingUpdateBehaviour::RedColor);
}

void RatingUpdateBehaviour::Add(int32_t delta) {
    if (delta <= 0) return;
    const Engine::Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    if (!particles) return;
    const Vec3 from = AddTextRect ? AddTextRect->position() : transform().position();
    // The cap comes before the cast to a byte: 300 drops 255 particles, where a bare cast would
    // wrap to 44.
    particles->Drop(from, static_cast<uint8_t>(std::min(delta, int32_t{UINT8_MAX})), LootCardType::Rating,
                    CardRarity::Common);
}

void RatingUpdateBehaviour::SetAdditionalValue(int32_t value) {
    if (ContainerRect) ContainerRect->SetActive(value != 0);
    // For 0 the container is already hidden, so the old text and colour may stay.
    if (value == 0 || !AddTextText) return;
    AddTextText->SetText(value > 0 ? "+" + std::to_string(value) : std::to_string(value));
    AddTextText->color = value > 0 ? GreenColor : RedColor;
}

// ---- RatingTextBehavior ----

void RatingTextBehavior::PaintText(int32_t value) {
    // Inactive children are searched too, so a label that is still hidden gets its text.
    const Engine::Ref<Engine::Text> text = object().GetInChildren<Engine::Text>(Engine::Inactive::Include);
    if (!text) return;
    text->color = value > 0 ? kGainColor : kLossColor;
    text->SetText(value >= 1 ? "+" + std::to_string(value) : std::to_string(value));
}

// ---- RatingPositionBehaviour ----

void RatingPositionBehaviour::Describe(Engine::Schema<RatingPositionBehaviour>& s) {
    s.Field("ViewPortRect", &RatingPositionBehaviour::ViewPortRect);
    s.Field("ProgressBarRect", &RatingPositionBehaviour::ProgressBarRect);
    s.Field("ArrowLeft", &RatingPositionBehaviour::ArrowLeft);
    s.Field("ArrowRight", &RatingPositionBehaviour::ArrowRight);
    s.Field("DelayedRewardTarget", &RatingPositionBehaviour::DelayedRewardTarget);
    s.Field("BarSlider", &RatingPositionBehaviour::BarSlider);
    s.Field("RatingText", &RatingPositionBehaviour::RatingText);
}

float RatingPositionBehaviour::ViewPortHalfWidth() const { return Width(ViewPortRect) * 0.5f; }
float RatingPositionBehaviour::BarWidth() const { return Width(ProgressBarRect) - kBarMargin; }

// The order matters: Scroll compares the ProgressAnchor set by SetFillBars with the viewport half
// computed before it, and UpdatePositions needs the offset from Scroll.
void RatingPositionBehaviour::Calculate() {
    // Scroll leaves this alone in its middle branch, so None has to be restored here.
    progressOffset = ProgressOffset::None;
    ratingBarOffset = 0;
    ViewPortHalfInPercents = Engine::Ratio(ViewPortHalfWidth(), BarWidth());
    SetFillBars();
    Scroll();
    // The hold is released after SetFillBars has used the share. Zeroing the share earlier would
    // subtract the whole hold from the bar again.
    if (ParticlesPercentage > kReleaseShare) {
        ParticlesPercentage = 0;
        if (DelayedRewardTarget) DelayedRewardTarget->DropHoldValue();
    }
    UpdatePositions();
    if (ProgressBarRect) ProgressBarRect->object().SetActive(true);
}

void RatingPositionBehaviour::SetFillBars() {
    const int32_t held = DelayedRewardTarget ? DelayedRewardTarget->CheckHold() : 0;
    // The part of the hold whose particles have not landed: a hold of 30 with a share of 0.25
    // gives 22.5, shown as 22. A share of 1 leaves 0, which hides the change text.
    const auto shownHeld = static_cast<int32_t>(std::floor((1 - ParticlesPercentage) * static_cast<float>(held)));
    if (RatingText) RatingText->SetAdditionalValue(shownHeld);
    const ProfileInstance* profile = ProfileOrNull();
    // Without a profile the change text is already updated, while ProgressAnchor keeps its last
    // value and Scroll works from that.
    if (!profile) return;
    const auto arenas = Database::Settings::Get<Database::ArenaSettings>();
    const Database::EventArenaData arena = arenas.GetArenaData(ToRating(profile->Rating().current()));
    // A hold larger than the rating inside the arena (an arena crossed in the battle) starts the bar empty.
    ProgressAnchor = CalculateFilledPercentage(arena.index, ToRating(int64_t{arena.rating} - shownHeld));
    // The best rating measured from this arena's start: a best of 1250 with a start of 1000 gives
    // 250. It may lie beyond this arena, so the fill is clamped to 1.
    const int64_t maxInside = int64_t{profile->Rating().max()} - arenas.StartRating(arena.index);
    const float maxAnchor = Engine::Clamp01(CalculateFilledPercentage(arena.index, ToRating(maxInside)));
    if (BarSlider) {
        BarSlider->SetMaxAnchor(maxAnchor);
        BarSlider->SetAnchor(ProgressAnchor);
    }
}

void RatingPositionBehaviour::Scroll() {
    const float bar = Width(ProgressBarRect);
    const float viewport = Width(ViewPortRect);
    const auto arrows = [&](bool left, bool right) {
        if (ArrowLeft) ArrowLeft->SetActive(left);
        if (ArrowRight) ArrowRight->SetActive(right);
    };
    if (ProgressAnchor < ViewPortHalfInPercents) {
        progressOffset = ProgressOffset::Left;
        ratingBarOffset = bar * 0.5f - viewport * 0.5f;
        arrows(false, true);
    } else if (ProgressAnchor > 1 - ViewPortHalfInPercents) {
        progressOffset = ProgressOffset::Right;
        ratingBarOffset = viewport * 0.5f - bar * 0.5f;
        arrows(true, false);
    } else {
        ratingBarOffset = (0.5f - ProgressAnchor) * (bar - kBarMargin);
        arrows(true, true);
    }
}

void RatingPositionBehaviour::UpdatePositions() {
    if (!ProgressBarRect || !ProgressBarRect->rect()) return;
    // The target is the stored offset, so a caller that changes the anchor must run Scroll first.
    Engine::Tween::AnchoredX(*ProgressBarRect, ratingBarOffset, kScrollSeconds)
        .Ease(Engine::Ease::OutSine)
        .Owner(*this);
}

// The share runs from 0 to 1, since SetFillBars holds back 1 minus it. It must be stored before
// Calculate, which may reset it to 0.
void RatingPositionBehaviour::ParticleCame(float percentageComplete) {
    ParticlesPercentage = percentageComplete;
    Calculate();
}

}  // namespace Tarvex::Client
