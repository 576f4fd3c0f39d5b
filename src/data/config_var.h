#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

// Named console variables. A variable is declared in a list handed to ConfigVar::Init at start-up; nothing registers
// itself behind the program's back.
namespace Tarvex::Database {

class ConfigVar {
public:
    enum class Flags : int32_t { None = 0, Save = 1, Cheat = 2, ServerInfo = 4, ClientInfo = 8, User = 16 };

    /// The mark that declares a variable: its name (by default the owner's and the field's, in lower case, joined by
    /// a full stop), its first value, flags and description.
    struct Attribute {
        std::optional<std::string> Name;
        std::string DefaultValue;
        Flags flags = Flags::None;
        std::string Description;
    };

    /// One declared variable and the place in the program that receives it.
    struct Declaration {
        std::string_view owner;
        std::string_view field;
        Attribute attribute;
        std::shared_ptr<ConfigVar>* slot;
    };

    ConfigVar(std::string name, std::string description, Flags flags);
    virtual ~ConfigVar() = default;

    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    Flags flags() const { return flags_; }
    bool changed = false;

    /// Absent until set; an absent value differs from an empty one.
    const std::optional<std::string>& Value() const { return _stringValue; }
    /// Keeps the text and its readings as a number. Setting the same text again changes nothing.
    virtual void SetValue(std::optional<std::string> value);
    float FloatValue() const { return _floatValue; }
    int32_t IntValue() const { return _intValue; }

    /// Once a process: starts an empty registry, creates, sets and registers every declared variable and stores it
    /// in its slot. A problem is logged and skipped. The default values do not count as changes.
    static void Init(std::span<const Declaration> declarations);
    /// Logs, and adds nothing, for a name that is taken or does not match ^[A-Za-z_+-][A-Za-z0-9_+.-]*$.
    static void RegisterConfigVar(std::shared_ptr<ConfigVar> cvar);

    static const std::map<std::string, std::shared_ptr<ConfigVar>>& ConfigVars();
    /// The flags of every variable changed since the last clear.
    static Flags DirtyFlags();
    static void ClearDirtyFlags();

private:
    std::string name_;
    std::string description_;
    Flags flags_;
    std::optional<std::string> _stringValue;
    float _floatValue = 0;
    int32_t _intValue = 0;
};

constexpr ConfigVar::Flags operator|(ConfigVar::Flags a, ConfigVar::Flags b) {
    return static_cast<ConfigVar::Flags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// Integer reading of a console text: surrounding white space and a leading sign allowed; 0 when it does not parse.
int32_t ParseConsoleInt(std::string_view text);
/// Number reading with a decimal point and an exponent as well; 0 when it does not parse.
float ParseConsoleFloat(std::string_view text);

}  // namespace Tarvex::Database
