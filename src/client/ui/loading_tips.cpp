/*
 * Loads a list of locale keys from a settings node and returns the localized text of a random one.
 */
#include "client/ui/loading_tips.h"

#include "data/database/locales.h"
#include "data/lifetimes.h"
#include "engine/core/content_node.h"
#include "engine/core/random.h"

namespace Tarvex::Client {

void LoadingTips::Read(const Engine::ContentNode& node) {
    node.AllowKeys({"type", "tips"});
    // Reading again replaces the old list, and a node without tips leaves it empty.
    tips.clear();
    if (const Engine::ContentNode* list = node.Find("tips")) {
        for (const Engine::ContentNode& tip : list->Items()) tips.push_back(tip.AsString());
    }
}

namespace {

/// The tips' random source, seeded once for each client.
struct TipsRandomSource {
    Engine::Random random{0x71B5};
};

}  // namespace

std::string LoadingTips::GetRandomTips() const {
    Engine::Random& random = Database::ClientLifetime().Of<TipsRandomSource>().random;
    // Checked before the draw, so an empty list neither indexes nor advances the random source.
    if (tips.empty()) return {};
    return Database::Locales::Get(tips[static_cast<size_t>(random.Range(0, static_cast<int>(tips.size())))]);
}

}  // namespace Tarvex::Client
