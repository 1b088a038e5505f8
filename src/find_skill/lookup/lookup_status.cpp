/*
 * Reads how long to wait from an answer head and checks a project folder. Both parts are strict: a
 * wait that does not read as a plain number becomes the default, and each folder failure gives the
 * same fixed text.
 */
#include "find_skill/lookup/lookup_status.hpp"

#include <limits>
#include <system_error>

namespace zuv::find_skill {

std::uint64_t retry_after_seconds(const http::ResponseHead& head) {
    return retry_after_value_seconds(head.header("retry-after"));
}

std::uint64_t retry_after_value_seconds(std::optional<std::string_view> value) {
    if (!value || value->empty()) {
        return default_retry_seconds;
    }
    for (const char c : *value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\t' && (byte < ' ' || byte > '~')) {
            return default_retry_seconds;
        }
    }
    std::string_view digits = *value;
    // One sign at most is taken off: "+5" gives 5, while "++5" and a lone "+" give the default.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return default_retry_seconds;
    }
    std::uint64_t seconds = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return default_retry_seconds;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as unsigned arithmetic would wrap silently. After
        // 1844674407370955161 a digit 5 still fits (the 64-bit maximum), but a 6 gives the
        // default.
        if (seconds > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return default_retry_seconds;
        }
        seconds = seconds * 10 + digit;
    }
    return seconds;
}

std::expected<std::filesystem::path, std::string_view>
canonical_project_folder(std::string_view folder) {
    if (!folder.starts_with('/')) {
        return std::unexpected(project_failure_text);
    }
    std::error_code error;
    std::filesystem::path canonical =
        std::filesystem::canonical(std::filesystem::path(folder), error);
    // A missing path has already failed in canonical; this also turns away an existing file.
    if (error || !std::filesystem::is_directory(canonical, error) || error) {
        return std::unexpected(project_failure_text);
    }
    return canonical;
}

} // namespace zuv::find_skill
