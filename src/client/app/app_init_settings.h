#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvex::Engine {
class ContentNode;
class ContentSource;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

/// The environments that a server entry can stand for.
enum class ConnectionID : int32_t { Prod = 0, PreProd = 1, Dev = 2, Local = 3, Custom = 4 };

/// One environment's servers.
struct ServerData {
    ConnectionID connectionID = ConnectionID::Prod;
    /// Shown in the text form only; the observer is reached by name.
    std::string IPv4;
    /// The observer server's UDP port.
    uint16_t Port = 0;
    /// The environment's domain word, in front of the service domain.
    std::string BinaryDomain;

    bool UseLocalBinary() const { return connectionID == ConnectionID::Local; }
    std::string ToString() const;
};

struct CampaignDebug {
    uint16_t index = 0;
    uint16_t mission = 0;
};

/// The start-up settings that ship with the application ("Settings/AppInitSettings"): the servers of each
/// environment, the service domain behind their domain words, the snapshot delays of the battle view and a few
/// debug switches. Read once, the first time anything needs them.
class AppInitSettings {
public:
    static constexpr std::string_view kResource = "Settings/AppInitSettings";

    /// Where Instance reads the resource from; it must outlive every use of Instance.
    static void UseResources(const Engine::ContentSource* resources);
    /// The settings, read from the resource at the first call. Throws a ContentError for a missing or broken one.
    static AppInitSettings& Instance();
    /// Forgets the loaded settings, so that the next Instance reads the resource again.
    static void Unload();

    /// Reads a resource strictly. An empty server list is an error.
    static AppInitSettings Read(const Engine::ContentNode& node);

    /// The selected servers: made once, always for Prod, whatever environment the resource names; the last Prod
    /// entry wins, and the first entry stands in when none is Prod.
    const ServerData& GetServerData();
    /// The observer's host name: the domain word, a dot, and the service domain without a port.
    std::string GetObserverHost();
    /// The first IPv4 address of the observer's host, as text; nothing when it does not resolve.
    std::string GetObserverIP();
    uint16_t GetObserverPort() { return GetServerData().Port; }
    const std::string& GetBinaryDatabaseHost() { return GetServerData().BinaryDomain; }
    const std::string& LocalesDomain() { return GetServerData().BinaryDomain; }
    bool UseLocalBinary() { return GetServerData().UseLocalBinary(); }

    std::vector<ServerData> observerIPs;
    ServerData serverData;
    bool serverDataInited = false;
    ConnectionID ObserverConnection = ConnectionID::Prod;
    /// The service domain behind every domain word; it may carry the HTTPS port ("tarvex.localhost:8443").
    std::string serviceDomain;
    /// The battle view draws at the client clock minus this many milliseconds.
    uint32_t snapshotExpireTime = 300;
    /// Snapshots older than the client clock minus both delays are discarded.
    uint32_t snapshotDiffTime = 150;
    bool EnableLogs = false;
    bool EnableAnalytics = false;
    bool EnableColliders = false;
    std::string UserName;
    std::string UserIndex;
    CampaignDebug campaign;
};

}  // namespace Tarvex::Client
