/*
 * Shows the player's rating, the arena icons, the reward checkpoints and the count of unclaimed
 * rewards on the arena button, and animates a separate next-reward bubble. Each profile update
 * refreshes the alert and the checkpoints; UpdateArenaPoints stores the current arena in
 * binaryArena, which the threshold and reward tests then read, so it must run before them.
 * SetRating draws the text and icons, and ParticleCame counts the text up while held rating flies
 * in. Both can set ratingParticlesCame, without which the next-arena bubble stays unshown.
 * Unlocking goes by the highest rating reached, while the arena shown goes by the current one.
 */
#include "widgets/arena_button.h"

#include <algorithm>
#include <optional>

#include "client/app/settings_assets.h"
#include "client/battle_result/battle_data_container.h"
#include "client/profile/profile_instance.h"
#include "data/database/loot_tables.h"
#include "data/database/settings.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "widgets/menu_windows.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"
#include "widgets/value_easing.h"

namespace Tarvex::Client {

namespace {

// The bubble waits 1 s, grows for 0.3 s, stays for 3 s and settles for 0.3 s, 4.6 s in all.
// kBubbleRest is the scale it settles at, not a time.
constexpr float kBubbleIn = 0.3f;
constexpr float kBubbleInDelay = 1;
constexpr float kBubbleRest = 0.6f;
constexpr float kBubbleRestDelay = 3;

// Caps instead of wrapping: 70000 becomes 65535, where a bare cast would give 4464 and pick a much
// lower arena.
uint16_t ToRating(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX)); }

Database::ArenaSettings Arenas() { return Database::Settings::Get<Database::ArenaSettings>(); }

}  // namespace

void ArenaButtonBehaviour::Describe(Engine::Schema<ArenaButtonBehaviour>& s) {
    s.Field("RatingText", &ArenaButtonBehaviour::RatingText);
    s.Field("alertBox", &ArenaButtonBehaviour::alertBox);
    s.Field("leftArenaIcon", &ArenaButtonBehaviour::leftArenaIcon);
    s.Field("rightArenaIcon", &ArenaButtonBehaviour::rightArenaIcon);
    s.Field("nextArenaBubble", &ArenaButtonBehaviour::nextArenaBubble);
    s.Field("CheckpointList", &ArenaButtonBehaviour::CheckpointList);
    s.Field("Checkpoint", &ArenaButtonBehaviour::Checkpoint);
    s.Field("progressBarLayout", &ArenaButtonBehaviour::progressBarLayout);
    s.Field("AppearScaleTime", &ArenaButtonBehaviour::AppearScaleTime);
    s.Field("AppearEase", &ArenaButtonBehaviour::AppearEase);
    s.Field("ratingPosition", &ArenaButtonBehaviour::ratingPosition);
    s.Field("DelayedRewardTarget", &ArenaButtonBehaviour::DelayedRewardTarget);
    s.Operation("OpenArena", &ArenaButtonBehaviour::OpenArena);
    s.Operation("SetRating", &ArenaButtonBehaviour::SetRating);
}

void ArenaButtonBehaviour::Awake() {
    ArenaRewardOpened() = false;
    if (ProfileInstance* profile = ProfileOrNull()) {
        Listen(profile->PlayerProfileUpdated, [this] {
            UpdateAlertBox();
            UpdatePointsAndNextReward();
        });
    }
    // The listener reacts to later updates only, so the first fill is done by hand.
    UpdateAlertBox();
    UpdatePointsAndNextReward();
}

void ArenaButtonBehaviour::UpdatePointsAndNextReward() {
    UpdateArenaPoints();
    // Must follow UpdateArenaPoints, because HasNewReward compares against the thresholds of
    // binaryArena.
    hasReward = HasNewReward();
}

int32_t ArenaButtonBehaviour::Held() { return DelayedRewardTarget ? DelayedRewardTarget->CheckHold() : 0; }

// Reward ratings are stored relative to their arena: a start of 400 and a reward at 50 give 450.
// An r beyond the rewards throws, through at().
uint32_t ArenaButtonBehaviour::Threshold(size_t r) const {
    return Arenas().StartRating(binaryArena.index) + binaryArena.rewards.at(r).rating;
}

void ArenaButtonBehaviour::SetRating() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const auto arenas = Arenas();
    const Database::EventArenaData current = arenas.GetArenaData(ToRating(profile->Rating().current()));
    InitTextOfRating();

    std::optional<uint16_t> next;
    const std::vector<uint16_t> queue = arenas.queue.Items();
    // The next arena is the neighbour in the queue, not the next index: in 4, 9, 2 the arena after
    // 9 is 2, and 2 has none. Writing the bound as i + 1 < size also copes with an empty queue,
    // where size - 1 would wrap.
    for (size_t i = 0; i + 1 < queue.size(); ++i) {
        if (queue[i] == current.index) {
            next = queue[i + 1];
            break;
        }
    }
    if (const VisualContent* visual = VisualContent::Instance()) {
        if (leftArenaIcon) ShowPicture(*leftArenaIcon, visual->GetArenaVisualData(current.index).TitleImage);
        if (rightArenaIcon) {
            // Past the last arena the right icon shows the first configured arena.
            const std::string& right =
                next ? visual->GetArenaVisualData(*next).TitleImage
                     : (visual->Arenas.empty() ? std::string() : visual->Arenas.front().TitleImage);
            ShowPicture(*rightArenaIcon, right);
        }
    }
    if (ratingPosition) ratingPosition->Calculate();
    CheckShowNextArenaReward();
}

// On the first call with rating held back, shows the value before the gain: 530 with 30 held reads
// 500, and ParticleCame counts up from there. Any later call, or one with nothing held, shows the
// full rating and marks the particles as arrived.
void ArenaButtonBehaviour::InitTextOfRating() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile || !RatingText) return;
    const int32_t held = Held();
    const int64_t current = profile->Rating().current();
    if (held <= 0 || ratingInited) {
        RatingText->SetText(ValueEasing::Format(current));
        ratingParticlesCame = true;
    } else {
        // A hold above the rating (data out of step) would read as a negative rating.
        RatingText->SetText(ValueEasing::Format(std::max<int64_t>(current - held, 0)));
    }
    ratingInited = true;
}

// Here p is the share of the flight that is done. With a rating of 530 and 30 held, p = 0.5 shows
// 515; fractions are cut off.
void ArenaButtonBehaviour::ParticleCame(float p) {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const auto current = static_cast<float>(profile->Rating().current());
    const float before = std::max(current - static_cast<float>(Held()), 0.f);
    if (RatingText)
        RatingText->SetText(ValueEasing::Format(Engine::Truncate<int64_t>(ValueEasing::Lerp(before, current, p))));
    // Up to kArrivedShare, or when no new reward was reached, the call changes the text and
    // nothing else.
    if (p <= kArrivedShare || !hasReward) return;
    ratingParticlesCame = true;
    const Engine::Ref<WindowManager> manager = WindowManager::Instance();
    // The arena opens by itself only while a main window is in front, so another window is not
    // interrupted.
    if (manager && manager->CurrentWindow() && manager->CurrentWindow()->IsMainWindow()) OpenArena();
    CheckShowNextArenaReward();
}

// Shows the bubble once the current rating has reached the last reward of the current arena,
// provided the next arena is not the locked one.
void ArenaButtonBehaviour::CheckShowNextArenaReward() {
    if (!ratingParticlesCame || !nextArenaBubble) return;
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const auto arenas = Arenas();
    const Database::EventArenaData current = arenas.GetArenaData(ToRating(profile->Rating().current()));
    // With current.number 3 and lockedArenaNumber 4 the next arena is locked, so there is nothing
    // to announce.
    if (current.number + 1 == arenas.lockedArenaNumber) return;
    Database::BinaryBattlefields arena;
    if (!Database::Battlefields::Instance().Get(current.index, arena) || arena.rewards.empty()) return;
    // The last entry is taken as the highest, so an arena's rewards must be listed in rising
    // order. With a start of 400 and a last reward at 100, the bubble needs 500.
    if (profile->Rating().current() < arenas.StartRating(current.index) + arena.rewards.back().rating) return;
    Engine::Sequence bubble(runtime());
    bubble.Append(
        Engine::Tween::Scale(*nextArenaBubble, 1, kBubbleIn).Ease(Engine::Ease::OutBack).Delay(kBubbleInDelay));
    // Appended, so its delay starts counting after the bubble has finished growing.
    bubble.Append(Engine::Tween::Scale(*nextArenaBubble, kBubbleRest, kBubbleIn)
                      .Ease(Engine::Ease::OutBack)
                      .Delay(kBubbleRestDelay));
}

// Rebuilds the checkpoint row from nothing for the arena of the current rating. If no arena
// matches, the earlier arena and its views are kept.
void ArenaButtonBehaviour::UpdateArenaPoints() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    Database::BinaryBattlefields arena;
    if (!Arenas().RatingBattlefield(profile->Rating().current(), arena)) return;
    binaryArena = arena;
    // Cleared before the early return below, so without a list or template HasCollectableRewards
    // counts zero.
    rewardsViews.clear();
    if (!CheckpointList || Checkpoint.empty()) return;
    // The loop below ends because DestroyNow removes the child at once; a delayed destroy would
    // leave childCount unchanged and never finish.
    Engine::Object& list = CheckpointList->object();
    while (list.childCount() > 0) DestroyNow(list.child(list.childCount() - 1));
    float checkpointWidth = 0;
    const uint32_t max = profile->Rating().max();
    for (size_t r = 0; r < binaryArena.rewards.size(); ++r) {
        Engine::Ref<Engine::Object> made = runtime().templates().Instantiate(Checkpoint, &list);
        if (!made) continue;
        if (made->transform().rect()) checkpointWidth = made->transform().rect()->sizeDelta.x;
        Engine::Ref<RewardViewBehaviour> view = made->GetInChildren<RewardViewBehaviour>(Engine::Inactive::Include);
        // A checkpoint without a view is skipped, so positions in rewardsViews need not match
        // positions in binaryArena.rewards.
        if (!view) continue;
        rewardsViews.push_back(view);
        view->SetRewardView(binaryArena.rewards[r].reward);
        // Claimed comes first, then not reached, then ready to collect. For a threshold of 450, a
        // highest rating of 440 shows it as not collected and 460 makes it collectable, even if
        // the rating has dropped since.
        if (profile->Rating().HasReward(binaryArena.index, static_cast<uint8_t>(r))) {
            view->SetCollected(true);
        } else if (max < Threshold(r)) {
            view->SetCollected(false);
        } else {
            view->SetCanCollect();
        }
    }
    if (progressBarLayout) {
        // Half a checkpoint's width at both ends, cut to a whole number: a width of 75 gives 37.
        // The width comes from the last created checkpoint that has a rect, and stays 0 without
        // one.
        const float margin = static_cast<float>(Engine::Truncate<int32_t>(checkpointWidth * 0.5f));
        progressBarLayout->padding = {margin, margin, 0, 0};
    }
}

// Counts rewards that are reached but unclaimed in all arenas of the queue up to and including the
// current one. With thresholds 100, 200 and 450, a highest rating of 460 and the first one
// claimed, the alert shows 2.
void ArenaButtonBehaviour::UpdateAlertBox() {
    if (!alertBox) return;
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return;
    const auto arenas = Arenas();
    const Database::EventArenaData current = arenas.GetArenaData(ToRating(profile->Rating().current()));
    const uint32_t max = profile->Rating().max();
    uint32_t count = 0;
    const std::vector<uint16_t> queue = arenas.queue.Items();
    // The number of the current arena is its position in the queue counted from 0, hence <=. The
    // size check covers a number beyond the queue.
    for (size_t k = 0; k <= current.number && k < queue.size(); ++k) {
        const uint16_t index = queue[k];
        Database::BinaryBattlefields arena;
        if (!Database::Battlefields::Instance().Get(index, arena)) continue;
        const uint32_t start = arenas.StartRating(index);
        for (size_t r = 0; r < arena.rewards.size(); ++r) {
            if (max >= start + arena.rewards[r].rating &&
                !profile->Rating().HasReward(arena.index, static_cast<uint8_t>(r))) {
                ++count;
            }
        }
    }
    // Hidden first, so that a count of 0 leaves no alert from an earlier update.
    alertBox->HideAll();
    if (count != 0) alertBox->ShowRedAlert(std::to_string(count));
}

// Tells whether the highest rating passed a threshold of the current arena since the last battle,
// by comparing the first unreached reward before and now. With thresholds 450, 500 and 550, going
// from 460 to 510 moves it from position 1 to 2, so the answer is true; going from 460 to 490
// leaves it at 1.
bool ArenaButtonBehaviour::HasNewReward() const {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return false;
    const uint32_t maxNow = profile->Rating().max();
    const Engine::Ref<BattleDataContainer> battle = BattleDataContainer::Instance();
    // A previous maximum of 0 counts as not known. The present maximum then stands in for it, both
    // searches agree and the answer is false.
    const uint32_t reference = battle && battle->PreviousMaxRating != 0 ? battle->PreviousMaxRating : maxNow;
    std::optional<size_t> before;
    for (size_t r = 0; r < binaryArena.rewards.size(); ++r) {
        if (Threshold(r) > reference) {
            before = r;
            break;
        }
    }
    for (size_t r = 0; r < binaryArena.rewards.size(); ++r) {
        if (Threshold(r) > maxNow) return before != r;
    }
    // Every reward is reached now, so something is new exactly when one was still unreached
    // before. An arena without rewards gives false.
    return before.has_value();
}

// Looks down from the top and answers for the highest reached reward alone; an unclaimed one below
// it does not count. With thresholds 450 and 500 and a maximum of 510, just the second is checked.
bool ArenaButtonBehaviour::HasReward() const {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile) return false;
    const uint32_t max = profile->Rating().max();
    // Testing r before lowering it lets the unsigned counter stop at 0 without wrapping, and
    // handles an empty list.
    for (size_t r = binaryArena.rewards.size(); r-- > 0;) {
        if (Threshold(r) <= max) return !profile->Rating().HasReward(binaryArena.index, static_cast<uint8_t>(r));
    }
    return false;
}

// Counts from the states of the checkpoint views, so it is as fresh as the last UpdateArenaPoints.
// The count is capped at 255, as a plain cast would turn 256 into 0 and report nothing to collect.
bool ArenaButtonBehaviour::HasCollectableRewards(uint8_t& count) const {
    size_t collectable = 0;
    for (const auto& view : rewardsViews) {
        if (view && view->state() == RewardIconState::Collectable) ++collectable;
    }
    count = static_cast<uint8_t>(std::min<size_t>(collectable, UINT8_MAX));
    return count != 0;
}

// Grows from whatever scale the button has at the time; an empty callback is allowed.
void ArenaButtonBehaviour::Appear(std::function<void()> callback) {
    Engine::Tween::Scale(transform(), 1, AppearScaleTime).Ease(AppearEase).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void ArenaButtonBehaviour::OpenArena() {
    if (MainMenuNavigation* menu = MainMenu()) menu->Arena();
}

// ---- NextRewardBehaviour ----

void NextRewardBehaviour::Describe(Engine::Schema<NextRewardBehaviour>& s) {
    s.Field("bubleRect", &NextRewardBehaviour::bubleRect);
    s.Field("rewardRect", &NextRewardBehaviour::rewardRect);
    s.Field("nextText", &NextRewardBehaviour::nextText);
    s.Field("newArenaText", &NextRewardBehaviour::newArenaText);
    s.Field("img", &NextRewardBehaviour::img);
    s.Operation("SetRewardView", &NextRewardBehaviour::SetRewardView);
    s.Operation("ShowNextArena", &NextRewardBehaviour::ShowNextArena);
    s.Operation("ShowFull", &NextRewardBehaviour::ShowFull);
    s.Operation("ShowSmall", &NextRewardBehaviour::ShowSmall);
    s.Operation("OnClick", &NextRewardBehaviour::OnClick);
}

// The bubble starts at scale 0 and stays invisible until one of the Show operations scales it up.
void NextRewardBehaviour::Awake() {
    if (bubleRect) bubleRect->SetLocalScale(Vec3(0));
}

// Shows one picture for a reward, taking the first kind present in the order cards, soft, hard,
// lootbox; a reward with both soft and hard shows soft.
void NextRewardBehaviour::SetRewardView(int index) {
    if (!img) return;
    // Hidden before any check, so an unknown reward or missing picture leaves no icon from an
    // earlier call.
    img->object().SetActive(false);
    Database::BinaryReward reward;
    // The range is tested before narrowing, since 65536 would otherwise become 0 and look up a
    // different reward.
    if (index < 0 || index > UINT16_MAX || !Database::Rewards::Instance().Get(static_cast<uint16_t>(index), reward))
        return;
    const VisualContent* visual = VisualContent::Instance();
    if (!visual) return;
    std::string picture;
    if (!reward.cards.empty()) {
        const Database::BinaryCardsReward& first = reward.cards.front();
        // A card of 0 means that no particular card is named, so the rarity comes from rarity_card
        // instead.
        picture = visual->GetMiniCardIconRarity(first.card != 0 ? Database::CardsSettings::GetRarity(first.card)
                                                                : first.rarity_card.rarity);
    } else if (reward.soft != 0) {
        picture = visual->GetCurrencyIcon(CurrencyType::Soft);
    } else if (reward.hard != 0) {
        picture = visual->GetCurrencyIcon(CurrencyType::Hard);
    } else if (reward.lootbox != 0) {
        Database::BinaryLoot loot;
        if (Database::Loots::Instance().Get(reward.lootbox, loot)) picture = visual->GetLootBoxIcon(loot.prefab);
    }
    if (picture.empty()) return;
    ShowPicture(*img, picture);
    img->object().SetActive(true);
}

// Announces a new arena in place of a reward: the reward picture and the "next" text go, and the
// bubble grows to full size.
void NextRewardBehaviour::ShowNextArena() {
    if (nextText) nextText->SetActive(false);
    if (img) img->object().SetActive(false);
    if (newArenaText) newArenaText->SetActive(true);
    if (bubleRect) Engine::Tween::Scale(*bubleRect, 1, kBubbleSeconds).Ease(Engine::Ease::OutBack).Delay(kBubbleDelay);
}

// Joined tweens run side by side, so the bubble and the reward change size together. The sequence
// is returned so that ShowFull can attach to its start.
Engine::Tween NextRewardBehaviour::ScaleBubbleSmall() {
    Engine::Sequence small(runtime());
    if (bubleRect)
        small.Join(Engine::Tween::Scale(*bubleRect, kSmallBubble, kBubbleSeconds)
                       .Ease(Engine::Ease::OutBack)
                       .Delay(kBubbleDelay));
    if (rewardRect)
        small.Join(Engine::Tween::Scale(*rewardRect, kBigReward, kBubbleSeconds)
                       .Ease(Engine::Ease::OutBack)
                       .Delay(kBubbleDelay));
    return small;
}

// Opens the bubble at full size with its text, then lets it shrink to the small form.
void NextRewardBehaviour::ShowFull() {
    if (nextText) nextText->SetActive(true);
    if (!bubleRect) return;
    Engine::Tween::Scale(*bubleRect, 1, kBubbleSeconds)
        .Ease(Engine::Ease::OutBack)
        .Delay(kBubbleDelay)
        .OnComplete([this] {
            // Built when the growth has finished, so its own delay keeps the full bubble in view
            // for a while. The text is hidden by the start of this second sequence, not by the end
            // of the first.
            ScaleBubbleSmall().OnStart([this] {
                if (nextText) nextText->SetActive(false);
            });
        });
}

// Goes straight to the small form, so the text is hidden at once and the full-size stage is left
// out.
void NextRewardBehaviour::ShowSmall() {
    if (nextText) nextText->SetActive(false);
    ScaleBubbleSmall();
}

void NextRewardBehaviour::OnClick() {
    if (MainMenuNavigation* menu = MainMenu()) menu->Arena();
}

}  // namespace Tarvex::Client
