#pragma once
// The profile key that a link to a person's page names, for the people lists.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::site::people {

// The key of a link "/u/<segment>" or "/dev/<segment>", relative or under `base_url` (the
// site's origin without a trailing slash, compared byte for byte: its "www." form or another
// case is another site). The segment ends at "/", "?" or "#" and is percent-decoded; it is the
// key when it is a user id, or a handle once lower-cased (the key keeps the decoded case).
// None for any other link, and for a segment whose decoded bytes are not UTF-8.
[[nodiscard]] std::optional<std::string> profile_key_from_link(std::string_view link,
                                                               std::string_view base_url);

// 1 to 40 ASCII lower-case letters, digits and "-".
[[nodiscard]] bool is_mate_form(std::string_view text);

} // namespace zuv::site::people
