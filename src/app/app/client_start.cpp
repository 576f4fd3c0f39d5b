#include "app/app/client_start.h"

#include <memory>

#include "app/app/game_host.h"
#include "battle/presentation/effects/register_effects.h"
#include "battle/presentation/field/input_system.h"
#include "battle/presentation/field/mobile_input_manager.h"
#include "battle/presentation/field/register_field.h"
#include "battle/presentation/sync/register_sync.h"
#include "battle/presentation/units/register_units.h"
#include "battle/view/scene_battle_view.h"
#include "client/app/app_init_settings.h"
#include "client/app/bootstrap.h"
#include "client/app/register_app.h"
#include "client/app/scene_links.h"
#include "client/app/state_machine_system.h"
#include "client/audio/sound_services.h"
#include "client/net/register_net.h"
#include "client/ui/debug_overlay.h"
#include "data/database/data_host.h"
#include "data/database/locales.h"
#include "data/lifetimes.h"
#include "engine/core/build_info.h"
#include "engine/net/https_client.h"
#include "engine/platform/platform.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "services/services_system.h"
#include "services/store/test_store_dialog.h"
#include "tutorial/battle/tutorial_snapshot_system.h"

namespace Tarvex::App {
namespace {

/// What one start of the client keeps alive: the HTTPS client behind every download, and the start-up's setup,
/// which owns the client world. The values that outlive scenes sit beside it in `Database::ClientLifetime()`.
struct ClientSession {
    std::unique_ptr<Engine::HttpsClient> https;
    Client::SceneLoadingCover cover;
    Client::SceneMenuScreens menu;
    Client::SceneBattleView battle;
    /// The analytics endpoint's posts go on their own client, so that a slow endpoint holds up no download.
    std::unique_ptr<Engine::HttpsClient> analyticsHttps;
    Client::ServicesLink services;
    /// The test store's buy dialog, shown on the persistent scene.
    std::unique_ptr<Client::ScreenPurchaseDialog> purchaseDialog;
    Client::ServicesStart servicesStart;
    std::unique_ptr<Client::BootstrapSetup> setup;
};

/// The running client's session: the client start owns it.
std::unique_ptr<ClientSession>& CurrentSession() {
    static std::unique_ptr<ClientSession> session;
    return session;
}

/// Ends the last client, then drops every value it kept, so that the next one starts from fresh values.
void EndSession() {
    CurrentSession().reset();
    Database::ClientLifetime().Reset();
}

/// The host part of a domain that may end in ":port".
std::string WithoutPort(const std::string& domain) {
    const size_t colon = domain.rfind(':');
    return colon == std::string::npos ? domain : domain.substr(0, colon);
}

}  // namespace

void StartClient(GameHost& host, const ServiceOverrides& overrides) {
    EndSession();  // a restart ends the last client before it makes the next one
    auto& session = CurrentSession();
    // Content without the start-up settings (a test's own scenes) has no client to start.
    if (!host.catalogue().Find(Client::AppInitSettings::kResource)) return;
    session = std::make_unique<ClientSession>();

    Client::AppInitSettings::UseResources(&host.catalogue());
    Client::AppInitSettings& settings = Client::AppInitSettings::Instance();
    const std::string word = settings.GetBinaryDatabaseHost();
    std::string domain = WithoutPort(overrides.serviceDomain.value_or(settings.serviceDomain));
    std::string filesDomain = overrides.serviceDomain.value_or(settings.serviceDomain);
    if (overrides.httpsPort) filesDomain = domain + ":" + std::to_string(*overrides.httpsPort);

    Engine::HttpsSettings https;
    if (overrides.caFile) https.caFile = *overrides.caFile;
    session->https = std::make_unique<Engine::HttpsClient>(https);

    Database::DataHost files{
        .fetch = Database::HttpsFetch(*session->https), .domainWord = word, .serviceDomain = filesDomain};
    host.assets().SetFetcher([files](const std::string& file) {
        const Database::FetchResult result = files.Get("content/" + file);
        return Engine::FetchedFile{.ok = result.Succeeded(), .bytes = result.body, .error = result.Failure()};
    });

    // The client's sound and the debug console's key.
    Client::LoadClientSound(host.audio(), host.catalogue().Read("audio/mixer"), host.catalogue());
    Client::AttachSoundServices(host.runtime(), host.audio(), host.platform().Prefs());
    Client::DebugOverlay::SetKeyboard(&host.input());
    Client::MobileInputManager::SetKeyboard(&host.input());
    Client::InputSystem::SetSource(&host.runtime(), &host.input());

    session->setup = std::make_unique<Client::BootstrapSetup>();
    Client::BootstrapSetup& setup = *session->setup;
    setup.environment = Client::ClientEnvironment{
        .platform = &host.platform(),
        .clock = &host.clock(),
        .observer = {word + "." + domain, overrides.observerPort.value_or(settings.GetObserverPort())},
        .database = {.isLocal = false,
                     .host = files,
                     .applicationVersion = std::string(Engine::ApplicationVersion()),
                     .deviceLanguage = Database::LanguageFromLocaleName(host.platform().Device().language)},
        .assets = &host.assets(),
        .flow = {.cover = &session->cover,
                 .menu = &session->menu,
                 .battle = &session->battle,
                 .services = &session->services},
    };
    session->analyticsHttps = std::make_unique<Engine::HttpsClient>(https);
    const std::string analyticsBase = "https://" + word + "." + filesDomain + "/";
    session->purchaseDialog = std::make_unique<Client::ScreenPurchaseDialog>(host.runtime());
    session->servicesStart = Client::ServicesStart{
        .https = session->analyticsHttps.get(),
        .settings = Client::ShippedServicesSettings(analyticsBase),
        .dialog = session->purchaseDialog.get(),
        .link = &session->services,
        .screens = &host.runtime(),
    };
    Client::ServicesSystem::Configure(&session->servicesStart);
    Client::RegisterAppSystems(setup.systems);
    Client::RegisterNetSystems(setup.systems);
    Client::RegisterFlowSystems(setup.systems);
    Client::RegisterServicesSystems(setup.systems);
    Client::RegisterSyncSystems(setup.systems);
    Client::RegisterUnitSystems(setup.systems);
    Client::RegisterFieldSystems(setup.systems);
    Client::RegisterEffectSystems(setup.systems);
    Client::RegisterTutorialSystems(setup.systems);
    Client::Bootstrap::Configure(&setup);
    host.assets().LoadScene(std::string(Client::StateMachineSystem::loadingSceneName));
}

void StopClient() { EndSession(); }

}  // namespace Tarvex::App
