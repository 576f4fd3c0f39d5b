/*
 * Lays the player's progress over the campaign design tables. The constructor makes an entry for
 * each design record with its free lives, and reading a profile then overwrites the entries it
 * names, while the others keep their values.
 */
#include "client/profile/campaigns.h"

#include <algorithm>

#include "data/profile/player_profile.h"

namespace Tarvex::Client {

void PlayerCampaign::Read(const Database::PlayerBattleCampaign& campaign) {
    Difficult = campaign.difficulty;
    BestPassed = campaign.max_progress;
    MissionsDone = static_cast<int32_t>(campaign.complete.size());
    // With 3 free lives, 1 attempt leaves 2 and 5 attempts leave 0; without the clamp, -2 would
    // wrap to 254 in the unsigned byte.
    HitPoints = static_cast<uint8_t>(std::max(int32_t{Data.lives.free} - int32_t{campaign.attempts}, 0));
}

void PlayerCampaign::BuyHP(uint8_t count) {
    // With 3 free lives, buying 1 at 0 gives 3, and buying 2 at 3 gives 5.
    HitPoints = static_cast<uint8_t>(std::max(int32_t{Data.lives.free}, int32_t{HitPoints} + count));
}

PlayerCampaigns::PlayerCampaigns() {
    for (const auto& [index, record] : Database::Campaigns::Instance().Records()) {
        campaigns_.push_back({.CampaignID = index, .HitPoints = record.lives.free, .Data = record});
    }
}

PlayerCampaign* PlayerCampaigns::GetCampaign(uint16_t cID) {
    // Entries are added only in the constructor, so later calls do not move the one pointed to.
    const auto found = std::ranges::find(campaigns_, cID, &PlayerCampaign::CampaignID);
    return found == campaigns_.end() ? nullptr : &*found;
}

void PlayerCampaigns::Read(const Database::PlayerProfileInstance& player) {
    player.campaigns.Each([&](uint16_t index, const Database::PlayerBattleCampaign& campaign) {
        if (PlayerCampaign* entry = GetCampaign(index)) entry->Read(campaign);
    });
}

void PlayerTutorial::Read(const Database::PlayerProfileInstance& player) {
    hard_tutorial_state = player.tutorial.hard_tutorial_state();
    menu_tutorial_state = player.tutorial.menu_tutorial_state();
    tutorials_steps = player.tutorial.tutorials_steps();
}

}  // namespace Tarvex::Client
