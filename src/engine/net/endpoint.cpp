/*
 * Turns text into IPv4 endpoints and back, and looks up host names. Addresses stay in network byte
 * order, so code that examines their value converts first. ResolveHostName answers local names
 * itself, by way of IsLocalHostName, and passes the rest to the system's resolver; its result is
 * text in the form that Parse accepts.
 */
#include "engine/net/endpoint.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kLocalHost = "localhost";
constexpr std::string_view kLocalHostSuffix = ".localhost";
constexpr std::string_view kLoopbackText = "127.0.0.1";

// tolower is undefined for negative char values, hence the casts to unsigned char.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::ranges::equal(text.substr(text.size() - suffix.size()), suffix, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::optional<Endpoint> Endpoint::Parse(std::string_view address, uint16_t port) {
    // inet_pton takes exactly four decimal parts and nothing around them.
    if (port == 0 || address.empty() || address.size() >= INET_ADDRSTRLEN) return std::nullopt;
    const std::string text(address);
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return std::nullopt;
    return Endpoint{parsed.s_addr, port};
}

Endpoint Endpoint::Loopback(uint16_t port) { return Endpoint{htonl(INADDR_LOOPBACK), port}; }

bool Endpoint::IsLoopback() const { return (ntohl(address) >> 24) == 127; }

std::string Endpoint::AddressText() const {
    char text[INET_ADDRSTRLEN] = {};
    in_addr value{address};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

std::string Endpoint::ToString() const { return fmt::format("{}:{}", AddressText(), port); }

bool IsLocalHostName(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // a fully qualified name
    // The suffix begins with its dot, so "mylocalhost" matches neither test.
    return EndsWithIgnoringCase(host, kLocalHostSuffix) ||
           (host.size() == kLocalHost.size() && EndsWithIgnoringCase(host, kLocalHost));
}

std::optional<std::string> ResolveHostName(std::string_view host) {
    if (IsLocalHostName(host)) return std::string(kLoopbackText);
    if (host.empty() || host.find('\0') != std::string_view::npos) return std::nullopt;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string name(host);
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (status != 0 || !found) {
        Log::Warning("Cannot resolve {}: {}", name, gai_strerror(status));
        return std::nullopt;
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The address is copied out before the list is freed; port 1 is a filler that AddressText
    // ignores.
    Endpoint first{address->sin_addr.s_addr, 1};
    freeaddrinfo(found);
    return first.AddressText();
}

}  // namespace Tarvex::Engine
