/*
 * Keeps a TLS identity on disk: a self-signed authority and a host certificate that it signs.
 * EnsureCertificate reads the three files back and tests them against the wanted names; when a
 * test fails, Make builds both certificates with new keys and replaces all three files. Files are
 * written only after both signatures are done, and a failing Check throws before that point, so an
 * error while building leaves the old files as they were.
 */
#include "devserver/host/certificate.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <memory>
#include <stdexcept>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Server {
namespace {

constexpr long kSecondsPerDay = 24L * 60 * 60;
constexpr long kValidDays = 825;
/// An identity that expires sooner than this is made anew.
constexpr long kRenewDays = 7;

// The free function is part of the type, so the deleter needs no state. BIO_free returns an int
// and does not fit `void (*)(T*)`, hence the lambda around it below.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* value) const { Free(value); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, [](BIO* bio) { BIO_free(bio); }>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(fmt::format("cannot make the host certificate: {} failed", what));
}

bool IsAddress(const std::string& name) {
    in_addr address{};
    return inet_pton(AF_INET, name.c_str(), &address) == 1;
}

std::string AlternativeNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ',';
        text += (IsAddress(name) ? "IP:" : "DNS:") + name;
    }
    return text;
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The context lets OpenSSL work out values such as "hash" and "keyid:always" from the two
// certificates, so the public key must be set before this is called. X509_add_ext stores a copy,
// which is why the local extension can be freed on return.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    Check(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, "an extension");
}

void SetName(X509_NAME* name, const std::string& commonName) {
    Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Tarvex stand-in"),
                                     -1, -1, 0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "a name");
}

// Returns an unsigned certificate without an issuer or extensions. The caller must add those first
// and sign last, because the signature covers them.
Certificate MakeCertificate(EVP_PKEY* key, const std::string& commonName) {
    Certificate certificate(X509_new());
    // X.509 versions are counted from zero: 2 means version 3, the one that allows extensions.
    Check(certificate != nullptr && X509_set_version(certificate.get(), 2) == 1, "a certificate");
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> serial(BN_new());
    Check(serial && BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr,
          "a serial number");
    // Validity starts a day in the past, so a client whose clock runs a few hours behind still
    // accepts a new certificate.
    Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kSecondsPerDay) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * kSecondsPerDay) != nullptr,
          "the validity");
    Check(X509_set_pubkey(certificate.get(), key) == 1, "the public key");
    SetName(X509_get_subject_name(certificate.get()), commonName);
    return certificate;
}

std::string Pem(X509* certificate) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_X509(bio.get(), certificate) == 1, "writing a certificate");
    char* data = nullptr;
    // The bytes belong to the BIO and go away with it, so they are copied into the returned
    // string.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string Pem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and the mode of its file is what keeps
    // other users out; IsUsable tests that mode.
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

CertificateFiles FilesIn(const std::filesystem::path& folder) {
    return {folder / "authority.pem", folder / "host.pem", folder / "host.key"};
}

// A missing file and one that does not parse both give null, which IsUsable takes as a reason to
// make a new identity, not as an error.
Certificate ReadCertificate(const std::filesystem::path& path) {
    const auto text = ReadFile(path);
    if (!text) return nullptr;
    // The BIO reads straight from `text` without copying, so `text` has to outlive it.
    Bio bio(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
    return Certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Key ReadKey(const std::filesystem::path& path) {
    const auto text = ReadFile(path);
    if (!text) return nullptr;
    Bio bio(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
    return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

bool Covers(X509* certificate, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // A wildcard is checked with a name that only it covers.
        const std::string probe = name.starts_with("*.") ? "any" + name.substr(1) : name;
        // For "*.tarvex.localhost" the name looked up is "any.tarvex.localhost".
        const int match = IsAddress(name) ? X509_check_ip_asc(certificate, name.c_str(), 0)
                                          : X509_check_host(certificate, probe.c_str(), probe.size(), 0, nullptr);
        // Zero means no match and a negative result means an error; neither counts as covered.
        if (match != 1) return false;
    }
    return true;
}

/// Whether the identity on disk can be served as it is.
bool IsUsable(const CertificateFiles& files, const std::vector<std::string>& names) {
    const Certificate authority = ReadCertificate(files.authority);
    const Certificate certificate = ReadCertificate(files.certificate);
    const Key key = ReadKey(files.privateKey);
    if (!authority || !certificate || !key) return false;
    std::error_code error;
    const auto permissions = std::filesystem::status(files.privateKey, error).permissions();
    using std::filesystem::perms;
    // Any permission bit for group or others rejects the identity: mode 0600 passes, 0640 does
    // not.
    if (error || (permissions & (perms::group_all | perms::others_all)) != perms::none) return false;
    time_t renewal = std::time(nullptr) + kRenewDays * kSecondsPerDay;
    EVP_PKEY* authorityKey = X509_get0_pubkey(authority.get());
    // The files are replaced one by one, so a stop midway can leave a mixed set. A new key beside
    // an old certificate fails the key check, and a new certificate beside an old authority fails
    // the signature check. X509_cmp_time returns 0 for a time it cannot read, so `> 0` rejects
    // that as well.
    return X509_check_private_key(certificate.get(), key.get()) == 1 && authorityKey != nullptr &&
           X509_verify(certificate.get(), authorityKey) == 1 &&
           X509_cmp_time(X509_get0_notAfter(certificate.get()), &renewal) > 0 &&
           X509_cmp_time(X509_get0_notAfter(authority.get()), &renewal) > 0 && Covers(certificate.get(), names);
}

// The authority's key lives only in this function, so a host certificate can't be renewed alone:
// each call makes a new authority, and clients must load the new authority file.
void Make(const CertificateFiles& files, const std::vector<std::string>& names) {
    const Key authorityKey = MakeKey();
    const Certificate authority = MakeCertificate(authorityKey.get(), "Tarvex stand-in authority");
    // Naming itself as issuer is what makes the authority self-signed.
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    // A path length of 0 lets the authority sign host certificates but no further authorities.
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be in place before the host's authority key identifier is added, since "keyid:always"
    // copies this value and fails without it.
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    Check(X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the authority");

    const Key hostKey = MakeKey();
    const Certificate host = MakeCertificate(hostKey.get(), names.empty() ? "localhost" : names.front());
    Check(X509_set_issuer_name(host.get(), X509_get_subject_name(authority.get())) == 1, "the issuer");
    AddExtension(host.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(host.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(host.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(host.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    AddExtension(host.get(), authority.get(), NID_subject_alt_name, AlternativeNames(names));
    Check(X509_sign(host.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the host certificate");

    // The key first: a certificate without its key is remade on the next start.
    Check(WriteFileAtomically(files.privateKey, Pem(hostKey.get())) &&
              WriteFileAtomically(files.certificate, Pem(host.get())) &&
              WriteFileAtomically(files.authority, Pem(authority.get())),
          "writing the files");
}

}  // namespace

std::vector<std::string> CertificateNames(const std::string& serviceDomain) {
    std::vector<std::string> names{"localhost", "127.0.0.1"};
    if (serviceDomain != "localhost") names.push_back(serviceDomain);
    // The shipped domain word is named, since a wildcard never covers a name right below a top-level label.
    names.push_back("prod." + serviceDomain);
    if (serviceDomain.find('.') != std::string::npos) names.push_back("*." + serviceDomain);
    return names;
}

CertificateFiles EnsureCertificate(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    const CertificateFiles files = FilesIn(folder);
    if (IsUsable(files, names)) return files;
    Log::Info("host: making a new certificate in {}", folder.string());
    Make(files, names);
    return files;
}

}  // namespace Tarvex::Server
