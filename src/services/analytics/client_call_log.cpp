/*
 * Appends each call to a file as one line of JSON, reopening the file every time.
 */
#include "services/analytics/client_call_log.h"

#include <fstream>

#include "engine/core/log.h"
#include "services/analytics/json_text.h"

namespace Tarvex::Client {

void ClientCallLog::Call(std::string_view call, std::string_view argsJson) const {
    // The arguments go in unquoted, so they must already be valid JSON.
    const std::string line = Json::ObjectWriter()
                                 .Raw("client", Json::Quote(client_))
                                 .Raw("call", Json::Quote(call))
                                 .Raw("args", argsJson)
                                 .str();
    std::error_code error;
    // The error is ignored: without the directory, opening fails and the stream check logs it.
    std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) Log::Warning("The analytics client {} could not write to {}", client_, file_.string());
}

}  // namespace Tarvex::Client
