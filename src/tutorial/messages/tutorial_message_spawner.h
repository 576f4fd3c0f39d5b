#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/app/system_types.h"
#include "data/database/tutorial_tables.h"
#include "engine/core/ref.h"
#include "engine/ecs/system.h"
#include "engine/scene/assets.h"

namespace Tarvex::Engine {
class Catalogue;
class Object;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// The catalogue address of the message template named `message`: a name of letters, digits and underscores that
/// the catalogue lists as a template under "tutorial/". None for any other text, which is then not loaded.
std::optional<std::string> TutorialMessageAddress(const Engine::Catalogue& catalogue, std::string_view message);

/// Shows the message of each fired battle-tutorial event: it listens to the step event and loads the named
/// template into the battle interface, one load at a time. Lives with the client world.
class TutorialMessageSpawnSystem : public Engine::System {
public:
    /// After the snapshot systems have made their step event.
    TutorialMessageSpawnSystem();

    /// Listens to the step event, once however often it is called.
    void InitBattleTriggerSystem();
    /// The step event's listener.
    void OnMessageSpawn(const Database::BinaryTutorialEvent& event);
    /// Whether a template is loading.
    bool IsLoading() const { return pending_.has_value(); }

protected:
    void OnCreate() override;
    void OnUpdate() override {}

private:
    /// The single pending load: the event it shows and its request.
    struct LoadInstance {
        Database::BinaryTutorialEvent tutorialEventParams;
        Engine::AssetRequest loaded;
    };

    void AsyncHandle(const Engine::AssetOperation& operation);

    Engine::Tracked listener_;
    std::optional<LoadInstance> pending_;
};

}  // namespace Tarvex::Client
