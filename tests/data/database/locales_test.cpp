/*
 * Checks how locale files are parsed, fetched and looked up, and how a language is chosen from a
 * byte or a system locale name. Fill parses text directly, while Init fetches a file through the
 * host and turns to English when that fails. The table and the current language are static, so the
 * fixture clears the locales before and after each test.
 */
#include <gmock/gmock.h>

#include <map>

#include "data/database/locales.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

class LocaleTable : public testing::Test {
protected:
    void SetUp() override { Locales::Clear(); }
    void TearDown() override { Locales::Clear(); }

    // The fetch function captures the fixture and answers by full URL, with 404 for unknown ones.
    // The asked list shows whether Init went to the host at all.
    DataHost Host() {
        return {.fetch =
                    [this](const FetchRequest& request) {
                        asked.push_back(request.url);
                        const auto found = replies.find(request.url);
                        return found == replies.end() ? FetchResult{.received = true, .status = 404} : found->second;
                    },
                .domainWord = "prod",
                .serviceDomain = "example.localhost"};
    }
    void Serve(std::string_view code, std::string body) {
        replies[fmt::format("https://prod.example.localhost/Locales/{}.csv", code)] = {
            .received = true, .status = 200, .body = body};
    }

    std::map<std::string, FetchResult> replies;
    std::vector<std::string> asked;
};

TEST_F(LocaleTable, ReadsKeysUpToTheFirstCommaAndTrimsOuterQuotesOnLookup) {
    // The text mixes a byte order mark, the line ends \r\n, \r and \n, and a last line without
    // one. A value keeps its leading space and any later commas.
    Locales::Fill(Language::en,
                  "\xEF\xBB\xBFlocale:1,\"Hello, world\"\r\n"
                  "locale:2, spaced\r"
                  "no comma here\n"
                  ",empty key\n"
                  "locale:1,second\n"
                  "locale:3,\"\"say \"\"hi\"\"\"\"\n"
                  "locale:4,%s of %s\n"
                  "locale:5,\"\"\n"
                  "locale:6,last line");
    EXPECT_EQ(Locales::Get("locale:1"), "Hello, world");
    EXPECT_EQ(Locales::Get("locale:2"), " spaced");
    EXPECT_EQ(Locales::Get(""), "empty key");
    // All quotes at either end are removed, not just one pair, and the doubled ones inside stay as
    // they are.
    EXPECT_EQ(Locales::Get("locale:3"), "say \"\"hi");
    // The single argument fills both placeholders.
    EXPECT_EQ(Locales::Get("locale:4", 5), "5 of 5");
    EXPECT_EQ(Locales::Get("locale:4", "one"), "one of one");
    EXPECT_EQ(Locales::Get("locale:5"), "");
    EXPECT_EQ(Locales::Get("locale:6"), "last line");
    // The line without a comma was skipped, so the lookup returns the key itself, as for any
    // unknown key.
    EXPECT_EQ(Locales::Get("no comma here"), "no comma here");
    EXPECT_EQ(Locales::Get("locale:99"), "locale:99");
    EXPECT_EQ(Locales::Get(std::nullopt), "NullKey");
    // Seven keys: 1 to 6 and the empty one. The second "locale:1" is ignored and the first value
    // kept.
    EXPECT_EQ(Locales::Count(), 7u);
}

TEST_F(LocaleTable, FetchesALanguageOnceAndOnlyAWholeFile) {
    Serve("ru", "locale:1,Da\n");
    Locales::Init(Language::ru, Host());
    // The table already holds Russian, so this call makes no request and the list below has one
    // URL.
    Locales::Init(Language::ru, Host());
    EXPECT_THAT(asked, testing::ElementsAre("https://prod.example.localhost/Locales/ru.csv"));
    EXPECT_EQ(Locales::Get("locale:1"), "Da");
    EXPECT_EQ(Locales::CurrentLanguage(), Language::ru);
}

TEST_F(LocaleTable, FallsBackToEnglishOnceAndThenShowsKeys) {
    Serve("en", "locale:1,Yes\n");
    replies["https://prod.example.localhost/Locales/es.csv"] = {.received = false, .error = "connection broke"};
    Testing::LogCapture log;
    Locales::Init(Language::es, Host());
    EXPECT_TRUE(log.Contains("Can't load language connection broke locales."));
    EXPECT_EQ(Locales::Get("locale:1"), "Yes");
    // After the fallback the current language is the one really loaded, not the one asked for.
    EXPECT_EQ(Locales::CurrentLanguage(), Language::en);

    // English failing as well stops after one try of each.
    replies.clear();
    asked.clear();
    // Without this the English entries from above would remain and hide the failure.
    Locales::Clear();
    Locales::Init(Language::pt, Host());
    // One request for Portuguese and one for English; a failing fallback does not start another.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Locales::Get("locale:1"), "locale:1");
    // An empty table is fetched again.
    Serve("en", "locale:1,Yes\n");
    Locales::Init(Language::en, Host());
    EXPECT_EQ(Locales::Get("locale:1"), "Yes");
}

TEST(Language, ComesFromAByteOrALocaleName) {
    EXPECT_EQ(LanguageFromByte(2), Language::es);
    EXPECT_EQ(LanguageFromByte(4), Language::en);
    // Byte values without a language give English instead of an error.
    EXPECT_EQ(LanguageFromByte(255), Language::en);
    EXPECT_EQ(LanguageFromLocaleName("pt_BR.UTF-8"), Language::pt);
    EXPECT_EQ(LanguageFromLocaleName("ru"), Language::ru);
    EXPECT_EQ(LanguageFromLocaleName("es_ES"), Language::es);
    // The start of the name selects the language and the region does not matter. A language that
    // is not supported, and the plain "C" locale, become English.
    EXPECT_EQ(LanguageFromLocaleName("de_DE.UTF-8"), Language::en);
    EXPECT_EQ(LanguageFromLocaleName("C"), Language::en);
    EXPECT_EQ(LanguageCode(Language::pt), "pt");
}

}  // namespace
}  // namespace Tarvex::Database
