/*
 * Ties the services' life to the client world's: Configure leaves a start in the client lifetime,
 * OnCreate builds the root from it and publishes it through the link, and OnUpdate drives it.
 */
#include "services/services_system.h"

#include "client/app/client_world.h"
#include "data/lifetimes.h"

namespace Tarvex::Client {
namespace {
/// The start of the running client's services.
const ServicesStart*& Configured() {
    return Database::ClientLifetime().Of<Database::Held<struct StartTag, const ServicesStart*>>().value;
}

}  // namespace

void ServicesSystem::Configure(const ServicesStart* start) { Configured() = start; }

void ServicesSystem::OnCreate() {
    const ServicesStart* configured = Configured();
    if (!configured || !configured->https) return;
    root_ = std::make_unique<ServicesRoot>(ClientOf(*this), *configured->https, configured->settings,
                                           configured->dialog, configured->tutorial, configured->screens);
    link_ = configured->link;
    if (link_) link_->root = root_.get();
}

void ServicesSystem::OnUpdate() {
    if (root_) root_->Update();
}

void ServicesSystem::OnDestroy() {
    // Unhooked before the root is destroyed, so that the flow's calls are dropped by the link
    // instead of reaching a dead root.
    if (link_) link_->root = nullptr;
    root_.reset();
}

void RegisterServicesSystems(SystemTypeList& types) { types.push_back(SystemTypeOf<ServicesSystem>()); }

}  // namespace Tarvex::Client
