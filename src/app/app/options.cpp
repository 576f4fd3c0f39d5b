/*
 * Turns the command line into AppOptions, or into a message and an exit status for the caller to
 * act on; nothing is printed here. Values are parsed into locals first, and only options that were
 * given are copied into the service overrides. The window size is read as text and split and
 * checked by the parsers here.
 */
#include "app/app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace Tarvex::App {

namespace {

/// The largest window side accepted: far beyond any screen, well inside what GL can make.
constexpr int kMaxSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "720p" stops at the "p" and fails, an empty text gives an
    // error, and "-5" parses but is below 1.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide) return {};
    return value;
}

}  // namespace

std::optional<glm::ivec2> ParseSize(std::string_view text) {
    // The first "x" splits the text, so "1280x720x2" leaves "720x2" as the height, which ParseSide
    // rejects.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos) return {};
    const std::optional<int> width = ParseSide(text.substr(0, cross));
    const std::optional<int> height = ParseSide(text.substr(cross + 1));
    if (!width || !height) return {};
    return glm::ivec2(*width, *height);
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    AppOptions& options = parsed.options;
    CLI::App app("Tarvex, a real-time card battle for two players.");
    std::string domain, caFile, size;
    uint16_t httpsPort = 0, observerPort = 0;
    CLI::Option* domainOption = app.add_option("--service-domain", domain, "Domain of the game's servers");
    CLI::Option* httpsOption =
        app.add_option("--https-port", httpsPort, "Port of the HTTPS services")->check(CLI::Range(1, 65535));
    CLI::Option* observerOption =
        app.add_option("--observer-port", observerPort, "Port of the observer server")->check(CLI::Range(1, 65535));
    CLI::Option* caOption =
        app.add_option("--ca-file", caFile, "Certificate authority that the servers' certificates come from")
            ->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataFolder, "Folder of the player's data");
    app.add_option("--size", size, "Window size in pixels, as WxH");
    app.add_flag("--version", options.printVersion, "Print the application version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // A request for help also arrives as a ParseError, with status 0. The string streams catch
        // what CLI11 would otherwise print.
        parsed.exitStatus = app.exit(error, out, err);
        parsed.message = out.str() + err.str();
        return parsed;
    }
    // An option tests true only if it was on the command line. Without these checks an omitted
    // port would override the shipped one with 0.
    if (*domainOption) options.services.serviceDomain = domain;
    if (*httpsOption) options.services.httpsPort = httpsPort;
    if (*observerOption) options.services.observerPort = observerPort;
    if (*caOption) options.services.caFile = caFile;
    if (std::optional<std::string> error = ReadSizeOption(size, options.size)) {
        parsed.exitStatus = 2;
        parsed.message = std::move(*error);
    }
    return parsed;
}

std::optional<std::string> ReadSizeOption(const std::string& text, glm::ivec2& size) {
    if (text.empty()) return {};
    const std::optional<glm::ivec2> pixels = ParseSize(text);
    if (!pixels) return fmt::format("--size: '{}' is not WIDTHxHEIGHT in pixels\n", text);
    // Written only after a successful parse, so a bad value leaves the caller's size unchanged.
    size = *pixels;
    return {};
}

}  // namespace Tarvex::App
