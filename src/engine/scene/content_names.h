#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Tarvex::Engine {

/// The kinds of name that content writes in a text field and the loader checks: a picture of the interface's
/// sprites, a sound clip, a key of the English locale table ("locale:1009").
enum class NameKind { Sprite, Sound, LocaleKey };

/// "sprite", "sound" or "locale key", for messages.
std::string_view NameKindWord(NameKind kind);

/// Where a field's text names something: a reference to a name that must exist, or a name that the field itself
/// makes for the rest of its tree (a picture filmed at run time).
struct DefinesName {
    NameKind kind;
};

/// The names that exist, by kind, filled by whoever knows them (the sprite sheets and sounds of the catalogue,
/// the English locale table). The engine knows no game: it checks against what it is given.
class ContentNames {
public:
    /// Texts that begin so are locale keys, wherever content writes them.
    static constexpr std::string_view kLocalePrefix = "locale:";

    void Add(NameKind kind, std::string name) { names_[kind].insert(std::move(name)); }
    bool Knows(NameKind kind, std::string_view name) const;
    size_t Count(NameKind kind) const;

private:
    std::map<NameKind, std::set<std::string, std::less<>>> names_;
};

}  // namespace Tarvex::Engine
