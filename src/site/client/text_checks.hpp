#pragma once
// The argument checks that site commands share. Each answers the value to send or a
// `validation` {code, field} error without detail. To trim is to remove Unicode White_Space at
// both ends; free texts are measured in UTF-16 code units, identifiers in bytes.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"
#include "text/white_space.hpp"

namespace zuv::site {

using text::trim_white_space;

// Unicode lower case with the root locale's rules ("\u212A" becomes "k", "I" becomes "i").
[[nodiscard]] std::string lower_case(std::string_view text);

// The trimmed text when its UTF-16 length is `minimum` to `maximum`; below the minimum
// "required" when it is empty, else "too-short"; above the maximum "too-long".
[[nodiscard]] std::expected<std::string, SiteError> check_text_length(std::string_view text,
                                                                      std::size_t minimum,
                                                                      std::size_t maximum,
                                                                      std::string_view field);

// The trimmed text when it is 1 to 120 bytes of ASCII letters, digits, "-" and "_"; else
// "gecersiz".
[[nodiscard]] std::expected<std::string, SiteError> check_identifier(std::string_view text,
                                                                     std::string_view field);

// A community identifier (an id, a slug, a cursor, a topic): check_identifier under the
// caller's field name.
[[nodiscard]] std::expected<std::string, SiteError>
check_community_identifier(std::string_view text, std::string_view field);

// The community argument of a command: check_community_identifier with the field "community",
// answered in ASCII lower case, so that it goes into a path as it is.
[[nodiscard]] std::expected<std::string, SiteError> check_community_id(std::string_view text);

// The trimmed id without a leading "zuv-live:" when 1 to 120 bytes remain; else "gecersiz"
// with the field "skill". Its characters are not checked: a path built from it must
// percent-encode it as one segment (percent_encode).
[[nodiscard]] std::expected<std::string, SiteError> check_skill_id(std::string_view text);

// The `before` cursor of a list: empty when absent or blank, else the trimmed text when it is
// 1 to 16 ASCII digits; anything else "gecersiz" with the field "before".
[[nodiscard]] std::expected<std::string, SiteError>
check_before_cursor(const std::optional<std::string>& before);

} // namespace zuv::site
