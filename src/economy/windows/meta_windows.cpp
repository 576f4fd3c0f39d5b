/*
 * Runs a reward pop-up and the daily quests shell. The pop-up scales itself in from nothing when
 * it starts; collecting plays the particles, tells the profile and goes on to the close, which
 * shrinks the window and then destroys its object. A flag set on the first close keeps both ways
 * out from running twice. The quest row and the daily window only take in data and switch
 * visibility, and they cope with a missing table record or profile.
 */
#include "economy/windows/meta_windows.h"

#include "client/profile/profile_instance.h"
#include "data/database/settings.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- AfterUpdateVersionRewardWindowBeh ----

void AfterUpdateVersionRewardWindowBeh::Describe(Schema<AfterUpdateVersionRewardWindowBeh>& s) {
    s.Field("_showUpLasting", &AfterUpdateVersionRewardWindowBeh::_showUpLasting);
    s.Field("buttonPos", &AfterUpdateVersionRewardWindowBeh::buttonPos);
    s.Field("rewardCountText", &AfterUpdateVersionRewardWindowBeh::rewardCountText);
    s.Operation("ReceiveReward", &AfterUpdateVersionRewardWindowBeh::ReceiveReward);
    s.Operation("CloseWindow", &AfterUpdateVersionRewardWindowBeh::CloseWindow);
}

// The target scale is read before the tween starts from zero, so the window grows to whatever size
// its scene gave it. The reward count is appended to the text already in the label, so that text
// acts as a prefix: "+" and a reward of 50 give "+50".
void AfterUpdateVersionRewardWindowBeh::Start() {
    if (Ref<Canvas> canvas = object().Get<Canvas>()) canvas->sortingLayer = "PopUpWindows";
    const Vec3 scale = transform().localScale();
    Tween::Scale(transform(), scale, _showUpLasting).From(Vec3(0)).Ease(Ease::OutQuart);
    if (rewardCountText) {
        const auto reward = Database::Settings::Get<Database::BaseGameSettings>().appVersionUpdateReward;
        rewardCountText->SetText(rewardCountText->text + std::to_string(reward));
    }
}

// The flag is tested before anything is dropped or sent, because the collect button still exists
// while the window shrinks. A second press in that time would otherwise repeat the particles and
// the profile call.
void AfterUpdateVersionRewardWindowBeh::ReceiveReward() {
    if (closing_) return;
    if (const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance()) {
        // Without a button reference the particles start from the middle of the window's own
        // transform.
        const Vec3 from = buttonPos ? buttonPos->transform().position() : transform().position();
        particles->Drop(from, kParticles, LootCardType::Hard, CardRarity::Common);
    }
    // With no profile nothing is sent, yet the window still closes and cannot trap the player.
    if (ProfileInstance* profile = ProfileOrNull()) profile->UpdatePlayerAppVersion();
    CloseWindow();
}

void AfterUpdateVersionRewardWindowBeh::CloseWindow() {
    if (closing_) return;
    closing_ = true;
    // The grow tween may still be running when the player closes early; it is stopped first so
    // that two tweens do not both write the scale.
    Tween::KillOf(transform());
    // The object has to live until the shrink ends, so it is destroyed in the completion callback
    // and not here.
    Tween::Scale(transform(), Vec3(0), _showUpLasting).Ease(Ease::InQuart).OnComplete([this] { Destroy(object()); });
}

// ---- QuestBehaviour ----

void QuestBehaviour::Describe(Schema<QuestBehaviour>& s) {
    s.Field("RegularReward", &QuestBehaviour::RegularReward);
    s.Field("ShardsReward", &QuestBehaviour::ShardsReward);
    s.Field("ProgressBar", &QuestBehaviour::ProgressBar);
    s.Field("ChangeButton", &QuestBehaviour::ChangeButton);
    s.Field("infoButton", &QuestBehaviour::infoButton);
    s.Field("CollectButton", &QuestBehaviour::CollectButton);
    s.Field("SkipButton", &QuestBehaviour::SkipButton);
    s.Field("SkipButtonWithPrice", &QuestBehaviour::SkipButtonWithPrice);
    s.Field("TimerLayout", &QuestBehaviour::TimerLayout);
    s.Field("QuestLayout", &QuestBehaviour::QuestLayout);
    s.Field("Timer", &QuestBehaviour::Timer);
    s.Field("QuestDescription", &QuestBehaviour::QuestDescription);
    s.Field("HeroQuestIcon", &QuestBehaviour::HeroQuestIcon);
}

// Keeps the player's record first and then looks up its table entry. An index the table does not
// know leaves binaryDaylic and the bar as they were.
void QuestBehaviour::InitData(const Database::PlayerDaylic& daylic) {
    playerDaylic = daylic;
    const Database::Daylics& table = Database::Daylics::Instance();
    Database::BinaryDaylic record;
    if (!table.TryGetValue(daylic.db_index, record)) return;
    binaryDaylic = record;
    // The bar is touched only for an unfinished quest: 3 completed of 5 needed passes 3 and 5,
    // while a finished one keeps the bar's earlier state.
    if (!daylic.isFinished(table) && ProgressBar) ProgressBar->Set(daylic.completed, true, record.need);
}

// ---- DaylicsWindowBehaviour ----

void DaylicsWindowBehaviour::Describe(Schema<DaylicsWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("MainGift", &DaylicsWindowBehaviour::MainGift);
    s.Field("TimeGift", &DaylicsWindowBehaviour::TimeGift);
    s.Field("Quest1", &DaylicsWindowBehaviour::Quest1);
    s.Field("Quest2", &DaylicsWindowBehaviour::Quest2);
    s.Field("Quest3", &DaylicsWindowBehaviour::Quest3);
    s.Field("HeroQuest", &DaylicsWindowBehaviour::HeroQuest);
    s.Field("QuestTemplate", &DaylicsWindowBehaviour::QuestTemplate);
    s.Field("HeroQuestTemplate", &DaylicsWindowBehaviour::HeroQuestTemplate);
}

// The callback runs even when no profile was found, so whoever waits for the window to be set up
// is not held back.
void DaylicsWindowBehaviour::Init(std::function<void()> callback) {
    profile_ = ProfileOrNull();
    if (callback) callback();
}

void DaylicsWindowBehaviour::SelfOpen() { object().SetActive(true); }

void DaylicsWindowBehaviour::SelfClose() { object().SetActive(false); }

}  // namespace Tarvex::Client
