/*
 * Reads the sandbox switch from a starting profile's YAML file and turns a battle setup into a
 * sandbox one.
 */
#include "devserver/observer/sandbox_visits.h"

#include <string>

#include "engine/core/content_node.h"

namespace Tarvex::Server {

bool StartsInSandbox(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path file = folder / (std::string(name) + ".yaml");
    if (!std::filesystem::exists(file)) return false;
    const Engine::ContentNode root = Engine::ContentNode::Load(file);
    const Engine::ContentNode* sandbox = root.Find("sandbox");
    // A missing key counts as false, just as a missing file does above.
    return sandbox && sandbox->AsBool();
}

void MakeSandbox(BattleSetup& setup) {
    setup.sandbox = true;
    setup.opponent.deck.real_length = 0;
}

}  // namespace Tarvex::Server
