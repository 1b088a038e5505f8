#pragma once
// The diagnostic log of the update steps, `app-update.log` in the data folder: one line per
// message, "{RFC 3339 UTC time to the second} {message}". Past 131,072 bytes the log becomes
// `app-update.log.old` (replacing an older one) before the next line, so at most two
// generations exist. No lock: each line opens, appends and closes.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::app_update {

inline constexpr char update_log_name[] = "app-update.log";
inline constexpr char old_update_log_name[] = "app-update.log.old";
inline constexpr std::uintmax_t update_log_limit = 131072;

// "2026-12-14T19:12:35Z": the time rounded to the nearest second, a half second up.
[[nodiscard]] std::string log_timestamp(std::chrono::system_clock::time_point time);

// Appends one line; never fails (a failure is dropped). The message goes in unchanged, line
// breaks included.
void append_update_log(const std::filesystem::path& data_dir, std::string_view message);

// Appends "{step} failed: {error}" and gives back the error alone, for the command to answer.
[[nodiscard]] std::string log_update_failure(const std::filesystem::path& data_dir,
                                             std::string_view step, std::string error);

} // namespace zuv::app_update
