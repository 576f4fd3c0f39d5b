/*
 * Applies one decoded player command to a profile and gathers what the answer must say.
 * ApplyUserCommand wraps the profile, the design tables and an empty outcome in a Command and
 * hands it to Apply, which dispatches the wire record to the handler for its kind. Handlers change
 * the profile in place and write currency changes or a refusal into the shared outcome; loot,
 * arena and advert commands pass that same outcome on to functions from other headers. A deck or
 * upgrade command that is refused or ignored still counts as understood. The upgrades and the hero
 * purchase check first, spend next and grant last, so a refusal leaves the profile as it was.
 */
#include "devserver/observer/profile_commands.h"

#include "data/database/levels.h"
#include "data/wire/profile_commands.h"
#include "devserver/observer/adverts.h"
#include "devserver/observer/arena_commands.h"
#include "devserver/observer/deck_commands.h"
#include "devserver/observer/loot_commands.h"
#include "engine/core/log.h"

namespace Tarvex::Server {

using Database::CommandError;
using Database::CurrencyChangeSourceType;
using Database::CurrencyType;
using Database::NetworkMessageRaw;
using Database::PlayerProfileInstance;
using Database::UpgradeCostType;
using Database::UserCommandType;
namespace Wire = Database::ProfileCommand;

namespace {

// StorePosition pads the position list to this length and accepts slots 0 to 7.
constexpr size_t kDeckSlots = 8;

/// A command being applied: the profile, the design tables and what the answer will say.
struct Command {
    // A reference, so handlers edit the caller's profile directly. There is no copy to roll back
    // to, which is why checks must come before changes.
    PlayerProfileInstance& profile;
    Database::DesignData& design;
    // Filled by the handlers as they go. ApplyUserCommand hands it out only when Apply succeeds,
    // so notes made by a rejected command are dropped.
    CommandOutcome outcome;

    // Looks the deck up anew on each call, so it follows an earlier ChooseDeck. The index is not
    // checked here.
    Database::PlayerProfileDeck& ActiveDeck() { return profile.sets[profile.config.deck()]; }

    /// Takes `amount` of soft or hard currency, or refuses.
    bool Spend(CurrencyType type, uint32_t amount, CurrencyChangeSourceType source, uint32_t sourceId) {
        const bool soft = type == CurrencyType::Soft;
        const uint32_t held = soft ? profile.currency.soft() : profile.currency.hard();
        // Compared before subtracting because both are unsigned: 50 held minus 80 would wrap to a
        // huge balance instead of going below zero.
        if (held < amount) {
            outcome.refusal = soft ? CommandError::NotEnoughSoft : CommandError::NotEnoughHard;
            return false;
        }
        if (soft) {
            profile.currency.soft(held - amount);
        } else {
            profile.currency.hard(held - amount);
        }
        // A price of 0 succeeds without a change entry. Otherwise the entry is signed, so spending
        // 80 is noted as -80.
        if (amount > 0) {
            outcome.currencyChanges.push_back({profile.id(), -static_cast<int32_t>(amount), sourceId, type, source});
        }
        return true;
    }

    void GainExperience(uint32_t experience) { GainAccountExperience(profile, design, experience); }
};

void ChooseDeck(Command& command, const Wire::ChooseDeck& choose) {
    // A number outside the profile's sets is dropped, because ActiveDeck later uses the stored
    // value as an index.
    if (choose.deck < command.profile.sets.Count()) command.profile.config.deck(choose.deck);
}

/// Takes `out` from the active deck and puts `in` in its place; `in` 0 empties the slot, `out` 0 fills the first
/// empty one, and (0, 0) pads every short deck. A card that the profile lacks, or one already in the deck, changes
/// nothing.
void SwapCard(Command& command, const Wire::SwapCard& swap) {
    if (swap.out == 0 && swap.in == 0) {
        PadDecks(command.profile);
        return;
    }
    // Set before the checks below, so a card-for-card swap that ends up changing nothing is
    // answered late as well.
    command.outcome.answerLater = swap.out != 0 && swap.in != 0;
    Database::PlayerProfileDeck& deck = command.ActiveDeck();
    // Empty slots hold 0, so one lookup serves both cases: in the deck 5, 3, 0, 0, `out` 3 gives
    // slot 1 and `out` 0 gives slot 2. A card that is not in the deck gives a negative index.
    const int32_t slot = deck.list().IndexOf(swap.out);
    if (slot < 0) return;
    // An `in` of 0 skips both tests, since emptying a slot needs no owned card. For a real card
    // the second lookup keeps it from standing twice in one deck.
    if (swap.in != 0 && (!command.profile.cards.ContainsKey(swap.in) || deck.list().IndexOf(swap.in) >= 0)) return;
    deck.list().Set(slot, swap.in);
}

// Pads the list first so that Set has an entry to overwrite: with no positions stored, a command
// for slot 5 leaves eight entries, of which only the sixth carries the new place. A slot of 8 or
// more still pads the list but stores nothing.
void StorePosition(Command& command, const Wire::StorePosition& position) {
    Database::PlayerProfileDeck& deck = command.ActiveDeck();
    while (deck.positions().Count() < static_cast<int32_t>(kDeckSlots)) deck.positions().Add({});
    if (position.slot < kDeckSlots)
        deck.positions().Set(position.slot, Database::StartPosition(position.x, position.y));
}

void UpgradeCard(Command& command, uint16_t index) {
    Database::PlayerProfileCard* card = command.profile.cards.GetByIndex(index);
    // These cases end without a refusal. The null test has to come first, as the level is read
    // through the pointer.
    if (!card || !command.design.cards.Find(index) || command.design.levels.IsMaxLevel(card->level())) return;
    auto& levels = command.design.levels;
    // The three amounts are all read at the present level, before it is raised below.
    const uint32_t copies = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsCount);
    const uint32_t soft = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsSoft);
    const uint32_t experience = levels.GetCountToUpgradeCard(index, card->level(), UpgradeCostType::CardsAccountExp);
    // Copies are checked before Spend takes any coins, so a player short of both is told about the
    // cards and keeps the soft currency.
    if (copies == Database::Levels::kUnaffordable || card->count() < copies) {
        command.outcome.refusal = CommandError::NotEnoughCard;
        return;
    }
    if (!command.Spend(CurrencyType::Soft, soft, CurrencyChangeSourceType::CardUpgrade, index)) return;
    // Cannot go below zero, as the count was at least `copies` above: 12 held and 10 needed leave
    // 2.
    card->count(static_cast<uint16_t>(card->count() - copies));
    card->level(static_cast<uint8_t>(card->level() + 1));
    command.GainExperience(experience);
}

// Changes the hero of the active deck only; a hero the profile lacks is ignored without a refusal.
void SelectHero(Command& command, uint16_t hero) {
    if (command.profile.heroes.ContainsKey(hero)) command.ActiveDeck().heroID(hero);
}

void ViewCard(Command& command, uint16_t index) {
    if (auto* card = command.profile.cards.GetByIndex(index)) card->isNew(false);
}

void UpgradeHero(Command& command, uint16_t index) {
    Database::PlayerProfileHero* hero = command.profile.heroes.GetByIndex(index);
    auto& levels = command.design.levels;
    if (!hero || levels.IsMaxLevel(hero->level())) return;
    const uint32_t soft = levels.GetToUpgradeCount(hero->level(), UpgradeCostType::HeroSoft);
    const uint32_t experience = levels.GetToUpgradeCount(hero->level(), UpgradeCostType::ExpAccountHero);
    // Tested before Spend so that the marker is never taken for a real price. The command ends
    // without a refusal here, unlike UpgradeCard, which answers NotEnoughCard.
    if (soft == Database::Levels::kUnaffordable) return;
    if (!command.Spend(CurrencyType::Soft, soft, CurrencyChangeSourceType::HeroUpgrade, index)) return;
    hero->level(static_cast<uint8_t>(hero->level() + 1));
    command.GainExperience(experience);
}

/// Buys a hero with game currency; one with a store price needs a receipt check that the stand-in does not make.
void BuyHero(Command& command, uint16_t index) {
    const Database::BinaryHero* hero = command.design.heroes.Find(index);
    // An owned hero ends the command before Spend, so a repeated purchase costs nothing.
    if (!hero || command.profile.heroes.ContainsKey(index)) return;
    const Database::HeroPrice& price = hero->price;
    if (price.isReal()) {
        Log::Warning("The stand-in sells no hero for real money");
        return;
    }
    // Store prices are gone by now, so a price that is not soft is charged in hard currency.
    const bool soft = price.isSoft();
    if (!command.Spend(soft ? CurrencyType::Soft : CurrencyType::Hard, soft ? price.soft : price.hard,
                       CurrencyChangeSourceType::HeroBuy, index)) {
        return;
    }
    command.profile.heroes.Add(index, PlayerProfileInstance::AddHero());
}

void ViewHero(Command& command, uint16_t index) {
    // The lookup keeps a hero from being listed twice, however often it is viewed.
    if (command.profile.viewedHeroes.IndexOf(index) < 0) command.profile.viewedHeroes.Add(index);
}

/// Applies one command; false for one that the stand-in does not handle.
bool Apply(Command& command, const std::string& applicationVersion, Engine::Random& random, Engine::UtcTime now,
           NetworkMessageRaw& in) {
    PlayerProfileInstance& profile = command.profile;
    auto& events = profile.analyticEvents;
    // Starts true because most handlers report nothing back; only the advert handler and the
    // catch-all at the end can turn it false.
    bool understood = true;
    const auto read = Database::ProfileCommands::Dispatch(
        static_cast<uint8_t>(Database::ObserverPlayerMessage::UserCommand), in,
        Database::Handlers{
            [&](const Wire::ChooseDeck& c) { ChooseDeck(command, c); },
            [&](const Wire::SwapCard& c) { SwapCard(command, c); },
            [&](const Wire::StorePosition& c) { StorePosition(command, c); },
            [&](const Wire::UpgradeCard& c) { UpgradeCard(command, c.index); },
            [&](const Wire::SelectHero& c) { SelectHero(command, c.index); },
            [&](const Wire::NextSort& c) { profile.config.sort(c.sort); },
            [&](const Wire::ViewCard& c) { ViewCard(command, c.index); },
            [&](const Wire::UpgradeHero& c) { UpgradeHero(command, c.index); },
            [&](const Wire::CreateHero& c) { BuyHero(command, c.hero); },
            [&](const Wire::ViewHero& c) { ViewHero(command, c.index); },
            [&]<Database::LootCommandType Type>(const Wire::LootCommand<Type>& c) {
                // The operation is part of the record's type, so this one lambda serves each
                // LootCommand and passes the operation on as a value.
                ApplyLootCommand(Type, c.slot, profile, command.design, random, now, command.outcome);
            },
            [&](const Wire::TakeArenaReward& c) {
                ClaimArenaReward(c.arena, c.reward, profile, command.design, random, command.outcome);
            },
            [&](const Wire::UpdateName& c) { profile.name(c.name.str()); },
            [&](const Wire::UpdateLanguage& c) {
                profile.playerSettings.language(Database::LanguageFromByte(static_cast<uint8_t>(c.language)));
            },
            [&](const Wire::TutorialStep& c) { events.AddTutorialStep(c.step); },
            [&](const Wire::CustomEvent& c) { events.events(events.events() | int64_t{1} << (c.event % 64)); },
            [&](const Wire::UpdateAppVersion&) { profile.customRewards.ClientAppVersion(applicationVersion); },
            [&](const Wire::RateUsWindow& c) {
                profile.battleStatistic.rateUsWindowRated(c.rated);
                profile.battleStatistic.rateUsWindowShown(c.shown);
            },
            [&]<Database::AdvertisingType Type>(const Wire::AdvertWatched<Type>& c) {
                understood = ApplyAdvert(Type, c.count, profile, command.design, random, command.outcome);
            },
            [&](const auto&) { understood = false; },
        });
    // Told apart from an unhandled command only for the log: both give false, and ApplyUserCommand
    // then returns an empty outcome.
    if (read == Database::CommandRead::Broken) {
        Log::Warning("A profile command ends early and changes nothing");
        return false;
    }
    return read == Database::CommandRead::Handled && understood;
}

}  // namespace

// Carries the remainder over and may climb several levels in one call. With 90 held, 150 gained
// and needs of 100 and then 200, the total of 240 pays the first need and stops one level higher
// with 140 stored.
void GainAccountExperience(PlayerProfileInstance& profile, Database::DesignData& design, uint32_t experience) {
    uint32_t total = profile.level.exp() + experience;
    for (;;) {
        const uint32_t need = design.levels.GetToUpgradeCount(profile.level.level(), UpgradeCostType::ExpAccount);
        // The test for 0 keeps the loop finite, since a step that takes nothing off the total
        // could repeat without end. At a level marked kUnaffordable the experience simply gathers.
        if (need == 0 || need == Database::Levels::kUnaffordable || total < need) break;
        total -= need;
        profile.level.level(static_cast<uint8_t>(profile.level.level() + 1));
    }
    profile.level.exp(total);
}

CommandOutcome ApplyUserCommand(NetworkMessageRaw& in, PlayerProfileInstance& profile, Database::DesignData& design,
                                const std::string& applicationVersion, Engine::Random& random, Engine::UtcTime now) {
    Command command{profile, design, {}};
    if (!Apply(command, applicationVersion, random, now, in)) return {};
    command.outcome.understood = true;
    return command.outcome;
}

}  // namespace Tarvex::Server
