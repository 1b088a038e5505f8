#pragma once
// The checks of a community report: the reason word and the optional note, the one rule for
// reports, the same as the people's (check_report_reason); and the kind and id of what
// `site_community_report` names.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::communities {

// The note to send, trimmed, or none when it is absent or blank, when the reason is "spam",
// "taciz", "uygunsuz", "kimlik" or "diger" exactly; else validation "gecersiz" on "reason" (tested
// first), or "too-long" on "note" past 500 UTF-16 units.
[[nodiscard]] std::expected<std::optional<std::string>, SiteError>
check_report_reason_note(std::string_view reason, const std::optional<std::string>& note);

// The kind when it is "konu", "yorum", "sohbet" or "topluluk" exactly; else validation
// "gecersiz" on "kind".
[[nodiscard]] std::expected<std::string, SiteError> check_report_kind(std::string_view kind);

// The trimmed id when it is 1 to 64 bytes; else validation "gecersiz" on "id". Its characters
// are not looked at: it only travels in the JSON body.
[[nodiscard]] std::expected<std::string, SiteError> check_report_target(std::string_view id);

} // namespace zuv::site::communities
