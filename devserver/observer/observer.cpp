/*
 * Plays the menu server for the connected clients. Update is the pump: it drains the transport's
 * events into Handle, takes the results of ended battles from the game server, lets SendDue send
 * what has fallen due for each player, and updates the transport again at the end. Replies go
 * through Send into the player's outbox, which SendDue empties in order. Work that has to wait is
 * kept as due times in Player. Commands change the profile in place; it is saved under the device
 * id and sent back whole by SendProfile.
 */
#include "devserver/observer/observer.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>

#include "data/database/levels.h"
#include "data/wire/message_types.h"
#include "data/wire/observer_commands.h"
#include "data/wire/observer_messages.h"
#include "data/wire/wire_io.h"
#include "devserver/observer/adverts.h"
#include "devserver/observer/battle_arrangement.h"
#include "devserver/observer/battle_rewards.h"
#include "devserver/observer/deal_commands.h"
#include "devserver/observer/deck_commands.h"
#include "devserver/observer/default_names.h"
#include "devserver/observer/loot_commands.h"
#include "devserver/observer/pass_commands.h"
#include "devserver/observer/profile_commands.h"
#include "devserver/observer/sandbox_visits.h"
#include "devserver/observer/shop_commands.h"
#include "devserver/observer/starting_profiles.h"
#include "devserver/observer/upgrade_grants.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::NetworkMessageRaw;
using Database::ObserverPlayerMessage;
using Database::PlayerProfileInstance;
using Engine::Channel;
using Engine::TransportEventType;

namespace {

constexpr std::string_view kOpponentName = "Sparring Bot";

// Each message starts with its type byte; the caller writes the body after it.
NetworkMessageRaw Message(ObserverPlayerMessage type) {
    NetworkMessageRaw message;
    message.Write(static_cast<uint8_t>(type));
    return message;
}

/// The computer opponent: the player's own deck, hero and rating under another name.
Database::ObserverBattlePlayer Opponent(const PlayerProfileInstance& profile) {
    Database::ObserverBattlePlayer opponent;
    opponent.profile.is_bot = true;
    opponent.profile.name.Assign(kOpponentName);
    opponent.profile.rating.current = profile.rating.current();
    opponent.profile.rating.max = profile.rating.max();
    const Database::PlayerProfileDeck& deck = profile.sets.At(profile.config.deck());
    opponent.profile.hero.index = deck.heroID();
    opponent.profile.hero.level = 1;
    uint8_t count = 0;
    // Empty slots are left out and the rest close up: a list of 12, 0, 15 fills positions 0 and 1
    // and gives a real_length of 2. Cards beyond the battle deck's length are dropped, and a card
    // that the profile does not own counts as level 1.
    for (const uint16_t card : deck.list()) {
        if (card == 0 || count >= Database::BattlePlayerDeck::length) continue;
        const Database::PlayerProfileCard* owned = profile.cards.Find(card);
        opponent.deck.Set(count++,
                          Database::BinaryBattleCard{.level = owned ? owned->level() : uint8_t{1}, .index = card});
    }
    opponent.deck.real_length = count;
    return opponent;
}

}  // namespace

/// One connection and, once it has authorised, the device's profile.
struct Observer::Player {
    Engine::ConnectionId connection;
    // Set by Authorize once the profile is in place. Until then SendDue sends this player nothing.
    bool authorized = false;
    // Key of the saved profile, of runningBattles_ and of sandboxDevices_, so that these can be
    // found again from a new connection.
    std::string deviceId;
    PlayerProfileInstance profile;
    // This and the other int64_t times are compared with Now() and count in milliseconds.
    int64_t nextHeartbeat = 0;
    int64_t nextTime = 0;
    /// When the search under way is answered.
    std::optional<int64_t> matchDue;
    /// The answer to a card swap, sent a moment later (kCardSwapAnswerDelayMs).
    std::optional<int64_t> profileDue;
    /// The tutorial battle that the search under way is for (71), if it is for one.
    std::optional<uint16_t> tutorialAsked;
    /// A starting profile's own language, and when it is switched to.
    std::optional<Database::Language> laterLanguage;
    // Means something only while laterLanguage is set.
    int64_t languageDue = 0;
    /// The device plays the sandbox; when its sandbox message (74) is sent.
    bool sandbox = false;
    std::optional<int64_t> sandboxDue;
    /// Reliable messages that the transport's window has not taken yet, in order.
    std::deque<NetworkMessageRaw> outbox;
    /// Up to when the profile's advert cool-downs have been counted down. They run while the player is connected.
    Engine::UtcTime advertClock;
};

// The parameter `options` is moved from in the initialiser list, so the body reads options_
// instead. store_ is built from options_, which therefore has to be declared before store_ in the
// class.
Observer::Observer(const Engine::Clock& clock, Database::DesignData& design, ObserverOptions options, GameServer* game)
    : clock_(clock), design_(design), options_(std::move(options)), store_(options_.profileFolder), game_(game) {
    // A starting profile that does not load is a mistake in the files: say so now, not at the first login.
    LoadStartingProfile(options_.startingProfiles, options_.startingProfile, design_, clock_.UtcNow());
    sandboxStart_ = StartsInSandbox(options_.startingProfiles, options_.startingProfile);
    scriptedTutorial_ = PlaysScriptedTutorial(options_.startingProfiles, options_.startingProfile);
    transport_ = Engine::Transport::Listen(options_.port);
    if (!transport_) throw std::runtime_error(fmt::format("the observer cannot listen on port {}", options_.port));
}

// Defined here, where Player is a complete type, because the unique_ptrs in players_ need that to
// delete their players.
Observer::~Observer() = default;

uint16_t Observer::port() const { return transport_->port(); }

void Observer::Update() {
    // While silent, Update does not touch the transport at all: no event is read and no heartbeat
    // goes out.
    if (silent_) return;
    transport_->Update();
    while (auto event = transport_->PopEvent()) {
        const uint32_t id = event->connection.value;
        switch (event->type) {
            case TransportEventType::Connect:
                // The player starts unauthorised with a default profile; nothing is loaded before
                // Authorize.
                players_[id] = std::make_unique<Player>();
                players_[id]->connection = event->connection;
                break;
            case TransportEventType::Disconnect: players_.erase(id); break;
            case TransportEventType::Data: {
                const auto found = players_.find(id);
                if (found == players_.end()) break;
                auto packet = Database::FrameReceivedPacket(event->data);
                if (!packet) break;
                if (packet->type == static_cast<uint8_t>(ObserverPlayerMessage::Alive)) {
                    // Heartbeats are only counted and stay out of received_, which keeps the raw
                    // bytes of the other framed packets in order of arrival.
                    ++heartbeats_;
                } else {
                    received_.push_back(event->data);
                }
                Handle(*found->second, packet->type, packet->message);
                break;
            }
        }
    }
    // Taken before the SendDue loop, so that the result of a battle reaches a connected player's
    // outbox in the same Update.
    TakeOutcomes();
    for (auto& [id, player] : players_) SendDue(*player);
    transport_->Update();
}

// Turns each ended battle into one message in results_, where SendDue picks it up. A sandbox
// battle is reported without saving the profile. A tutorial or ordinary battle is applied to the
// profile, which is then saved. For a player who is not connected there is no profile to change,
// so the message is made from an empty one and waits.
void Observer::TakeOutcomes() {
    if (!game_) return;
    for (const BattleOutcome& outcome : game_->TakeOutcomes()) {
        Player* player = PlayerOf(outcome.player);
        if (!player) {
            Log::Warning("A battle ended for profile {}, which is not connected; its result is kept", outcome.player);
        }
        Database::BattlePlayerProfileHero hero;
        if (player) {
            // Arranged only to read the human's hero from it. The setup is dropped and no battle
            // starts, so it takes a fixed seed and leaves nextSeed_ alone.
            if (auto setup = ArrangeBattle(player->profile, design_, 0)) hero = setup->human.hero;
        }
        NetworkMessageRaw message = Message(outcome.victory ? ObserverPlayerMessage::BattleRatingResult
                                                            : ObserverPlayerMessage::BattleMissionResult);
        if (player && outcome.sandbox) {
            Database::Serialize(message, ResultOf(outcome, player->profile, hero));
        } else if (player) {
            // extract takes the entry out of the map, so a tutorial number serves for one result
            // only; an empty handle means an ordinary battle.
            auto tutorial = tutorialBattles_.extract(outcome.player);
            Database::BattleRatingResultReward reward =
                tutorial ? TutorialBattleResult(outcome, player->profile)
                         : ApplyBattleResult(outcome, player->profile, design_, resultSwitches_, clock_.UtcNow());
            if (tutorial) {
                // A lambda, because FinishTutorialBattle can change the stage and it is compared
                // before and after. The grants belong to the one battle that completes the
                // tutorial: with a total of 5, going from 4 to 5 gives them, and a battle played
                // at 5 does not give them again.
                const auto stage = [&] { return int32_t{player->profile.tutorial.hard_tutorial_state()}; };
                const bool inTutorial = stage() < design_.tutorial.TotalCount();
                FinishTutorialBattle(player->profile, tutorial.mapped(),
                                     static_cast<uint16_t>(design_.tutorial.TotalCount()));
                if (inTutorial && stage() >= design_.tutorial.TotalCount()) {
                    GrantMenuTutorialStart(player->profile, design_);
                    GrantFirstUpgrades(player->profile, design_);
                }
            }
            reward.hero = hero;
            Save(*player);
            Database::Serialize(message, reward);
        } else {
            Database::Serialize(message, ResultOf(outcome, Database::PlayerProfileInstance{}, hero));
        }
        // Only the latest ended battle of a player is of interest to it.
        results_[outcome.player] = message;
    }
}

// Gives null when no authorised player has the id. Others are skipped because their profile is
// still the default one. The pointer is good only until that player disconnects.
Observer::Player* Observer::PlayerOf(uint32_t profileId) {
    for (auto& [id, player] : players_) {
        if (player->authorized && player->profile.id() == profileId) return player.get();
    }
    return nullptr;
}

void Observer::Handle(Player& player, uint8_t type, NetworkMessageRaw& message) {
    namespace Command = Database::ObserverCommand;
    // User commands skip Dispatch: ApplyCommand gets the whole message and has its body read
    // there.
    if (type == static_cast<uint8_t>(ObserverPlayerMessage::UserCommand)) {
        if (player.authorized) {
            ApplyCommand(player, message);
        } else {
            Log::Warning("The observer ignores message {} before the authorisation", type);
        }
        return;
    }
    // Before the authorisation only the authorisation (and a heartbeat) counts.
    const auto authorized = [&] {
        if (!player.authorized) Log::Warning("The observer ignores message {} before the authorisation", type);
        return player.authorized;
    };
    // Dispatch reads the body as the command that belongs to `type` and calls the handler for it;
    // the generic one at the end takes the commands without a handler of their own. Apart from
    // Alive and Authorization, each handler asks authorized() first, and a new one has to do the
    // same.
    const auto read = Database::ObserverCommands::Dispatch(
        type, message,
        Database::Handlers{
            [](const Command::Alive&) {},
            [&](const Command::Authorization& command) { Authorize(player, command); },
            [&](const Command::UpdatedProfile&) {
                if (authorized()) SendProfile(player);
            },
            [&](const Command::Matchmaking1x1&) {
                if (!authorized()) return;
                // A tutorial number left from an earlier request would turn this search into a
                // tutorial battle.
                player.tutorialAsked.reset();
                player.matchDue = Now() + kMatchDelay;
            },
            [&](const Command::Tutorial& command) {
                if (authorized()) AskTutorial(player, command.tutorial);
            },
            [&](const Command::MatchmakingCancel&) {
                if (authorized()) CancelSearch(player);
            },
            [&](const Command::BattleExit&) {
                // Without this entry the next Authorize no longer offers the battle for joining
                // again.
                if (authorized()) runningBattles_.erase(player.deviceId);
            },
            [&](const Command::TutorialUpdate& command) {
                if (authorized()) AddMenuTutorial(player, command.menu);
            },
            [&](const auto&) {
                if (authorized()) Log::Info("The observer does not handle message {}", type);
            },
        });
    if (read == Database::CommandRead::Unknown) Log::Info("The observer does not handle message {}", type);
    if (read == Database::CommandRead::Broken) Log::Warning("A broken message {} is ignored", type);
}

void Observer::AskTutorial(Player& player, uint16_t tutorial) {
    if (tutorial == 0) {
        Log::Warning("A tutorial battle request without a tutorial number is ignored");
        return;
    }
    // The wait is the same as for an ordinary search; only this number tells SendBattleReady the
    // difference.
    player.tutorialAsked = tutorial;
    player.matchDue = Now() + kMatchDelay;
}

void Observer::AddMenuTutorial(Player& player, int32_t menu) {
    // The message's battle-tutorial stage and player are the client's own view: the profile keeps its stage.
    auto& tutorial = player.profile.tutorial;
    // The or only adds bits: 4 on top of 3 gives 7, and a second 4 changes nothing.
    tutorial.menu_tutorial_state(tutorial.menu_tutorial_state() | menu);
    Save(player);
    SendProfile(player);
}

void Observer::CancelSearch(Player& player) {
    // Once the battle is arranged (its 59 may be on its way) the cancel comes too late: approving it would tell the
    // client that no battle is coming while one waits for it.
    if (!player.matchDue) {
        Log::Info("The observer refuses a cancel with no search under way");
        Send(player, Message(ObserverPlayerMessage::MatchmakingError));
        return;
    }
    player.matchDue.reset();
    Send(player, Message(ObserverPlayerMessage::MatchmakingCancel));
}

// Loads the device's saved profile, or makes and saves one from the starting profile, then sets
// the connection's clocks. The reply holds the server time, the profile and a flag for a running
// battle. A request without a device id changes nothing, as there would be no key to save under.
void Observer::Authorize(Player& player, const Database::ObserverCommand::Authorization& request) {
    if (request.deviceId.length() == 0) {
        Log::Warning("An authorisation request without a device id is ignored");
        return;
    }
    const Database::Language language = Database::LanguageFromByte(static_cast<uint8_t>(request.language));
    player.deviceId = request.deviceId.str();
    if (auto saved = store_.Load(player.deviceId)) {
        player.profile = std::move(*saved);
    } else {
        player.profile =
            LoadStartingProfile(options_.startingProfiles, options_.startingProfile, design_, clock_.UtcNow());
        // Read before the language is overwritten below with the one that the device asked for.
        const Database::Language chosen = player.profile.playerSettings.language();
        // It is switched to once the player is in the menu, as if chosen on another device.
        if (chosen != Database::Language::en && chosen != language) {
            player.laterLanguage = chosen;
            player.languageDue = Now() + kLanguageDelay;
        }
        // Like the language, the sandbox waits for the menu, which alone takes it.
        if (sandboxStart_) {
            // The set outlives the connection: a device that comes back has a saved profile and
            // skips this branch, but still plays the sandbox. The sandbox message is scheduled
            // only this first time.
            sandboxDevices_.insert(player.deviceId);
            player.sandboxDue = Now() + kLanguageDelay;
        }
        // New devices share one starting profile, so each gets an id worked out from its device
        // id. Battles and their results are looked up by it.
        player.profile.id(ProfileIdOf(player.deviceId));
        player.profile.playerSettings.language(language);
        // A new device starts on the version it runs, unless its profile says it saw an older one: then there is
        // an update to reward it for.
        if (player.profile.customRewards.ClientAppVersion().empty())
            player.profile.customRewards.ClientAppVersion(options_.applicationVersion);
        // The default name is the player's word for a player, in the language the device speaks.
        const auto named = options_.defaultNames.find(language);
        // A starting profile with a name of its own keeps it, and the default stays as it is when
        // the language has no entry.
        if (player.profile.name() == kDefaultPlayerName && named != options_.defaultNames.end())
            player.profile.name(named->second);
        Save(player);
    }
    player.authorized = true;
    player.sandbox = sandboxDevices_.contains(player.deviceId);
    player.advertClock = clock_.UtcNow();
    // Due at once, so SendDue sends the first heartbeat later in the same Update. The time message
    // waits a full period, since the reply below already carries the time.
    player.nextHeartbeat = Now();
    player.nextTime = Now() + kTimePeriod;

    // Both clocks run before the profile is serialised, so that the reply shows the boxes and
    // deals as they are now.
    RunLootClock(player.profile, design_, clock_.UtcNow());
    RunDealsClock(player.profile, design_, clock_.UtcNow());
    NetworkMessageRaw reply = Message(ObserverPlayerMessage::Authorization);
    reply.Write(clock_.UtcNow().ticks);
    player.profile.Serialize(reply);
    // A battle arranged for this device and not yet left is joined again.
    const bool battleRunning =
        runningBattles_.contains(player.deviceId) && (!game_ || game_->HasBattle(player.profile.id()));
    // With a game server attached, an entry in runningBattles_ counts only while that server still
    // has the battle; without one the entry alone decides.
    reply.Write(battleRunning);
    // Host and port follow only after a true flag, so the reader has to look at the flag first.
    if (battleRunning) {
        Database::FixedString64 host;
        host.Assign(options_.gameServer.AddressText());
        reply.Write(host);
        reply.Write(options_.gameServer.port);
    }
    Send(player, reply);
}

void Observer::Refuse(Database::CommandError code) {
    for (auto& [id, player] : players_) {
        if (!player->authorized) continue;
        NetworkMessageRaw message = Message(ObserverPlayerMessage::Error);
        Database::Serialize(message, Database::ObserverPlayerErrorMessage{player->profile.id(), code});
        Send(*player, message);
    }
}

void Observer::Grant() {
    using Database::CurrencyType;
    for (auto& [id, player] : players_) {
        if (!player->authorized) continue;
        PlayerProfileInstance& profile = player->profile;
        const uint32_t id32 = profile.id();
        const uint32_t need =
            design_.levels.GetToUpgradeCount(profile.level.level(), Database::UpgradeCostType::ExpAccount);
        // The grant is just what is missing to the next level: with 100 needed and 30 there, it is
        // 70. It is 0 when the need is 0, kUnaffordable or already met, which also keeps the
        // unsigned subtraction from wrapping.
        const bool canLevel = need != 0 && need != Database::Levels::kUnaffordable && need > profile.level.exp();
        const uint32_t experience = canLevel ? need - profile.level.exp() : 0;
        profile.currency.soft(profile.currency.soft() + kGrantSoft);
        profile.currency.hard(profile.currency.hard() + kGrantHard);
        GainAccountExperience(profile, design_, experience);
        std::vector<Database::ObserverPlayerCurrencyChangeEventInfo> changes{
            {id32, static_cast<int32_t>(kGrantSoft), 0, CurrencyType::Soft,
             Database::CurrencyChangeSourceType::Default},
            {id32, static_cast<int32_t>(kGrantHard), 0, CurrencyType::Hard,
             Database::CurrencyChangeSourceType::Default}};
        if (experience > 0) {
            changes.push_back({id32, static_cast<int32_t>(experience), 0, CurrencyType::AccountExp,
                               Database::CurrencyChangeSourceType::Default});
        }
        SendChanges(*player, changes);
    }
}

void Observer::Spend() {
    for (auto& [id, player] : players_) {
        if (!player->authorized) continue;
        PlayerProfileInstance& profile = player->profile;
        // Takes no more than there is, so the unsigned balance cannot wrap: if kSpendSoft were
        // 500, a balance of 300 would lose 300, and that amount is what gets reported.
        const uint32_t taken = std::min(profile.currency.soft(), kSpendSoft);
        profile.currency.soft(profile.currency.soft() - taken);
        SendChanges(*player, {{profile.id(), -static_cast<int32_t>(taken), 0, Database::CurrencyType::Soft,
                               Database::CurrencyChangeSourceType::Default}});
    }
}

void Observer::SendChanges(Player& player,
                           const std::vector<Database::ObserverPlayerCurrencyChangeEventInfo>& changes) {
    // The changes enter the outbox ahead of the profile, and the outbox keeps the order, so the
    // client hears of each change before it gets the new balance.
    for (const auto& change : changes) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::CurrencyChangeEvent);
        Database::Serialize(message, change);
        Send(player, message);
    }
    Save(player);
    SendProfile(player);
}

// The bytes must bring their own type byte in front, since Message is not used here.
void Observer::SendAsIs(std::span<const uint8_t> bytes) {
    NetworkMessageRaw message;
    message.WriteBytes(bytes);
    for (auto& [id, player] : players_) {
        if (player->authorized) Send(*player, message);
    }
}

// `size` includes the type byte and must be at least 1. The packet goes straight to the transport,
// so it does not wait behind messages in the outbox.
void Observer::SendOversized(Channel channel, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = static_cast<uint8_t>(ObserverPlayerMessage::UpdatedProfile);
    for (auto& [id, player] : players_) {
        if (player->authorized) transport_->SendOversized(player->connection, channel, bytes);
    }
}

void Observer::RunAdvertClock(Player& player) {
    const int64_t seconds = std::chrono::floor<std::chrono::seconds>(clock_.UtcNow() - player.advertClock).count();
    if (seconds <= 0) return;
    RunAdvertCooldowns(player.profile.advertising, seconds);
    // Moves on by the whole seconds counted, not to the present, so that fractions add up. Calls
    // 1.6 and 3.2 seconds after the start count 1 and then 2; jumping to the present would count 1
    // and 1.
    player.advertClock = player.advertClock + std::chrono::seconds(seconds);
}

// A command goes one of three ways: a purchase with a receipt, the claim of an offer box, or any
// other user command. Each fills a CommandOutcome, and the second half sends what it holds in a
// fixed order: currency changes, refusal, loot, payment result and last the profile. A command
// that is not understood is neither answered nor saved.
void Observer::ApplyCommand(Player& player, NetworkMessageRaw& command) {
    // Run first, so that a cool-down started by this command is not shortened by seconds that
    // passed before it.
    RunAdvertClock(player);
    std::optional<PaymentOutcome> payment;
    if (CarriesReceipt(command, design_))
        payment = ApplyPurchase(command, player.profile, design_, receipts_, clock_.UtcNow());
    CommandOutcome outcome;
    if (payment) {
        outcome = payment->command;
        // Only the debt is recorded here, under the profile id. It is settled by a later claim
        // command, which takes the branch below.
        if (outcome.offerBoxOwed) offerBoxes_.Owe(player.profile.id(), *outcome.offerBoxOwed);
    } else if (const auto claim = OfferBoxClaim(command)) {
        outcome.understood = true;
        ClaimOfferBox(*claim, offerBoxes_, player.profile, design_, random_, outcome);
    } else {
        outcome =
            ApplyUserCommand(command, player.profile, design_, options_.applicationVersion, random_, clock_.UtcNow());
    }
    if (!outcome.understood) {
        Log::Info("The observer does not handle this profile command");
        return;
    }
    for (const auto& change : outcome.currencyChanges) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::CurrencyChangeEvent);
        Database::Serialize(message, change);
        Send(player, message);
    }
    // A refusal does not end the command: the save and the profile still follow, so the client
    // gets the state that really holds.
    if (outcome.refusal) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::Error);
        Database::Serialize(message, Database::ObserverPlayerErrorMessage{player.profile.id(), *outcome.refusal});
        Send(player, message);
    }
    if (outcome.loot) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::OpenLootResult);
        Database::Serialize(message, *outcome.loot);
        Send(player, message);
    }
    if (payment) {
        NetworkMessageRaw message = Message(ObserverPlayerMessage::PaymentResult);
        Database::Serialize(message, payment->result);
        Send(player, message);
    }
    Save(player);
    if (outcome.answerLater) {
        // The change is already saved; only the answer waits, until SendDue finds this time
        // passed. Another swap before then starts the wait anew, and one profile answers both.
        player.profileDue = Now() + kCardSwapAnswerDelayMs;
    } else {
        SendProfile(player);
    }
}

// Runs the advert, loot and deals clocks first, because the profile carries seconds left that are
// right only for the moment of sending.
void Observer::SendProfile(Player& player) {
    RunAdvertClock(player);
    RunLootClock(player.profile, design_, clock_.UtcNow());
    RunDealsClock(player.profile, design_, clock_.UtcNow());
    NetworkMessageRaw message = Message(ObserverPlayerMessage::UpdatedProfile);
    // A profile that does not fit leaves an incomplete message, which is dropped instead of sent.
    if (!player.profile.Serialize(message)) {
        Log::Error("The profile {} does not fit a message", player.profile.id());
        return;
    }
    Send(player, message);
}

// Answers a search whose wait is over. With a game server the battle is arranged and started
// before the message is queued; without one the message names an opponent modelled on the player,
// and no battle is started from here. In both cases the device is noted in runningBattles_, from
// which Authorize can offer the battle again.
void Observer::SendBattleReady(Player& player) {
    Database::BattleReady ready;
    ready.host.Assign(options_.gameServer.AddressText());
    ready.port = options_.gameServer.port;
    if (game_) {
        const bool training = player.tutorialAsked.has_value() || game_->switches().dummy;
        std::optional<BattleSetup> setup = ArrangeBattle(player.profile, design_, nextSeed_++, training);
        if (!setup) {
            Log::Error("The design holds no bot to arrange a battle against");
            return;
        }
        // The switches, the sandbox and the tutorial hand are applied in turn to the same setup,
        // each on what the one before left, so their order matters.
        game_->ApplySwitches(*setup);
        if (player.sandbox) MakeSandbox(*setup);
        // Without the scripted tutorial a tutorial request gives a plain training battle, yet its
        // result still counts for the tutorial, through tutorialBattles_ below.
        if (player.tutorialAsked && scriptedTutorial_) {
            setup->tutorial = *player.tutorialAsked;
            FillTutorialHand(setup->human, design_, *player.tutorialAsked);
        }
        // Has to come before StartBattle, which is handed the setup by move.
        ready.opponents.push_back(DescribeOpponent(setup->opponent, setup->opponent.rating));
        game_->StartBattle(std::move(*setup));
        if (player.tutorialAsked) {
            tutorialBattles_[player.profile.id()] = *player.tutorialAsked;
        } else {
            // Clears a number left by a tutorial battle whose result was not taken; otherwise
            // TakeOutcomes would treat this battle's result as a tutorial one.
            tutorialBattles_.erase(player.profile.id());
        }
    } else {
        ready.opponents.push_back(Opponent(player.profile));
    }
    NetworkMessageRaw message = Message(ObserverPlayerMessage::BattleReady);
    Database::Serialize(message, ready);
    Send(player, message);
    runningBattles_.insert(player.deviceId);
}

// Sends an authorised player whatever is due, then hands the outbox to the transport. The outbox
// comes last, so that messages queued by the steps above can leave in this same call.
void Observer::SendDue(Player& player) {
    if (!player.authorized) return;
    const int64_t now = Now();
    if (now >= player.nextHeartbeat) {
        // Counted from now and not from the old due time, so that after a long pause one heartbeat
        // goes out and not one for each missed period.
        player.nextHeartbeat = now + kHeartbeatPeriod;
        const NetworkMessageRaw alive = Message(ObserverPlayerMessage::Alive);
        // Heartbeats go past the outbox, so a full reliable window does not hold them up.
        transport_->Send(player.connection, Channel::Unreliable, {alive.content.data(), alive.size});
    }
    if (now >= player.nextTime) {
        player.nextTime = now + kTimePeriod;
        NetworkMessageRaw time = Message(ObserverPlayerMessage::UpdateTime);
        time.Write(clock_.UtcNow().ticks);
        Send(player, time);
    }
    if (player.laterLanguage && now >= player.languageDue) {
        player.profile.playerSettings.language(*player.laterLanguage);
        player.laterLanguage.reset();
        Save(player);
        SendProfile(player);
    }
    if (player.sandboxDue && now >= *player.sandboxDue) {
        player.sandboxDue.reset();
        Send(player, Message(ObserverPlayerMessage::Sandbox));
    }
    if (player.profileDue && now >= *player.profileDue) {
        player.profileDue.reset();
        SendProfile(player);
    }
    if (player.matchDue && now >= *player.matchDue) {
        // Reset before the answer is made: from here on CancelSearch finds no search and refuses.
        player.matchDue.reset();
        SendBattleReady(player);
    }
    // Results are kept by profile id and not in Player, so one can also reach a player who
    // connects again after the battle has ended.
    if (const auto result = results_.find(player.profile.id()); result != results_.end()) {
        Send(player, result->second);
        results_.erase(result);
    }
    while (!player.outbox.empty()) {
        const NetworkMessageRaw& next = player.outbox.front();
        // Stops at the first message that the transport does not take and tries it again at the
        // next Update, as going on to later ones would break the order. It is removed only after
        // sending, because `next` refers to the queue's own element.
        if (!transport_->Send(player.connection, Channel::Reliable, {next.content.data(), next.size})) break;
        player.outbox.pop_front();
    }
}

// Only queues a copy, so the caller's message need not outlive the call; the transport gets it
// from SendDue.
void Observer::Send(Player& player, const NetworkMessageRaw& message) { player.outbox.push_back(message); }

// Needs the device id, which Authorize sets before its first save.
void Observer::Save(const Player& player) { store_.Save(player.deviceId, player.profile); }

}  // namespace Tarvex::Server
