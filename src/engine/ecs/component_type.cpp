/*
 * Keeps the process-wide list of component descriptions behind one mutex. Enlist appends a
 * description and returns an address that stays good, and the name map points at those same
 * objects, so two types are told apart by comparing addresses.
 */
#include "engine/ecs/component_type.h"

#include <fmt/format.h>

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Tarvex::Engine {
namespace {

struct Catalogue {
    std::mutex mutex;
    std::deque<ComponentInfo> byId;  // a deque keeps their addresses
    std::map<std::string, const ComponentInfo*, std::less<>> byName;
};

// Built on the first call, so a static initializer in another source file can enlist a type
// whatever the order in which files are initialized.
Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

const ComponentInfo& Detail::Enlist(ComponentInfo info) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    // The id is the position the entry is about to take: 0, 1, 2 without gaps, which lets
    // ComponentById use it as an index.
    info.id = static_cast<ComponentTypeId>(catalogue.byId.size());
    return catalogue.byId.emplace_back(info);
}

const ComponentInfo& ComponentById(ComponentTypeId id) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    if (id >= catalogue.byId.size()) throw std::logic_error(fmt::format("no component type has id {}", id));
    return catalogue.byId[id];
}

void RegisterComponentName(std::string_view name, const ComponentInfo& type) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    // An existing entry is left as it was, so comparing addresses tells a harmless repeat from a
    // clash.
    const auto [place, added] = catalogue.byName.try_emplace(std::string(name), &type);
    if (!added && place->second != &type) {
        throw std::logic_error(
            fmt::format("component name \"{}\" already names {}, not {}", name, place->second->name, type.name));
    }
}

const ComponentInfo* FindComponent(std::string_view name) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    const auto place = catalogue.byName.find(name);
    return place == catalogue.byName.end() ? nullptr : place->second;
}

}  // namespace Tarvex::Engine
