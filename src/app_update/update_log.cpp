/*
 * Writes the log lines of the update steps. File errors are dropped, so a full or read-only disk
 * does not fail an update step through its log.
 */
#include "app_update/update_log.hpp"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace zuv::app_update {

std::string log_timestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Adding half a second before floor rounds to the nearest second: 12:00:00.499 becomes
    // 12:00:00 and 12:00:00.500 becomes 12:00:01.
    const auto rounded = floor<seconds>(time + milliseconds(500));
    const auto day = floor<days>(rounded);
    const year_month_day date{day};
    const hh_mm_ss clock{rounded - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

void append_update_log(const std::filesystem::path& data_dir, std::string_view message) {
    const std::filesystem::path log = data_dir / update_log_name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log, error);
    // A log that does not exist yet sets the error and skips the rename; the stream below then
    // creates it. A size of exactly 131,072 bytes is not moved yet.
    if (!error && size > update_log_limit) {
        std::filesystem::rename(log, data_dir / old_update_log_name, error);
    }
    std::ofstream out(log, std::ios::binary | std::ios::app);
    if (!out) {
        return;
    }
    out << log_timestamp(std::chrono::system_clock::now()) << ' ' << message << '\n';
}

std::string log_update_failure(const std::filesystem::path& data_dir, std::string_view step,
                               std::string error) {
    append_update_log(data_dir, fmt::format("{} failed: {}", step, error));
    return error;
}

} // namespace zuv::app_update
