/*
 * Answers whether a name of a given kind exists and how many there are, from the sets that
 * ContentNames::Add fills.
 */
#include "engine/scene/content_names.h"

namespace Tarvex::Engine {

std::string_view NameKindWord(NameKind kind) {
    switch (kind) {
        case NameKind::Sprite: return "sprite";
        case NameKind::Sound: return "sound";
        case NameKind::LocaleKey: return "locale key";
    }
    return "name";
}

// A kind with no names yet has no set at all, hence the test before looking inside.
bool ContentNames::Knows(NameKind kind, std::string_view name) const {
    const auto found = names_.find(kind);
    return found != names_.end() && found->second.contains(name);
}

size_t ContentNames::Count(NameKind kind) const {
    const auto found = names_.find(kind);
    return found == names_.end() ? 0 : found->second.size();
}

}  // namespace Tarvex::Engine
