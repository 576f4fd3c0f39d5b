#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "data/battle/minion_records.h"
#include "data/database/design_data.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

/// What the unit editor's ten fields hold, as typed.
struct SandboxUnitTexts {
    std::string level, count, hp, aggro, damage, hit, bulletSpeed, damageDuration, speed, colliderSize;
};

/// The unit editor's values once parsed.
struct SandboxUnitValues {
    uint8_t level = 0;
    uint8_t count = 0;
    float hp = 0;
    float aggro = 0;
    uint16_t hit = 0;
    uint16_t bulletSpeed = 0;
    uint16_t damage = 0;
    uint16_t damageDuration = 0;
    float speed = 0;
    float colliderSize = 0;
};

/// Parses the fields in the editor's order: level and count as bytes, hp and aggro as floats, hit, bullet speed,
/// damage and damage duration as 16-bit numbers, speed and collider size as floats. Bytes and floats must not be 0,
/// and a float must be finite. At the first failure, the error to log instead.
std::variant<SandboxUnitValues, std::string> ParseSandboxUnit(const SandboxUnitTexts& texts);

/// The editor's fields for a card of the sandbox deck, as the design data holds it. None when the deck lacks the
/// card, the card table lacks it or it has no units; a missing record of its first unit logs its error and leaves
/// its fields at 0.
std::optional<SandboxUnitTexts> ReadSandboxUnit(uint16_t cardIndex, const Database::SandboxPlayerDeck& deck,
                                                const Database::DesignData& design);

/// Writes saved values into the client's own design data and the sandbox deck: the deck's first entry of the card
/// gets the level, the card's units become `count` copies of its first unit, and that unit's defence record gets
/// the health. Gives that unit's id; none, and nothing changed, when the deck or the card table lacks the card or it
/// has no units. The edits last for the process.
std::optional<uint16_t> ApplySandboxUnit(uint16_t cardIndex, const SandboxUnitValues& values,
                                         Database::SandboxPlayerDeck& deck, Database::DesignData& design);

/// The sandbox's unit editor: it shows the design values of a card's first unit in ten fields, and Save writes the
/// edited values into the client's own design data and asks the game server for the squad (19).
class SandboxUnitEditorBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SandboxUnitEditorBehaviour>& s);

    /// Opens on a card of the sandbox deck; nothing while already open, and stays closed for a card it cannot edit.
    void OpenUnitStats(uint16_t cardIndex);
    void Save();
    void Cancel();
    /// Whether the editor is open; a state of this editor, which ends with it.
    bool isOpen() const { return isOpen_; }
    uint16_t CardIndex() const { return cardIndex; }

    Engine::Ref<Engine::Text> minionName;
    Engine::Ref<Engine::InputField> level, count, hp, aggro, damage, hit, bulletSpeed, damageDuration, speed,
        colliderSize;

private:
    SandboxUnitTexts Texts() const;
    void Show(const SandboxUnitTexts& texts);

    uint16_t cardIndex = 0;
    bool isOpen_ = false;
};

}  // namespace Tarvex::Client
