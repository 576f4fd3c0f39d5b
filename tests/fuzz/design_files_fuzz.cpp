// Damaged design files, as the file host might serve them: the input stands for one of the two files (chosen by
// the build-time define), the other is the good one. A load either succeeds or leaves every table empty.
#include <map>

#include "data/database/binary_database.h"
#include "data/database/locales.h"
#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

namespace Tarvex::Fuzzing {
namespace {

// Files by their path below the host. The fetch callback looks here at the time of a request, so
// replacing an entry changes what the next load receives.
std::map<std::string, std::string, std::less<>> served;

Database::BinaryDatabase::Source HostSource() {
    Database::DataHost host{.fetch =
                                [](const Database::FetchRequest& request) {
                                    // Skips the 11 characters of ".localhost/", leaving a key such
                                    // as "Locales/en.csv". The service domain set below must keep
                                    // that ending for the search to work.
                                    const std::string path = request.url.substr(request.url.find(".localhost/") + 11);
                                    const auto found = served.find(path);
                                    // An answered 404, not a lost connection: received stays true.
                                    if (found == served.end())
                                        return Database::FetchResult{.received = true, .status = 404};
                                    return Database::FetchResult{
                                        .received = true, .status = 200, .body = found->second};
                                },
                            .domainWord = "fuzz",
                            .serviceDomain = "tarvex.localhost"};
    return {.host = host,
            .applicationVersion = std::string(Engine::ApplicationVersion()),
            .deviceLanguage = Database::Language::en};
}

// A table added to DesignData has to be added here as well, or its leftovers after a failed load
// go unnoticed.
bool TablesEmpty(const Database::DesignData& data) {
    return data.cards.Count() == 0 && data.entities.Count() == 0 && data.effects.Count() == 0 &&
           data.skills.Count() == 0 && data.heroes.Count() == 0 && data.battlefields.Count() == 0 &&
           data.loots.Count() == 0 && data.rewards.Count() == 0 && data.bots.Count() == 0 &&
           data.components.Links().empty();
}

}  // namespace
}  // namespace Tarvex::Fuzzing

using namespace Tarvex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A missing export yields an empty string, so the run starts even then, but with an empty file
    // in place of the good one.
    Fuzzing::served["_database.dat"] = Fuzzing::ExportedFile("_database.dat");
    Fuzzing::served["_databaseGrid.dat"] = Fuzzing::ExportedFile("_databaseGrid.dat");
    Fuzzing::served["Locales/en.csv"] = Fuzzing::ExportedFile("Locales/en.csv");
    Engine::Log::SetPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // A copy, since the entry is overwritten next. It is put back straight after the load, so one
    // input does not affect the following one.
    const std::string good = Fuzzing::served[TARVEX_FUZZED_FILE];
    Fuzzing::served[TARVEX_FUZZED_FILE] = std::string(Fuzzing::AsText(bytes, size));
    Database::DesignData data;
    const uint8_t result = Database::BinaryDatabase::Instance().Read(Fuzzing::HostSource(), data);
    Fuzzing::served[TARVEX_FUZZED_FILE] = good;
    if (result != 0 && result != 1) Fuzzing::Violated("the load result is neither 0 nor 1");
    // Result 1 means failure and 0 success; a successful load may fill the tables with whatever
    // the input held.
    if (result == 1 && !Fuzzing::TablesEmpty(data)) Fuzzing::Violated("a failed load left tables behind");
    // The locales live outside data, so they are cleared separately before the next input.
    data.Dispose();
    Database::Locales::Clear();
    return 0;
}
