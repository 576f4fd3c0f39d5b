/*
 * Gathers the description of this machine from system files, POSIX calls and the environment. Each
 * source may be missing, so the readers fall back on a plain value or an empty one instead of
 * failing. The device id alone has state: it is read from the data folder, or made at random and
 * stored there.
 */
#include "engine/platform/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kDeviceIdFile = "device_id";
constexpr size_t kDeviceIdLength = 32;
/// The wire's short strings hold 61 bytes of text.
constexpr size_t kLongestText = 61;
constexpr std::string_view kDefaultLanguage = "en";

std::string Trimmed(std::string_view text) {
    // Quotes are stripped with the blanks because os-release may quote its values. Text of nothing
    // else gives an empty string.
    const auto begin = text.find_first_not_of(" \t\r\n\"");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n\"");
    return std::string(text.substr(begin, end - begin + 1));
}

/// Cut at a character boundary.
std::string Shortened(std::string text) {
    if (text.size() <= kLongestText) return text;
    // This is the first byte to be dropped. If it continues a UTF-8 character (10xxxxxx), the cut
    // steps back to that character's first byte: a two-byte character at 60 and 61 leaves 60
    // bytes.
    size_t end = kLongestText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Lower case only, to match what NewDeviceId writes.
bool IsDeviceId(std::string_view text) {
    return text.size() == kDeviceIdLength &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewDeviceId() {
    // Each draw adds eight hex digits, so four draws fill the 32.
    std::random_device entropy;
    std::string id;
    while (id.size() < kDeviceIdLength) id += fmt::format("{:08x}", entropy());
    return id.substr(0, kDeviceIdLength);
}

std::string Model() {
    if (const auto product = ReadFile("/sys/devices/virtual/dmi/id/product_name")) {
        std::string model = Trimmed(*product);
        // A blank product name counts as no name.
        if (!model.empty()) return model;
    }
    return "Desktop";
}

std::string SystemName() {
    if (const auto release = ReadFile("/etc/os-release")) {
        constexpr std::string_view kKey = "PRETTY_NAME=";
        for (size_t start = 0; start < release->size();) {
            size_t end = release->find('\n', start);
            // The last line may lack a newline; the next start then lies past the end and stops
            // the loop.
            if (end == std::string::npos) end = release->size();
            const std::string_view line(release->data() + start, end - start);
            if (line.starts_with(kKey)) return Trimmed(line.substr(kKey.size()));
            start = end + 1;
        }
    }
    // Reached when the file is missing or has no such key; gives the kernel's name and release.
    utsname system{};
    if (uname(&system) == 0) return fmt::format("{} {}", system.sysname, system.release);
    return "Linux";
}

std::string HostName() {
    char name[256] = {};
    // The zeroed buffer's last byte is withheld, so the name is terminated even if gethostname
    // cuts it without a null.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

int MemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product needs 64 bits: 4194304 pages of 4096 bytes are 17179869184 bytes, or 16384
    // megabytes.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    // The size is tested before any indexing. The casts matter because isalpha is undefined for
    // negative char values.
    if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
        !std::isalpha(static_cast<unsigned char>(locale[1]))) {
        return std::string(kDefaultLanguage);
    }
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) {
        return std::string(kDefaultLanguage);  // "C", "POSIX" and three-letter codes
    }
    std::string language(locale.substr(0, 2));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

std::string SystemLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view first(value);
        // LANGUAGE may be a list: "de:en" gives "de". Without a colon, find returns npos and the
        // whole value is kept.
        first = first.substr(0, first.find(':'));
        if (first.empty()) continue;
        // The first variable with a value decides, even if its locale is "C" and a later one names
        // a language.
        return LanguageOfLocale(first);
    }
    return std::string(kDefaultLanguage);
}

std::string LoadOrMakeDeviceId(const std::filesystem::path& folder) {
    const auto file = folder / kDeviceIdFile;
    if (const auto stored = ReadFile(file)) {
        // Trimming lets an id with a trailing newline still count.
        const std::string id = Trimmed(*stored);
        if (IsDeviceId(id)) return id;
        Log::Warning("{} holds no device id; a new one is made", file.string());
    }
    std::string id = NewDeviceId();
    // A failed write still returns the id, so this run has a valid one.
    if (!WriteFileAtomically(file, id)) Log::Error("The device id cannot be kept; it changes with the next run");
    return id;
}

DeviceInfo ReadDeviceInfo(const std::filesystem::path& dataFolder) {
    // The id and language need no shortening: they are 32 and 2 characters long.
    return DeviceInfo{
        .id = LoadOrMakeDeviceId(dataFolder),
        .model = Shortened(Model()),
        .system = Shortened(SystemName()),
        .name = Shortened(HostName()),
        .memoryMegabytes = MemoryMegabytes(),
        .language = SystemLanguage(),
    };
}

}  // namespace Tarvex::Engine
