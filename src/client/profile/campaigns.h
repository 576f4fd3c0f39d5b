#pragma once

#include <cstdint>
#include <vector>

#include "data/database/arena_tables.h"
#include "data/profile/database_containers.h"
#include "data/profile/profile_records.h"

namespace Tarvex::Database {
class PlayerProfileInstance;
}

namespace Tarvex::Client {

using Database::CampainDifficulty;

/// Progress in one campaign, over its design record.
struct PlayerCampaign {
    uint16_t CampaignID = 0;
    int32_t MissionsDone = 0;
    uint8_t HitPoints = 0;
    CampainDifficulty Difficult = CampainDifficulty::None;
    uint8_t BestPassed = 0;
    bool Done = false;
    bool Available = false;
    Database::BinaryCampaign Data;

    void Read(const Database::PlayerBattleCampaign& campaign);
    /// Lives go up by `count` and never below the free lives.
    void BuyHP(uint8_t count);
};

/// One entry per campaign of the design tables.
class PlayerCampaigns {
public:
    PlayerCampaigns();
    /// The entry of the campaign, or null.
    PlayerCampaign* GetCampaign(uint16_t cID);
    /// Applies the profile's campaigns to their entries; a campaign the design tables lack is skipped.
    void Read(const Database::PlayerProfileInstance& player);
    const std::vector<PlayerCampaign>& CampaignsList() const { return campaigns_; }

private:
    std::vector<PlayerCampaign> campaigns_;
};

/// The tutorial progress of the profile.
struct PlayerTutorial {
    uint16_t hard_tutorial_state = 0;
    int32_t menu_tutorial_state = 0;
    Database::DatabaseDictionary<uint16_t> tutorials_steps;

    void Read(const Database::PlayerProfileInstance& player);
};

}  // namespace Tarvex::Client
