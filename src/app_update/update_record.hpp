#pragma once
// The update record, `app-update.json` in the data folder: whether updates install by
// themselves, the last check, the version that ran last and the last install attempts.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"

namespace zuv::app_update {

inline constexpr char update_record_name[] = "app-update.json";
inline constexpr std::size_t attempts_kept = 20;

// One started install.
struct Attempt {
    std::string version;  // the release being installed
    std::string from;     // the version running when the install started
    std::uint64_t at = 0; // milliseconds since 1970-01-01 UTC
    std::optional<std::string> notes{};

    bool operator==(const Attempt&) const = default;
};

constexpr auto json_schema(json::tag<Attempt>) {
    using namespace json;
    return record<Attempt>("Attempt", required("version", &Attempt::version),
                           required("from", &Attempt::from), required("at", &Attempt::at),
                           defaulted("notes", &Attempt::notes));
}

struct Record {
    bool autoInstall = true;
    std::optional<std::uint64_t> lastChecked{}; // milliseconds since 1970-01-01 UTC
    std::optional<std::string> lastRunVersion{};
    std::vector<Attempt> attempts{}; // oldest first

    bool operator==(const Record&) const = default;
};

constexpr auto json_schema(json::tag<Record>) {
    using namespace json;
    return record<Record>("Record", defaulted("auto", &Record::autoInstall),
                          defaulted("lastChecked", &Record::lastChecked),
                          defaulted("lastRunVersion", &Record::lastRunVersion),
                          defaulted("attempts", &Record::attempts));
}

// The record of a file's text; a wrong type, a repeated key, a bad attempt or trailing text
// makes the whole text unusable (none).
[[nodiscard]] std::optional<Record> parse_update_record(std::string_view text);

// The record in `app-update.json` of the data folder; none when it cannot be read or parsed.
[[nodiscard]] std::optional<Record> read_update_record(const std::filesystem::path& data_dir);

// Writes the record as pretty JSON to a fresh sibling (storage/temporary_sibling.hpp), flushes
// it to the disk and renames it over `path`, so that a crash leaves the old record or the new
// one, never an empty file; a link planted beside the record is never written through. Fails
// with the system's text; no sibling is left after a failure.
[[nodiscard]] std::expected<void, std::string> save_update_record(const std::filesystem::path& path,
                                                                  const Record& record);

} // namespace zuv::app_update
