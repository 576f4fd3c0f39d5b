#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// An IPv4 address and a port.
struct Endpoint {
    /// The address in network byte order, as the sockets take it.
    uint32_t address = 0;
    uint16_t port = 0;

    /// A dotted IPv4 address ("127.0.0.1") with a port from 1 to 65535; nothing for anything else.
    static std::optional<Endpoint> Parse(std::string_view address, uint16_t port);
    static Endpoint Loopback(uint16_t port);

    bool IsLoopback() const;
    /// "127.0.0.1".
    std::string AddressText() const;
    /// "127.0.0.1:4000".
    std::string ToString() const;

    bool operator==(const Endpoint&) const = default;
};

/// The first IPv4 address of `host` as text. "localhost" and every name ending in ".localhost" are 127.0.0.1 without
/// asking the system, whose resolver does not know the latter. Blocks while the system resolves; nothing on failure.
std::optional<std::string> ResolveHostName(std::string_view host);

/// Whether the name is "localhost" or ends in ".localhost", in any case.
bool IsLocalHostName(std::string_view host);

}  // namespace Tarvex::Engine
