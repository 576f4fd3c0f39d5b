#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tarvex::Server {

/// The files of the host's TLS identity. `authority` is what a client trusts (its CA file);
/// the authority's own private key is thrown away once it has signed, so nothing can sign again.
struct CertificateFiles {
    std::filesystem::path authority;
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
};

/// Host names that the certificate must be valid for; an entry that parses as an IPv4 address is an address.
std::vector<std::string> CertificateNames(const std::string& serviceDomain);

/// Reuses the identity in `folder` while it is whole, covers every name and is not about to expire;
/// otherwise makes a new one. The private key is readable by the user alone. Throws when it cannot.
CertificateFiles EnsureCertificate(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace Tarvex::Server
