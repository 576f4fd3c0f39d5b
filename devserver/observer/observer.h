#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/database/design_data.h"
#include "data/database/locales.h"
#include "data/wire/network_message_raw.h"
#include "data/wire/observer_commands.h"
#include "devserver/game/game_server.h"
#include "devserver/observer/battle_rewards.h"
#include "devserver/observer/payments.h"
#include "devserver/observer/profile_store.h"
#include "devserver/observer/shop_commands.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/net/endpoint.h"
#include "engine/net/transport.h"

namespace Tarvex::Server {

struct ObserverOptions {
    /// Where each device's profile is kept.
    std::filesystem::path profileFolder;
    /// The named starting profiles, and the one that a new device gets.
    std::filesystem::path startingProfiles;
    std::string startingProfile = "tutorial";
    /// The UDP port on loopback; 0 takes a free one.
    uint16_t port = 0;
    /// The game server that a battle-ready reply (59) names.
    Engine::Endpoint gameServer;
    /// The version that a version command (62 {8}) records.
    std::string applicationVersion;
    /// What a new device's profile is called instead of the design's default name, by the device's language.
    std::map<Database::Language, std::string> defaultNames;
};

/// The stand-in observer server on loopback: one profile a device, matchmaking against a computer opponent, and the
/// profile commands of the menu applied with the client's own formulas.
///
/// It answers 53 with the time, the whole profile and, while a battle arranged by a 59 has not been left with 60, the
/// game server to rejoin; sends 51 every second and 80 every five; answers 72 with the profile; 54 and 71 with 59
/// after kMatchDelay (56 cancels first, and is answered with 56; a 56 with no search under way, as when the battle
/// has been arranged, is refused with 57); every profile command with its currency changes
/// (78), a refusal (79) and the whole profile (72). Everything runs in Update, on the caller's thread, on the given
/// clock.
class Observer {
public:
    static constexpr int64_t kHeartbeatPeriod = 1000;
    static constexpr int64_t kTimePeriod = 5000;
    /// Long enough for the player to cancel the search.
    static constexpr int64_t kMatchDelay = 3000;
    /// How long after a new device's first authorisation a starting profile's own language is switched to: the
    /// client takes profiles in the menu only.
    static constexpr int64_t kLanguageDelay = 3000;

    /// Throws when the port cannot be taken or the starting profile does not load. With a game server, a search
    /// arranges a real battle there, whose result (65 on a win, 64 on a defeat) is sent once, before any profile;
    /// the client then asks for the profile with 72. The game server must be stepped on the same thread.
    Observer(const Engine::Clock& clock, Database::DesignData& design, ObserverOptions options,
             GameServer* game = nullptr);
    ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    uint16_t port() const;
    /// Takes what arrived, answers it, and sends what is due.
    void Update();

    /// While silent the server reads nothing and sends nothing, heartbeats included, as a hung server would.
    void SetSilent(bool silent) { silent_ = silent; }
    /// A result switch for the next battle that ends (see ResultSwitches); false for a name it does not know.
    bool SetResultSwitch(std::string_view name) { return Server::SetResultSwitch(resultSwitches_, name); }
    /// Sends every authorised player a refusal (79) with `code`, as if a command of theirs had been refused.
    void Refuse(Database::CommandError code);
    /// What a grant gives: coins, gems, and the account experience that takes the player to the next level.
    static constexpr uint32_t kGrantSoft = 500;
    static constexpr uint32_t kGrantHard = 20;
    /// What a spending takes in coins (down to none).
    static constexpr uint32_t kSpendSoft = 300;
    /// Grants every authorised player kGrantSoft, kGrantHard and the experience its level still lacks, as a
    /// reward given outside any command: a change (78) for each, then the whole profile (72).
    void Grant();
    /// Takes kSpendSoft coins from every authorised player: a change (78), then the whole profile (72).
    void Spend();
    /// Sends every authorised player `bytes` as one message, the type byte first, whatever they hold: for tests
    /// of what the game does with messages that no real server would send.
    void SendAsIs(std::span<const uint8_t> bytes);
    /// Sends every authorised player one message of `size` bytes, larger than any the game takes, on that channel:
    /// the fault of a broken server. Its first byte is an updated profile's type.
    void SendOversized(Engine::Channel channel, size_t size);

    /// Every packet received but heartbeats, whole and in arrival order, for tests and journeys to check what the
    /// client sent.
    const std::vector<std::vector<uint8_t>>& Received() const { return received_; }
    size_t HeartbeatsReceived() const { return heartbeats_; }

private:
    struct Player;

    void Handle(Player& player, uint8_t type, Database::NetworkMessageRaw& message);
    void Authorize(Player& player, const Database::ObserverCommand::Authorization& request);
    /// Message 70: ORs the menu-tutorial bits into the profile and answers with it.
    void AddMenuTutorial(Player& player, int32_t menu);
    /// A search for tutorial battle N (71): answered as a match is, and once that battle has ended the profile's
    /// battle-tutorial stage is at least N.
    void AskTutorial(Player& player, uint16_t tutorial);
    void CancelSearch(Player& player);
    void ApplyCommand(Player& player, Database::NetworkMessageRaw& command);
    void SendDue(Player& player);
    void Send(Player& player, const Database::NetworkMessageRaw& message);
    void SendProfile(Player& player);
    /// Sends the changes (78), saves the profile and sends it (72).
    void SendChanges(Player& player, const std::vector<Database::ObserverPlayerCurrencyChangeEventInfo>& changes);
    /// Counts the player's advert cool-downs down to now.
    void RunAdvertClock(Player& player);
    void SendBattleReady(Player& player);
    void Save(const Player& player);
    void TakeOutcomes();
    Player* PlayerOf(uint32_t profileId);
    int64_t Now() const { return clock_.Milliseconds(); }

    const Engine::Clock& clock_;
    Database::DesignData& design_;
    ObserverOptions options_;
    ProfileStore store_;
    ReceiptBook receipts_{options_.profileFolder / "accepted_receipts.txt"};
    OfferBoxBook offerBoxes_{options_.profileFolder / "owed_offer_boxes.txt"};
    std::unique_ptr<Engine::Transport> transport_;
    std::unordered_map<uint32_t, std::unique_ptr<Player>> players_;
    /// The devices whose arranged battle has not been left (60): their next authorisation rejoins it.
    std::unordered_set<std::string> runningBattles_;
    GameServer* game_ = nullptr;
    /// Results of ended battles by profile id, until that player is connected to take them.
    std::unordered_map<uint32_t, Database::NetworkMessageRaw> results_;
    /// Whether new devices get the sandbox, and the devices that got it.
    bool sandboxStart_ = false;
    /// Whether tutorial battles play their records' events (the starting profile's `scripted_tutorial`).
    bool scriptedTutorial_ = false;
    std::unordered_set<std::string> sandboxDevices_;
    /// The tutorial number of each profile's running battle that was asked for as a tutorial battle.
    std::unordered_map<uint32_t, uint16_t> tutorialBattles_;
    uint64_t nextSeed_ = 1;
    /// Draws what the loot boxes that the observer opens hold.
    Engine::Random random_{0x0B5E};
    bool silent_ = false;
    ResultSwitches resultSwitches_;
    std::vector<std::vector<uint8_t>> received_;
    size_t heartbeats_ = 0;
};

}  // namespace Tarvex::Server
