// Recognising backup names and deleting the copies past the limits.

#include "installer/backups/prune_backups.hpp"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <system_error>
#include <vector>

#include "installer/backups/config_backup.hpp"
#include "platform/failpoints.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::installer {
namespace {

// 32 hex digits and 4 hyphens.
constexpr std::size_t uuid_length = 36;
// Eight date digits, a hyphen and six time digits.
constexpr std::size_t time_length = 15;
// 9999-12-30 22:00:00 UTC, the end of the supported time range.
constexpr std::time_t latest_backup_time = 253402207200;

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_uuid(std::string_view text) {
    if (text.size() != uuid_length) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens of the 8-4-4-4-12 grouping.
        const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen_place ? text[i] != '-' : !is_hex(text[i])) {
            return false;
        }
    }
    return true;
}

// Accepts digits alone, so a sign or a space gives none. An empty text would give 0 and a long one
// could overflow; the callers pass two or four characters.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// 2000 and 2024 are leap years, 1900 is not.
bool is_leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "%Y%m%d-%H%M%S" with fixed widths, as a valid UTC date and time.
std::optional<std::time_t> read_backup_time(std::string_view text) {
    if (text.size() != time_length || text[8] != '-') {
        return std::nullopt;
    }
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(4, 2));
    const auto day = digits(text.substr(6, 2));
    const auto hour = digits(text.substr(9, 2));
    const auto minute = digits(text.substr(11, 2));
    const auto second = digits(text.substr(13, 2));
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    static constexpr std::array<int, 12> month_days = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes `month_days`. Hour, minute and second need no
    // lower bound, as `digits` never gives a negative number.
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // "20240229-120000" passes with 29 days in February; "20230229-120000" is refused with 28.
    const int days = month_days[*month - 1] + (*month == 2 && is_leap(*year) ? 1 : 0);
    if (*day > days) {
        return std::nullopt;
    }
    std::tm utc{};
    utc.tm_year = *year - 1900;
    utc.tm_mon = *month - 1;
    utc.tm_mday = *day;
    utc.tm_hour = *hour;
    utc.tm_min = *minute;
    utc.tm_sec = *second;
    // `timegm` would quietly roll 30 February over into March, so the fields have to be checked
    // before this call.
    const std::time_t time = timegm(&utc);
    if (time > latest_backup_time) {
        return std::nullopt;
    }
    return time;
}

// No hyphen is allowed in an id, which lets `read_backup_name` end it at the first one.
bool is_agent_id(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

std::string lossy_text(const std::string& bytes) {
    std::string text;
    text::decode_lossy_utf8(bytes, [&](std::string_view piece) { text += piece; });
    return text;
}

// Newest first: later time, then the bytewise greater name.
bool newer(const BackupRecord& a, const BackupRecord& b) {
    // Names hold whole seconds, so equal times do occur; the name then settles the order, whatever
    // order the folder was listed in.
    if (a.time != b.time) {
        return a.time > b.time;
    }
    return a.name > b.name;
}

} // namespace

std::optional<std::string_view> split_backup_uuid(std::string_view text) {
    // The size check comes first: a text longer than 36 characters is sure to have a character at
    // `uuid_length`. What follows the hyphen may be empty.
    if (text.size() <= uuid_length || !is_uuid(text.substr(0, uuid_length)) ||
        text[uuid_length] != '-') {
        return std::nullopt;
    }
    return text.substr(uuid_length + 1);
}

// Leaves `name` and `path` for the callers to fill in.
BackupRecord file_backup_record(std::time_t time, std::string_view file_name) {
    BackupRecord record;
    record.time = time;
    record.group = "file:" + std::string(file_name);
    return record;
}

std::optional<BackupRecord> read_backup_name(std::string_view name) {
    if (name.size() <= time_length || name[time_length] != '-') {
        return std::nullopt;
    }
    const auto time = read_backup_time(name.substr(0, time_length));
    if (!time) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(time_length + 1);
    const std::size_t hyphen = rest.find('-');
    if (hyphen == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view agent = rest.substr(0, hyphen);
    BackupRecord record;
    // In the form without an agent, the UUID's first eight digits can look like an id. The text
    // after them then has a hyphen at its fifth character, where a UUID needs a hex digit, so the
    // name falls through to the second form.
    if (is_agent_id(agent) && split_backup_uuid(rest.substr(hyphen + 1))) {
        record.time = *time;
        record.group = "agent:" + std::string(agent);
    } else if (const auto file_name = split_backup_uuid(rest)) {
        record = file_backup_record(*time, *file_name);
    } else {
        return std::nullopt;
    }
    record.name = std::string(name);
    return record;
}

// Collects the recognised files by group first and deletes afterwards, so the listing is finished
// before the folder changes. Failures are written to `errors` and never reach the caller as a
// result.
void prune_config_backups(const std::filesystem::path& data_dir, std::time_t now,
                          std::ostream& errors) {
    std::error_code error;
    std::filesystem::directory_iterator listing(backups_folder(data_dir), error);
    // A folder that does not exist yet ends here too: there is nothing to prune.
    if (error) {
        return;
    }
    std::map<std::string, std::vector<BackupRecord>> groups;
    for (const std::filesystem::directory_iterator end; listing != end; listing.increment(error)) {
        if (error) {
            break;
        }
        std::error_code status_error;
        // The status of the entry itself, not of a link's target, so that links are recognised and
        // left alone.
        const std::filesystem::file_status status = listing->symlink_status(status_error);
        if (status_error || std::filesystem::is_symlink(status) ||
            std::filesystem::is_directory(status)) {
            continue;
        }
        auto record = read_backup_name(lossy_text(listing->path().filename().native()));
        if (!record) {
            continue;
        }
        // The real path is kept for the removal, because the lossy name may differ from the bytes
        // on disk.
        record->path = listing->path();
        groups[record->group].push_back(std::move(*record));
    }
    for (auto& [group, records] : groups) {
        std::ranges::sort(records, newer);
        for (std::size_t position = 0; position < records.size(); ++position) {
            const BackupRecord& record = records[position];
            // A copy stays only when it is both among the newest of its group and young enough.
            // Even the newest one goes once it is older than the age limit.
            if (position < backups_kept_per_group &&
                record.time >= now - backup_age_limit_seconds) {
                continue;
            }
            std::error_code removal;
            if (platform::failpoint_fires("backup.prune")) {
                removal = std::make_error_code(std::errc::io_error);
            } else if (!std::filesystem::remove(record.path, removal) && !removal) {
                // `remove` returns false without an error when the file is already gone; this
                // turns that into a reported one.
                removal = std::make_error_code(std::errc::no_such_file_or_directory);
            }
            // One failed removal is reported and the loop goes on with the remaining copies.
            if (removal) {
                errors << "ZUV skills could not remove an old config backup: " << removal.message()
                       << "\n";
            }
        }
    }
}

void prune_config_backups(const std::filesystem::path& data_dir, std::time_t now) {
    prune_config_backups(data_dir, now, std::cerr);
}

} // namespace zuv::installer
