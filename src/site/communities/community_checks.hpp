#pragma once
// The checks of the community commands' own arguments: the directory's search text and field
// word, and the fields of a new community in the order they are checked. Each answers the value
// to send or a `validation` {code, field} error.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"
#include "site/communities/records/community_arguments.hpp"

namespace zuv::site::communities {

// The search text trimmed and cut to its first 60 Unicode scalar values; never refused.
[[nodiscard]] std::string directory_search_text(std::string_view q);

// The trimmed field word when it is at most 24 letters "a" to "z" (the empty word too); else
// "gecersiz" with the field "category".
[[nodiscard]] std::expected<std::string, SiteError> check_directory_category(std::string_view text);

// The fields of a new community as they are sent; category none when none or blank.
struct CheckedCommunity {
    std::string name;
    std::string slug;
    std::string about;
    std::optional<std::string> category;
    std::string visibility;
};

// Name, slug, description, visibility, field word, in that order; the first failure answers.
[[nodiscard]] std::expected<CheckedCommunity, SiteError>
check_new_community(const NewCommunity& community);

} // namespace zuv::site::communities
