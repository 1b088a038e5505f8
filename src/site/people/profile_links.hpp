#pragma once
// The links of a profile edit: each one trimmed (Unicode White_Space), blank ones skipped, the
// others checked and answered in the URL Standard's serialisation (scheme and host in lower
// case, an international host in its ASCII form, the default port dropped, an empty path as
// "/"). Every refusal is validation "gecersiz" on "links".

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "site/client/site_error.hpp"

namespace zuv::site::people {

// At most 200 Unicode scalar values once trimmed, counted before it is parsed; an absolute
// https URL with a host and without a user name or password.
[[nodiscard]] std::expected<std::string, SiteError> check_profile_link(std::string_view text);

// One step over the remaining texts: skips the blank ones and answers the next link that
// passes, taking it and the blanks before it off `rest`. None ends the sequence: with `error`
// set when a link was refused, else because no text is left.
[[nodiscard]] std::optional<std::string> next_profile_link(std::span<const std::string>& rest,
                                                           std::optional<SiteError>& error);

// Every link in the given order, repeats kept, no limit on their number; or the error of the
// first link refused, the later ones not looked at.
[[nodiscard]] std::expected<std::vector<std::string>, SiteError>
collect_profile_links(std::span<const std::string> links);

} // namespace zuv::site::people
