/*
 * Keeps text variables in a registry by name, each with its integer and float readings cached
 * beside the text. Init fills the registry once from the declarations; after that SetValue is the
 * path for changes, and it adds the variable's flags to one mask shared by all variables. Text
 * that is not a number reads as 0 and raises no error.
 */
#include "data/config_var.h"

#include <cctype>
#include <charconv>

#include "data/lifetimes.h"
#include "engine/core/log.h"

namespace Tarvex::Database {
namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<ConfigVar>> variables;
    ConfigVar::Flags dirty = ConfigVar::Flags::None;
    bool initialized = false;
};

Registry& TheRegistry() { return ClientLifetime().Of<Registry>(); }

// The cast matters: the character functions are undefined for a negative char, which a non-ASCII
// byte can be.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '-'; }

bool IsNamePart(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

bool IsValidName(std::string_view name) {
    if (name.empty() || !IsNameStart(name.front())) return false;
    for (char c : name) {
        if (!IsNamePart(c)) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

/// from_chars takes a minus but no plus.
std::string_view WithoutPlus(std::string_view text) {
    // The plus goes only when no second sign follows: "+5" becomes "5", while "+-5" keeps its
    // plus, fails to parse and reads as 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

int32_t ParseConsoleInt(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text, so "12abc" gives 0 and not 12. A number too large for 32
    // bits also ends as 0.
    return error == std::errc() && stop == text.data() + text.size() ? value : 0;
}

float ParseConsoleFloat(std::string_view text) {
    text = WithoutPlus(Trimmed(text));
    // Only digits, a point, an exponent and signs: no infinity, no NaN, no hexadecimal.
    if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return 0;
    float value = 0;
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return error == std::errc() && stop == text.data() + text.size() ? value : 0;
}

ConfigVar::ConfigVar(std::string name, std::string description, Flags flags)
    : name_(std::move(name)), description_(std::move(description)), flags_(flags) {}

void ConfigVar::SetValue(std::optional<std::string> value) {
    if (value == _stringValue) return;
    Registry& registry = TheRegistry();
    // Flags add up until cleared: changing a Save variable and then a ClientInfo one leaves 1 | 8
    // = 9.
    registry.dirty = registry.dirty | flags_;
    _stringValue = std::move(value);
    _intValue = _stringValue ? ParseConsoleInt(*_stringValue) : 0;
    _floatValue = _stringValue ? ParseConsoleFloat(*_stringValue) : 0;
    changed = true;
}

void ConfigVar::Init(std::span<const Declaration> declarations) {
    Registry& registry = TheRegistry();
    if (registry.initialized) return;
    // Anything registered before the first Init is dropped here.
    registry.variables.clear();
    for (const Declaration& declaration : declarations) {
        const Attribute& attribute = declaration.attribute;
        // Owner "Game" and field "Speed" give "game.speed"; an explicit name is taken as written,
        // without lowering its case.
        const std::string name = attribute.Name.value_or(Lower(declaration.owner) + "." + Lower(declaration.field));
        // The slot pointer itself must not be null. A slot that already holds a variable is left
        // alone, and its declaration is not registered.
        if (*declaration.slot) {
            Log::Error("ConfigVars ({}) should not be initialized from code; just marked with attribute", name);
            continue;
        }
        auto variable = std::make_shared<ConfigVar>(name, attribute.Description, attribute.flags);
        variable->SetValue(attribute.DefaultValue);
        // Registration gets its own copy of the pointer, because the slot takes over the original
        // next. The slot is filled even if the name was refused.
        RegisterConfigVar(variable);
        *declaration.slot = std::move(variable);
    }
    // Setting the defaults has raised flags by now; this has to follow the loop so that the mask
    // starts out empty.
    registry.dirty = Flags::None;
    registry.initialized = true;
}

void ConfigVar::RegisterConfigVar(std::shared_ptr<ConfigVar> cvar) {
    Registry& registry = TheRegistry();
    const std::string& name = cvar->name();
    if (registry.variables.contains(name)) {
        Log::Error("Trying to register cvar {} twice", name);
        return;
    }
    if (!IsValidName(name)) {
        Log::Error("Trying to register cvar with invalid name: {}", name);
        return;
    }
    // `name` refers into the variable itself. It stays valid because moving the pointer hands over
    // ownership without destroying the variable.
    registry.variables.emplace(name, std::move(cvar));
}

const std::map<std::string, std::shared_ptr<ConfigVar>>& ConfigVar::ConfigVars() { return TheRegistry().variables; }

ConfigVar::Flags ConfigVar::DirtyFlags() { return TheRegistry().dirty; }

void ConfigVar::ClearDirtyFlags() { TheRegistry().dirty = Flags::None; }

}  // namespace Tarvex::Database
