/*
 * Moves a card's unit values into text fields and back. Opening reads the deck entry, the card and
 * the records of its first unit into strings. Saving parses all ten strings before anything is
 * written, changes the local deck and design data, and only then sends the request, which needs
 * the unit id that the local change returns. The parse, read and apply functions need no scene
 * object, while the behaviour looks up the world and its deck anew for each action. Every way out
 * of saving closes the editor.
 */
#include "battle/interface/screens/sandbox_unit_editor.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "battle/interface/placement/placement_scene.h"
#include "client/app/client_world.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {
namespace {

using Database::SandboxPlayerDeck;

// Gives a view into the caller's text, not a copy. Blank input gives an empty view, which both
// parsers refuse. Only spaces and tabs are cut, so a line break stays and fails the parse.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// `from_chars` takes neither leading blanks nor a plus sign, so both are removed first. The number
// must then fill the whole text: " +12 " gives 12, while "12a" leaves a rest and "256" read as a
// byte is out of range, so both give none.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` also accepts "inf" and "nan" as floats, hence the extra test for a finite
    // value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// The first entry of the deck that holds the card.
std::optional<uint8_t> DeckEntry(const SandboxPlayerDeck& deck, uint16_t cardIndex) {
    for (uint8_t position = 0; position < deck.real_length; ++position) {
        if (deck.Get(position).index == cardIndex) return position;
    }
    return std::nullopt;
}

// The record comes back by value, so changing it does not touch the design data until it is stored
// again with `Set`.
template <class Record>
std::optional<Record> Find(const Database::DesignData& design, uint16_t db) {
    return design.components.Store<Record>().Find(db);
}

// The default format writes the shortest text that reads back as the same float, so a field left
// untouched is saved with its value unchanged.
std::string Shown(float value) { return fmt::format("{}", value); }

// Points at the deck of the first entity that has one, so edits through it change the world's own
// deck. Null when no entity has a deck.
Database::SandboxPlayerDeck* SandboxDeck(ClientWorld& world) {
    const auto decks = world.With<SandboxPlayerDeck>().Entities();
    return decks.empty() ? nullptr : &world.Get<SandboxPlayerDeck>(decks.front());
}

}  // namespace

// The values are filled in a local and returned only when all ten fields parse, so a caller never
// gets a partly filled set.
std::variant<SandboxUnitValues, std::string> ParseSandboxUnit(const SandboxUnitTexts& texts) {
    SandboxUnitValues values;
    // Bytes and floats must also be above nothing; 16-bit numbers may be 0.
    const auto byteField = [](const std::string& text, uint8_t& into) {
        const auto parsed = ParseWhole<uint8_t>(text);
        if (!parsed || *parsed == 0) return false;
        into = *parsed;
        return true;
    };
    const auto floatField = [](const std::string& text, float& into) {
        const auto parsed = ParseFloat(text);
        if (!parsed || *parsed == 0) return false;
        into = *parsed;
        return true;
    };
    // Text outside 0 to 65535, such as "65536" or "-1", is refused by the parser instead of
    // wrapping round.
    const auto shortField = [](const std::string& text, uint16_t& into) {
        const auto parsed = ParseWhole<uint16_t>(text);
        if (!parsed) return false;
        into = *parsed;
        return true;
    };
    const auto level = [](const std::string& text) { return "Can not parse level " + text; };
    const auto plain = [](const std::string& text) { return "Can not parse " + text; };
    if (!byteField(texts.level, values.level)) return level(texts.level);
    if (!byteField(texts.count, values.count)) return level(texts.count);
    if (!floatField(texts.hp, values.hp)) return level(texts.hp);
    if (!floatField(texts.aggro, values.aggro)) return level(texts.aggro);
    if (!shortField(texts.hit, values.hit)) return plain(texts.hit);
    if (!shortField(texts.bulletSpeed, values.bulletSpeed)) return plain(texts.bulletSpeed);
    if (!shortField(texts.damage, values.damage)) return plain(texts.damage);
    if (!shortField(texts.damageDuration, values.damageDuration)) return plain(texts.damageDuration);
    if (!floatField(texts.speed, values.speed)) return level(texts.speed);
    if (!floatField(texts.colliderSize, values.colliderSize)) return level(texts.colliderSize);
    return values;
}

std::optional<SandboxUnitTexts> ReadSandboxUnit(uint16_t cardIndex, const SandboxPlayerDeck& deck,
                                                const Database::DesignData& design) {
    const auto entry = DeckEntry(deck, cardIndex);
    if (!entry) return std::nullopt;
    const Database::BinaryCard* card = design.cards.Find(cardIndex);
    if (!card) {
        Log::Error("Cant get card {}", cardIndex);
        return std::nullopt;
    }
    // Guards the `front()` below, which needs at least one unit.
    if (card->entities.empty()) return std::nullopt;
    const uint16_t db = card->entities.front();
    SandboxUnitTexts texts;
    // The level belongs to the deck entry, while the count is the number of units on the card: a
    // card with units {12, 12, 12} shows 3.
    texts.level = std::to_string(deck.Get(*entry).level);
    texts.count = std::to_string(card->entities.size());
    const auto defence = Find<Database::MinionDefence>(design, db);
    // From here on a missing record is logged but does not end the read, so the editor still opens
    // with the records that do exist.
    if (!defence) Log::Error("Cant get defence for {}", db);
    texts.hp = Shown(defence ? defence->health : 0);
    const auto offence = Find<Database::MinionOffence>(design, db);
    if (!offence) Log::Error("Cant get offence for {}", db);
    const Database::MinionOffence attack = offence.value_or(Database::MinionOffence{});
    texts.damage = std::to_string(attack.damage);
    texts.damageDuration = std::to_string(attack.duration);
    texts.aggro = Shown(attack.aggro);
    texts.hit = std::to_string(attack.hit);
    texts.bulletSpeed = std::to_string(attack.bulletSpeed);
    const auto movement = Find<Database::MinionMovement>(design, db);
    if (!movement) Log::Error("Cant get movement for {}", db);
    texts.speed = Shown(movement ? movement->speed : 0);
    const Database::BinaryEntity* entity = design.entities.Find(db);
    if (!entity) Log::Error("Cant get minion {}", db);
    texts.colliderSize = Shown(entity ? entity->collider : 0);
    return texts;
}

std::optional<uint16_t> ApplySandboxUnit(uint16_t cardIndex, const SandboxUnitValues& values, SandboxPlayerDeck& deck,
                                         Database::DesignData& design) {
    const auto entry = DeckEntry(deck, cardIndex);
    const Database::BinaryCard* found = design.cards.Find(cardIndex);
    // All checks come before the first write, so a refusal leaves the deck and the design data
    // both untouched.
    if (!entry || !found || found->entities.empty()) return std::nullopt;
    // The entry is copied, changed and set back, so whatever else it holds besides the level is
    // kept.
    Database::BinaryBattleCard kept = deck.Get(*entry);
    kept.level = values.level;
    deck.Set(*entry, kept);
    Database::BinaryCard card = *found;
    const uint16_t db = card.entities.front();
    // Units of other kinds on the card are lost here: {12, 15} saved with a count of 3 becomes
    // {12, 12, 12}. The parser refuses a count of 0, which would leave the card without units and
    // so impossible to open again.
    card.entities.assign(values.count, db);
    design.cards.Set(cardIndex, card);
    // A unit without a defence record gets a default one holding the new health. Health is the
    // only unit record value written here; the other stats go out with the request in `Save`.
    Database::MinionDefence defence = Find<Database::MinionDefence>(design, db).value_or(Database::MinionDefence{});
    defence.health = values.hp;
    design.components.Store<Database::MinionDefence>().Set(db, defence);
    return db;
}

void SandboxUnitEditorBehaviour::Describe(Engine::Schema<SandboxUnitEditorBehaviour>& s) {
    s.Field("minionName", &SandboxUnitEditorBehaviour::minionName);
    s.Field("level", &SandboxUnitEditorBehaviour::level);
    s.Field("count", &SandboxUnitEditorBehaviour::count);
    s.Field("hp", &SandboxUnitEditorBehaviour::hp);
    s.Field("aggro", &SandboxUnitEditorBehaviour::aggro);
    s.Field("damage", &SandboxUnitEditorBehaviour::damage);
    s.Field("hit", &SandboxUnitEditorBehaviour::hit);
    s.Field("bulletSpeed", &SandboxUnitEditorBehaviour::bulletSpeed);
    s.Field("damageDuration", &SandboxUnitEditorBehaviour::damageDuration);
    s.Field("speed", &SandboxUnitEditorBehaviour::speed);
    s.Field("colliderSize", &SandboxUnitEditorBehaviour::colliderSize);
    s.Operation("Save", &SandboxUnitEditorBehaviour::Save);
    s.Operation("Cancel", &SandboxUnitEditorBehaviour::Cancel);
}

void SandboxUnitEditorBehaviour::OpenUnitStats(uint16_t index) {
    // The object's active state decides whether the editor is open, so a second card cannot
    // replace the one being edited.
    if (object().activeSelf()) return;
    ClientWorld* world = PlacementScene::World();
    const SandboxPlayerDeck* deck = world ? SandboxDeck(*world) : nullptr;
    if (!deck) {
        Log::Warning("the sandbox has no deck to edit card {} in", index);
        return;
    }
    const auto texts = ReadSandboxUnit(index, *deck, Database::DesignData::Instance());
    // Nothing of the editor has changed up to this point, so a card that cannot be read leaves it
    // closed and still holding its former card index.
    if (!texts) return;
    cardIndex = index;
    isOpen_ = true;
    if (const Database::BinaryCard* card = Database::Cards::Instance().Find(index); card && minionName) {
        minionName->SetText(card->GetTitle());
    }
    // The fields are filled before the object is activated, so it does not appear with the values
    // of the card opened before.
    Show(*texts);
    object().SetActive(true);
}

void SandboxUnitEditorBehaviour::Show(const SandboxUnitTexts& texts) {
    const auto put = [](const Engine::Ref<Engine::InputField>& field, const std::string& text) {
        if (field) field->SetTextWithoutNotify(text);
    };
    put(level, texts.level);
    put(count, texts.count);
    put(hp, texts.hp);
    put(aggro, texts.aggro);
    put(damage, texts.damage);
    put(hit, texts.hit);
    put(bulletSpeed, texts.bulletSpeed);
    put(damageDuration, texts.damageDuration);
    put(speed, texts.speed);
    put(colliderSize, texts.colliderSize);
}

SandboxUnitTexts SandboxUnitEditorBehaviour::Texts() const {
    // A field that is not bound reads as empty text. `ParseSandboxUnit` refuses that, so saving
    // then ends in a logged error and writes nothing.
    const auto read = [](const Engine::Ref<Engine::InputField>& field) { return field ? field->text() : ""; };
    // This fills the struct by position, so the order must match the members of
    // `SandboxUnitTexts`. All of them are strings, so the compiler would not notice a swap.
    return {read(level),       read(count),          read(hp),    read(aggro),       read(damage), read(hit),
            read(bulletSpeed), read(damageDuration), read(speed), read(colliderSize)};
}

void SandboxUnitEditorBehaviour::Save() {
    const auto parsed = ParseSandboxUnit(Texts());
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        Log::Error("{}", *error);
        // A parse error closes the editor too: the typed values are dropped, and the next opening
        // reads the fields from the data again.
        Cancel();
        return;
    }
    const SandboxUnitValues& values = std::get<SandboxUnitValues>(parsed);
    ClientWorld* world = PlacementScene::World();
    SandboxPlayerDeck* deck = world ? SandboxDeck(*world) : nullptr;
    // The local change comes first because it finds the unit id for the request. Without a world,
    // a deck or an editable card there is no id, and nothing is sent.
    const auto db = deck ? ApplySandboxUnit(cardIndex, values, *deck, Database::DesignData::Instance()) : std::nullopt;
    if (db) {
        // The arguments run in another order than the members of `SandboxUnitValues`. Numbers
        // convert silently into one another, so check each position when changing this call.
        world->RequestForMinionInSandbox(*db, values.hp, values.damage, values.damageDuration, values.aggro, values.hit,
                                         values.bulletSpeed, values.speed, values.colliderSize, values.count,
                                         values.level);
    }
    Cancel();
}

// Also the common end of `Save`. The card index is kept, and the inactive object is what lets
// `OpenUnitStats` work again.
void SandboxUnitEditorBehaviour::Cancel() {
    object().SetActive(false);
    isOpen_ = false;
}

}  // namespace Tarvex::Client
