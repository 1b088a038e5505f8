#pragma once
// report-ids.key in the private reports folder: the secret that keys every report id
// (derive_report_id), 64 hexadecimal characters made once per installation from two random
// version-4 UUIDs. It never leaves the machine. Runs with the reports lock held by the caller.

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "reports/reports_state.hpp"

namespace zuv::reports {

inline constexpr std::string_view report_id_key_file = "report-ids.key";

// Random version-4 UUIDs as text (hyphens allowed), or the random source's text. Tests give
// their own.
using UuidSource = std::function<std::expected<std::string, std::string>()>;
UuidSource system_uuids();

// The stored key (the file's text trimmed of white space, when that is 64 digits or letters
// a to f in either case; its case kept), else a new one stored as exactly its 64 lower-case
// characters, 0600. The random source's or the writer's text when a new key cannot be made.
[[nodiscard]] std::expected<std::string, std::string>
load_or_make_report_id_key(const ReportsState& state, const UuidSource& uuids);

} // namespace zuv::reports
