#pragma once

#include <functional>

#include "client/ui/tarvex_button.h"
#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "data/database/shop_tables.h"
#include "data/profile/profile_records.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

class ProfileInstance;

/// Greets a player whose application was updated with a one-time gem reward: it grows in when made, and its
/// collect button drops the gems, asks the server for them and shrinks the window away.
class AfterUpdateVersionRewardWindowBeh : public Engine::Behaviour {
public:
    static constexpr uint8_t kParticles = 10;

    static void Describe(Engine::Schema<AfterUpdateVersionRewardWindowBeh>& s);

    void ReceiveReward();
    void CloseWindow();

    float _showUpLasting = 0.5f;
    Engine::Ref<Engine::Object> buttonPos;
    Engine::Ref<Engine::Text> rewardCountText;

protected:
    void Start() override;

private:
    bool closing_ = false;
};

/// One daily quest: its progress bar follows the player's record while the quest is unfinished.
class QuestBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<QuestBehaviour>& s);

    void InitData(const Database::PlayerDaylic& daylic);

    Engine::Ref<Engine::Object> RegularReward, ShardsReward;
    Engine::Ref<ProgressBarChangeValueBehaviour> ProgressBar;
    Engine::Ref<TarvexButton> ChangeButton, infoButton, CollectButton, SkipButton;
    Engine::Ref<ButtonWithPriceViewBehaviour> SkipButtonWithPrice;
    Engine::Ref<Engine::Object> TimerLayout, QuestLayout;
    Engine::Ref<UITimerBehaviour> Timer;
    Engine::Ref<Engine::Text> QuestDescription;
    Engine::Ref<Engine::UiImage> HeroQuestIcon;
    Database::BinaryDaylic binaryDaylic;
    Database::PlayerDaylic playerDaylic;
};

/// The daily quests: a shell with three daily rows and a heroic one, shown and hidden at once.
class DaylicsWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<DaylicsWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void InitData() {}
    ProfileInstance* Profile() const { return profile_; }

    Engine::Ref<Engine::Object> MainGift, TimeGift;
    Engine::Ref<QuestBehaviour> Quest1, Quest2, Quest3, HeroQuest;
    std::string QuestTemplate, HeroQuestTemplate;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    ProfileInstance* profile_ = nullptr;
};

}  // namespace Tarvex::Client
