/*
 * Loads the design data over real TLS from a file host running inside the test process. The
 * fixture writes a certificate into a temporary folder, serves the fixture files and points the
 * database at the port the host got. The tests then vary what the client trusts and which files
 * exist, and check the result code, the tables and the log.
 */
#include <gmock/gmock.h>

#include "data/database/binary_database.h"
#include "devserver/host/certificate.h"
#include "devserver/host/file_host.h"
#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "tests/data/database/design_file_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

/// The stand-in's file host over the hand-written files, and a client that trusts its authority or not.
class OverHttps : public testing::Test {
protected:
    // The files are registered before the host starts. Start returns the port in use, which Source
    // needs, so a source can be built only after this has run.
    void SetUp() override {
        files.Add("_database.dat", Testing::DesignFileFixture(), "application/octet-stream");
        files.Add("_databaseGrid.dat", Testing::GridFileFixture(), "application/octet-stream");
        files.Add("Locales/en.csv", "locale:1009,Common\n", "text/csv");
        port = host.Start(0);
    }
    void TearDown() override {
        // Locales are static and outlive the fixture, so entries fetched after a failed load would
        // otherwise reach the next test.
        host.Stop();
        Locales::Clear();
    }

    BinaryDatabase::Source Source(const HttpsClient& client) const {
        return {.host = {.fetch = HttpsFetch(client),
                         .domainWord = "prod",
                         .serviceDomain = fmt::format("tarvex.localhost:{}", port)},
                .applicationVersion = Testing::kFixtureVersion};
    }

    // The order of these members matters: the certificate and the analytics log use the folder's
    // path, and the host is built from the files, the certificate and the log, so each must be
    // declared before its users.
    TemporaryFolder folder;
    Server::CertificateFiles certificate =
        Server::EnsureCertificate(folder.path() / "tls", Server::CertificateNames("tarvex.localhost"));
    Server::ServedFiles files;
    Server::AnalyticsLog analytics{folder.path() / "analytics.jsonl"};
    Server::FileHost host{files, certificate, analytics};
    uint16_t port = 0;
    DesignData data;
    BinaryDatabase database;
};

TEST_F(OverHttps, LoadsEveryTableWithTheCertificateChecked) {
    const HttpsClient client({.caFile = certificate.authority});
    EXPECT_EQ(database.Read(Source(client), data), 0);
    EXPECT_EQ(data.cards.Count(), 1u);
    EXPECT_EQ(data.levels.Records().size(), 2u);
    EXPECT_EQ(data.grid.Tiles().size(), 2u);
}

TEST_F(OverHttps, AnUntrustedCertificateOrAMissingFileGivesOneAndEmptyTables) {
    // Issued for the same name but in another folder, so only the authority differs from the one
    // behind the host's certificate.
    const auto stranger =
        Server::EnsureCertificate(folder.path() / "stranger", Server::CertificateNames("tarvex.localhost"));
    const HttpsClient untrusting({.caFile = stranger.authority});
    Testing::LogCapture log;
    EXPECT_EQ(database.Read(Source(untrusting), data), 1);
    EXPECT_EQ(data.cards.Count(), 0u);
    EXPECT_TRUE(log.Contains("Read Exception")) << log.text();
    EXPECT_TRUE(log.Contains("certificate")) << log.text();

    Server::ServedFiles gridOnly;
    gridOnly.Add("_databaseGrid.dat", Testing::GridFileFixture(), "application/octet-stream");
    Server::FileHost other{gridOnly, certificate, analytics};
    // Source reads the port member, so replacing it sends the next load to the second host. That
    // host lacks _database.dat and answers 404.
    port = other.Start(0);
    const HttpsClient client({.caFile = certificate.authority});
    EXPECT_EQ(database.Read(Source(client), data), 1);
    EXPECT_TRUE(log.Contains("404")) << log.text();
    // TearDown stops only the fixture's own host, so this one is stopped here.
    other.Stop();
}

}  // namespace
}  // namespace Tarvex::Database
