/*
 * Keeps pending and delivered notifications in memory and mirrors them in a tab-separated file.
 * The constructor loads the file; changes to the lists then rewrite it as a whole through Save.
 * Deliver moves due entries from one list to the other and takes over their badge. Save and Load
 * share one column order and must be changed together.
 */
#include "services/notifications/notification_service.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

// One notification a line: list, id, trigger ticks, badge, category, title, subtitle, body, small icon, large icon,
// then the user info as key=value fields. Tabs and line breaks inside a text become blanks.
constexpr char kSeparator = '\t';

// A tab left in a text would shift the columns after it when the line is loaded, and a line break
// would cut the record in two.
std::string Field(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Succeeds only if the whole text is a number: "12" passes, while "12x" and an empty text are
// refused.
template <class Number>
bool ParseNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, kSeparator)) fields.push_back(field);
    return fields;
}

}  // namespace

LocalNotificationList::LocalNotificationList(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Clears the icon's badge together with the tray; pending notifications keep the badge numbers
// they were scheduled with.
void LocalNotificationList::RemoveAllDelivered() {
    delivered_.clear();
    badge_ = 0;
    Save();
}

void LocalNotificationList::CancelAllPending() {
    pending_.clear();
    Save();
}

void LocalNotificationList::Schedule(Engine::UtcTime trigger, NotificationContent content) {
    pending_.push_back({nextId_++, trigger, std::move(content)});
    Save();
}

void LocalNotificationList::Cancel(int32_t id) {
    std::erase_if(pending_, [id](const PendingNotification& each) { return each.id == id; });
    Save();
}

// A trigger equal to `now` counts as due. When several are due in one call, the badge is that of
// the last one in list order, not the one with the latest trigger.
void LocalNotificationList::Deliver(Engine::UtcTime now) {
    bool moved = false;
    for (auto each = pending_.begin(); each != pending_.end();) {
        if (each->trigger > now) {
            ++each;
            continue;
        }
        badge_ = each->content.badge;
        delivered_.push_back(std::move(*each));
        // erase returns the element that follows, so the loop advances without an increment here.
        each = pending_.erase(each);
        moved = true;
    }
    // Calls that find nothing due leave the file untouched.
    if (moved) Save();
}

void LocalNotificationList::Save() const {
    std::string text = "badge\t" + std::to_string(badge_) + "\n";
    const auto write = [&](std::string_view list, const PendingNotification& each) {
        const NotificationContent& c = each.content;
        std::string line = std::string(list);
        for (const std::string& field :
             {std::to_string(each.id), std::to_string(each.trigger.ticks), std::to_string(c.badge), c.categoryId,
              c.title, c.subtitle, c.body, c.smallIcon, c.largeIcon}) {
            line += kSeparator + Field(field);
        }
        // User info comes last because its number of fields varies; the columns before it have
        // fixed places.
        for (const auto& [key, value] : c.userInfo) line += kSeparator + Field(key + "=" + value);
        text += line + "\n";
    };
    for (const auto& each : pending_) write("pending", each);
    for (const auto& each : delivered_) write("delivered", each);
    Engine::WriteFileAtomically(file_, text);
}

void LocalNotificationList::Load() {
    const auto text = Engine::ReadFile(file_);
    // Without a readable file the lists stay empty, the badge is 0 and ids start at 1.
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = Split(line);
        if (fields.size() == 2 && fields[0] == "badge" && ParseNumber(fields[1], badge_)) continue;
        PendingNotification each;
        // The list name and the nine fields that Save writes after it.
        constexpr size_t kFixedFields = 10;
        // The size is tested first, so the indexing that follows stays within the fields.
        if (fields.size() < kFixedFields || (fields[0] != "pending" && fields[0] != "delivered") ||
            !ParseNumber(fields[1], each.id) || !ParseNumber(fields[2], each.trigger.ticks) ||
            !ParseNumber(fields[3], each.content.badge)) {
            Log::Warning("A line of {} is not a notification; it is skipped", file_.string());
            continue;
        }
        NotificationContent& c = each.content;
        c.categoryId = fields[4];
        c.title = fields[5];
        c.subtitle = fields[6];
        c.body = fields[7];
        c.smallIcon = fields[8];
        c.largeIcon = fields[9];
        for (size_t i = kFixedFields; i < fields.size(); ++i) {
            // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives
            // key "a" and value "b=c".
            const size_t equals = fields[i].find('=');
            if (equals != std::string::npos) c.userInfo[fields[i].substr(0, equals)] = fields[i].substr(equals + 1);
        }
        // New ids continue above the highest one loaded, from either list: after ids 3 and 7 the
        // next is 8. Without this a new notification could share an id with a loaded one, and
        // Cancel would remove both.
        nextId_ = std::max(nextId_, each.id + 1);
        (fields[0] == "pending" ? pending_ : delivered_).push_back(std::move(each));
    }
}

}  // namespace Tarvex::Client
