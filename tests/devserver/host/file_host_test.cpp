/*
 * Runs the file host on localhost over TLS and checks what it serves, refuses and records, then
 * checks the certificate files and the file table by themselves. The fixture fills the table,
 * starts the host on a free port and hands out clients that trust its generated authority.
 * Requests pass through real sockets, so the tests see status, body and failed handshakes as a
 * client would. The later tests need no host and work in temporary folders.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <sys/stat.h>

#include "devserver/host/certificate.h"
#include "devserver/host/file_host.h"
#include "engine/core/files.h"

namespace Tarvex::Server {
namespace {

using testing::HasSubstr;

/// A running host over a small table, with a fresh identity in a folder of its own.
class RunningHost : public testing::Test {
protected:
    void SetUp() override {
        // The length of 8 (1 + 5 + 2 bytes) keeps the zero byte and the one after it, where a
        // plain C string would end. The literal is split because a hex escape takes in every hex
        // digit that follows, and the "1" would become part of it.
        files.Add("_database.dat",
                  std::string("\x05"
                              "1.0.0\x00\x01",
                              8),
                  "application/octet-stream");
        files.Add("Locales/en.csv", "locale:1009,Common\n", "text/csv");
        // Port 0 lets the system choose a free one, so the clients must use the port returned.
        port = host.Start(0);
    }

    // The authority was made for this test and no system store knows it, so verification succeeds
    // only with its file set here. The name "localhost" must also match the one the certificate
    // was made for.
    std::unique_ptr<httplib::SSLClient> TrustingClient() const {
        auto client = std::make_unique<httplib::SSLClient>("localhost", port);
        client->set_ca_cert_path(certificate.authority.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }

    // The order of these members matters. The folder comes first because the certificate and the
    // log lie in it, and the host comes after all it is built from, so that it is also destroyed
    // before them. The host is built over a table that is still empty and serves what SetUp adds
    // later.
    TemporaryFolder folder;
    CertificateFiles certificate = EnsureCertificate(folder.path() / "tls", CertificateNames("localhost"));
    ServedFiles files;
    AnalyticsLog analytics{folder.path() / "analytics.jsonl"};
    FileHost host{files, certificate, analytics};
    uint16_t port = 0;
};

TEST_F(RunningHost, ServesItsFilesOverVerifiedTls) {
    const auto client = TrustingClient();
    const auto database = client->Get("/_database.dat");
    ASSERT_TRUE(database) << httplib::to_string(database.error());
    EXPECT_EQ(database->status, 200);
    EXPECT_EQ(database->body, std::string("\x05"
                                          "1.0.0\x00\x01",
                                          8));
    const auto locale = client->Get("/Locales/en.csv");
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->body, "locale:1009,Common\n");
}

TEST_F(RunningHost, AnswersUnknownAndEscapingAddressesWith404) {
    const auto client = TrustingClient();
    // The second address climbs above the root. The third leads through ".." to a file that is in
    // the table and still gets 404: an address has to name its entry as it stands.
    for (const char* address : {"/Locales/xx.csv", "/../tls/host.key", "/Locales/../_database.dat", "/"}) {
        const auto answer = client->Get(address);
        // The result is empty only if the request itself failed. A 404 is an answer too, so this
        // tells a broken connection from a refusal.
        ASSERT_TRUE(answer) << address;
        EXPECT_EQ(answer->status, 404) << address;
    }
}

TEST_F(RunningHost, ServesAReplacedTableFromTheNextRequestOn) {
    const auto client = TrustingClient();
    ServedFiles other;
    other.Add("_database.dat", "another version", "application/octet-stream");
    // The whole table is exchanged, not merged: the locale file, absent from the new one, is gone
    // afterwards. The same client sees the change without connecting anew by hand.
    host.Replace(std::move(other));
    const auto database = client->Get("/_database.dat");
    ASSERT_TRUE(database);
    EXPECT_EQ(database->body, "another version");
    const auto locale = client->Get("/Locales/en.csv");
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->status, 404);
}

TEST_F(RunningHost, RefusesAClientThatDoesNotTrustItsAuthority) {
    httplib::SSLClient client("localhost", port);
    client.enable_server_certificate_verification(true);
    // This authority also stands for "localhost" but was made in another folder. The name matches,
    // so only the missing trust can make the request fail.
    const auto stranger = EnsureCertificate(folder.path() / "stranger", CertificateNames("localhost"));
    client.set_ca_cert_path(stranger.authority.c_str());
    // A failed handshake leaves no status to compare, just an empty result.
    EXPECT_FALSE(client.Get("/_database.dat"));
}

TEST_F(RunningHost, RecordsAnalyticsPostsAsJsonLines) {
    const auto client = TrustingClient();
    const auto login =
        client->Post("/analytics/v2/login", R"({"pl":1,"game":3,"version":"1.0.0","uid":"7"})", "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    const auto broken = client->Post("/analytics/v2/login", "not json", "application/json");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 400);
    const auto elsewhere = client->Post("/_database.dat", "{}", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);

    const std::string recorded = ReadFile(analytics.file()).value_or("");
    EXPECT_THAT(recorded, HasSubstr(R"("path":"/analytics/v2/login")"));
    EXPECT_THAT(recorded, HasSubstr(R"("uid":"7")"));
    // One line for three posts: neither the malformed one nor the one to another address left
    // anything in the log.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), 1);
    struct stat file{};
    ASSERT_EQ(stat(analytics.file().c_str(), &file), 0);
    // 077 selects the permission bits of group and others. A mode of 0600 gives 0, while 0644
    // would give 044 and fail.
    EXPECT_EQ(file.st_mode & 077, 0u) << "the events name the device";
}

TEST(Certificate, IsMadeOnceWithAPrivateKeyOnlyTheUserReads) {
    const TemporaryFolder folder;
    const auto names = CertificateNames("tarvex.localhost");
    const CertificateFiles first = EnsureCertificate(folder.path(), names);
    struct stat key{};
    ASSERT_EQ(stat(first.privateKey.c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 077, 0u);
    const std::string certificate = ReadFile(first.certificate).value();

    // The second call finds a usable identity for the same names and keeps it. A new one would
    // differ in its text.
    EXPECT_EQ(ReadFile(EnsureCertificate(folder.path(), names).certificate), certificate);
    // Another domain, or a damaged key, makes a new identity.
    EXPECT_NE(ReadFile(EnsureCertificate(folder.path(), CertificateNames("other.localhost")).certificate), certificate);
    ASSERT_TRUE(WriteFileAtomically(first.privateKey, "broken"));
    const CertificateFiles remade = EnsureCertificate(folder.path(), names);
    EXPECT_NE(ReadFile(remade.privateKey), "broken");
}

TEST(ServedFiles, ExportsEveryAddressAndTakesNoLinkOutOfItsFolder) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "content" / "art" / "tree.png", "tree"));
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "secret.txt", "secret"));
    // The link lies inside the served folder but its target lies outside, so following it would
    // publish a file that was never meant to be in the table.
    std::filesystem::create_symlink(folder.path() / "secret.txt", folder.path() / "content" / "link.txt");

    ServedFiles files;
    files.Add("Locales/en.csv", "locale:1009,Common\n", "text/csv");
    files.AddFolder("content", folder.path() / "content");
    ASSERT_NE(files.Find("content/art/tree.png"), nullptr);
    EXPECT_EQ(files.Find("content/link.txt"), nullptr);

    ASSERT_TRUE(files.Export(folder.path() / "export"));
    // ReadFile gives an optional, so a file that was not exported compares unequal and fails here
    // without throwing.
    EXPECT_EQ(ReadFile(folder.path() / "export" / "Locales" / "en.csv"), "locale:1009,Common\n");
    EXPECT_EQ(ReadFile(folder.path() / "export" / "content" / "art" / "tree.png"), "tree");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "export" / "content" / "link.txt"));
}

}  // namespace
}  // namespace Tarvex::Server
