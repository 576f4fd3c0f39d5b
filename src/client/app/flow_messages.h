#pragma once

#include <optional>
#include <string>

#include "client/app/flow_links.h"
#include "data/database/design_data.h"
#include "data/wire/network_message_raw.h"
#include "data/wire/observer_records.h"
#include "data/wire/wire_io.h"

// Message payloads and design lookups that more than one state of the flow reads.
namespace Tarvex::Client::Flow {

/// Reads the game server's address, port and the opponents of a battle-ready reply.
struct BattleReady {
    Database::FixedString64 address;
    uint16_t port = 0;
    Opponents opponents;

    static BattleReady Read(Database::NetworkMessageRaw& data) {
        BattleReady ready;
        ready.address = data.ReadString64();
        ready.port = data.ReadUShort();
        const uint8_t count = data.ReadByte();
        for (uint8_t each = 0; each < count && !data.failed; ++each) {
            Database::ObserverBattlePlayer player;
            Database::Deserialize(data, player);
            ready.opponents.push_back(player);
        }
        return ready;
    }
};

/// The battlefield scene of a tutorial battle: its tutorial, that tutorial's mission and the mission's battlefield.
inline std::optional<std::string> TutorialScene(const Database::ObserverBattle& battle) {
    Database::BinaryTutorial tutorial;
    Database::BinaryMission mission;
    Database::BinaryBattlefields battlefield;
    if (!Database::Tutorial::Instance().Get(battle.tutorial.index, tutorial) ||
        !Database::Missions::Instance().Get(tutorial.mission, mission) ||
        !Database::Battlefields::Instance().Get(mission.battlefield, battlefield)) {
        return std::nullopt;
    }
    return battlefield.prefabs.client;
}

/// The battlefield scene of a mission; nothing for an unknown mission or battlefield.
inline std::optional<std::string> MissionScene(uint16_t missionIndex) {
    Database::BinaryMission mission;
    Database::BinaryBattlefields battlefield;
    if (!Database::Missions::Instance().Get(missionIndex, mission) ||
        !Database::Battlefields::Instance().Get(mission.battlefield, battlefield)) {
        return std::nullopt;
    }
    return battlefield.prefabs.client;
}

}  // namespace Tarvex::Client::Flow
