#pragma once
// The argument checks of the people and message commands. Each runs before any request and
// answers the value to send or the `SiteError` to answer at once. To trim is to remove Unicode
// White_Space at both ends.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "site/client/site_error.hpp"

namespace zuv::site::people {

// 6 to 64 ASCII letters, digits, "-" and "_".
[[nodiscard]] bool is_user_id(std::string_view text);

// Lower case already: 3 to 20 bytes of groups of ASCII lower-case letters and digits joined by
// single "_".
[[nodiscard]] bool is_handle(std::string_view lowered);

// The trimmed text when it is a user id; else validation "gecersiz" on "user".
[[nodiscard]] std::expected<std::string, SiteError> check_user_id(std::string_view text);

// The key that names a person: trimmed, leading "@"s dropped, then a user id as it stands or a
// handle in lower case; else notFound "yok" (no such person, the site is not asked).
[[nodiscard]] std::expected<std::string, SiteError> check_profile_key(std::string_view text);

// The note to send with a report (trimmed, empty when absent or blank) when the reason is one
// of "spam", "taciz", "uygunsuz", "kimlik", "diger" exactly; else validation "gecersiz" on
// "reason", or "too-long" on "note" past 500 UTF-16 units. The reason is tested first.
[[nodiscard]] std::expected<std::string, SiteError>
check_report_reason(std::string_view reason, const std::optional<std::string>& note);

// The bytes of a picture given as a data URL (what follows ";base64,") or as bare base64, by
// the strict decoder; else validation "gorsel" on "image".
[[nodiscard]] std::expected<std::string, SiteError> decode_picture_data(std::string_view text);

// The directory's cursor: 1 or 2 digits, ".", 1 to 15 digits, ".", a user id. Not trimmed.
[[nodiscard]] bool check_directory_cursor(std::string_view text);

// The trimmed ids that are user ids, in the given order, repeats kept; the others dropped.
[[nodiscard]] std::vector<std::string> collect_valid_user_ids(const std::vector<std::string>& ids);

// Whether a settings patch may set `key` to `value`: the eight changeable settings, each in
// its range; `verified`, `publisher` and every other key never.
[[nodiscard]] bool is_allowed_setting(std::string_view key, std::int64_t value);

} // namespace zuv::site::people
