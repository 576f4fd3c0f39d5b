/*
 * Turns the start-up resource into one settings object that lives in the client's lifetime store,
 * and derives the observer's address from it. UseResources has to come first; Instance then reads
 * and parses the resource on demand and hands out the same object until Unload. The server choice
 * is made later, at the first GetServerData, which also overwrites some of the switches just read.
 * Host name and IP go through that choice, so asking for either one triggers it.
 */
#include "client/app/app_init_settings.h"

#include <fmt/format.h>

#include <memory>

#include "data/lifetimes.h"
#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/net/endpoint.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {
namespace {

/// Where the settings are read from, and the settings once read: for as long as the client runs.
struct Loaded {
    // Borrowed, not owned. Unload leaves it in place, so the next Instance can read again without
    // another UseResources.
    const Engine::ContentSource* source = nullptr;
    std::unique_ptr<AppInitSettings> settings;
};

Loaded& Current() { return Database::ClientLifetime().Of<Loaded>(); }

ServerData ReadServer(const Engine::ContentNode& node) {
    node.AllowKeys({"connectionID", "IPv4", "Port", "BinaryDomain"});
    ServerData server;
    // An entry without IPv4 keeps the empty string; the other three keys are read without a check
    // for absence.
    server.connectionID = Engine::ReadEnum<ConnectionID>(node["connectionID"]);
    if (const auto* ip = node.Find("IPv4")) server.IPv4 = ip->AsString();
    server.Port = node["Port"].AsInt<uint16_t>();
    server.BinaryDomain = node["BinaryDomain"].AsString();
    return server;
}

// An absent key leaves the field untouched, so the default from the class stays: without
// "snapshotExpireTime" it remains 300. The bool case is tested first because bool would otherwise
// fall through to the integer read.
template <class T>
void Optional(const Engine::ContentNode& node, std::string_view key, T& field) {
    const Engine::ContentNode* value = node.Find(key);
    if (!value) return;
    if constexpr (std::is_same_v<T, bool>) {
        field = value->AsBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        field = value->AsString();
    } else {
        field = value->AsInt<T>();
    }
}

/// The host part of a service domain that may end in ":port".
std::string_view WithoutPort(std::string_view domain) {
    // "tarvex.localhost:8443" has its colon at index 16 and becomes "tarvex.localhost". The result
    // is a view into the argument and must not outlive it.
    const size_t colon = domain.rfind(':');
    return colon == std::string_view::npos ? domain : domain.substr(0, colon);
}

}  // namespace

std::string ServerData::ToString() const {
    return fmt::format("ConnectionID: {}, ip: {}, port: {}, domain: {}.", Engine::EnumName(connectionID), IPv4, Port,
                       BinaryDomain);
}

// Settings that are already loaded stay as they are; a new source takes effect after Unload.
void AppInitSettings::UseResources(const Engine::ContentSource* resources) { Current().source = resources; }

AppInitSettings& AppInitSettings::Instance() {
    Loaded& loaded = Current();
    if (loaded.settings) return *loaded.settings;
    if (!loaded.source) throw std::logic_error("the start-up settings are read before their resources are known");
    // If reading throws, nothing is stored and the next call tries again.
    loaded.settings = std::make_unique<AppInitSettings>(Read(loaded.source->Read(kResource)));
    // Uses the flag as the resource gave it, before GetServerData clears it.
    if (!loaded.settings->EnableLogs) Engine::Log::SetPrintLevel(Engine::Log::Level::Warning);
    return *loaded.settings;
}

// References obtained from Instance dangle after this, and the server choice is lost with the
// object.
void AppInitSettings::Unload() { Current().settings.reset(); }

AppInitSettings AppInitSettings::Read(const Engine::ContentNode& node) {
    node.AllowKeys({"observerIPs", "ObserverConnection", "serviceDomain", "snapshotExpireTime", "snapshotDiffTime",
                    "EnableLogs", "EnableAnalytics", "EnableColliders", "UserName", "UserIndex", "campaign"});
    AppInitSettings settings;
    for (const Engine::ContentNode& entry : node["observerIPs"].Items())
        settings.observerIPs.push_back(ReadServer(entry));
    // GetServerData relies on this check when it falls back to the first entry.
    if (settings.observerIPs.empty()) node["observerIPs"].Fail("the start-up settings need at least one server entry");
    if (const auto* connection = node.Find("ObserverConnection")) {
        settings.ObserverConnection = Engine::ReadEnum<ConnectionID>(*connection);
    }
    settings.serviceDomain = node["serviceDomain"].AsString();
    Optional(node, "snapshotExpireTime", settings.snapshotExpireTime);
    Optional(node, "snapshotDiffTime", settings.snapshotDiffTime);
    Optional(node, "EnableLogs", settings.EnableLogs);
    Optional(node, "EnableAnalytics", settings.EnableAnalytics);
    Optional(node, "EnableColliders", settings.EnableColliders);
    Optional(node, "UserName", settings.UserName);
    Optional(node, "UserIndex", settings.UserIndex);
    if (const auto* campaign = node.Find("campaign")) {
        campaign->AllowKeys({"index", "mission"});
        Optional(*campaign, "index", settings.campaign.index);
        Optional(*campaign, "mission", settings.campaign.mission);
    }
    return settings;
}

const ServerData& AppInitSettings::GetServerData() {
    if (serverDataInited) return serverData;
    EnableLogs = false;
    EnableAnalytics = true;
    ObserverConnection = ConnectionID::Prod;
    bool matched = false;
    // There is no break, so a later match replaces an earlier one: Dev, Prod A, Prod B gives Prod
    // B, while Dev, Local matches nothing and gives Dev.
    for (const ServerData& entry : observerIPs) {
        if (entry.connectionID != ObserverConnection) continue;
        serverData = entry;
        matched = true;
    }
    if (!matched) serverData = observerIPs.at(0);
    serverDataInited = true;
    return serverData;
}

std::string AppInitSettings::GetObserverHost() {
    // The port belongs to the HTTPS service and has no place in a name to be resolved; the
    // observer's own port comes from GetObserverPort.
    return GetServerData().BinaryDomain + "." + std::string(WithoutPort(serviceDomain));
}

// Resolves anew at each call; the entry's IPv4 text plays no part.
std::string AppInitSettings::GetObserverIP() { return Engine::ResolveHostName(GetObserverHost()).value_or(""); }

}  // namespace Tarvex::Client
