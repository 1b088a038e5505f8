#pragma once
// The file "pin-checks.json" in the data folder: the decided GitHub pin checks by
// "{repo}@{revision}" (both lower-cased), each with its outcome and the time it was made. A
// reachable entry stays valid for good, an unreachable one for a day; at most 500 entries.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "json/schema.hpp"

namespace zuv::catalog {

struct Cached {
    bool reachable = false;
    std::uint64_t at = 0; // milliseconds since 1970-01-01 00:00 UTC
    bool operator==(const Cached&) const = default;
};

constexpr auto json_schema(json::tag<Cached>) {
    return json::record<Cached>("Cached", json::required("reachable", &Cached::reachable),
                                json::required("at", &Cached::at))
        .allow_array();
}

using PinChecks = std::map<std::string, Cached>;

inline constexpr std::string_view pin_checks_file_name = "pin-checks.json";
inline constexpr std::size_t pin_checks_max_entries = 500;
inline constexpr std::size_t pin_checks_max_file_bytes = 1024 * 1024;

// "{repo}@{revision}", ASCII letters lower-cased.
std::string pin_check_key(std::string_view repo, std::string_view revision);

// The entries of the folder's file; empty when it is missing, larger than 1 MiB, or not one
// object of well-formed entries.
PinChecks load_pin_checks(const std::filesystem::path& folder);

// Reads the file again, sets the key's entry, drops the oldest entries beyond 500 (on equal
// times the key that sorts first) and replaces the file. A failed write is ignored: the cache
// only saves requests.
void record_pin_check(const std::filesystem::path& folder, const std::string& key, Cached entry);

} // namespace zuv::catalog
