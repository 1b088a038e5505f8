/*
 * Gets a person's key out of a profile link by cutting away, in turn, the white space, the site's
 * origin, the path prefix and whatever follows the segment. Only the remaining segment is decoded
 * and checked. The form check for a mate's name stands beside it.
 */
#include "site/people/directory/profile_link.hpp"

#include <algorithm>
#include <array>

#include "base/percent_decode.hpp"
#include "site/client/text_checks.hpp"
#include "site/people/checks.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

constexpr std::array<std::string_view, 2> profile_prefixes = {"/u/", "/dev/"};
constexpr std::size_t mate_maximum = 40;

} // namespace

std::optional<std::string> profile_key_from_link(std::string_view link, std::string_view base_url) {
    std::string_view rest = text::trim_white_space(link);
    if (!base_url.empty() && rest.starts_with(base_url)) {
        rest.remove_prefix(base_url.size());
    }
    // The prefix must follow the origin directly, so a longer host name that merely begins with
    // the text of base_url does not match.
    const auto* prefix = std::ranges::find_if(
        profile_prefixes, [&](std::string_view candidate) { return rest.starts_with(candidate); });
    if (prefix == profile_prefixes.end()) {
        return std::nullopt;
    }
    rest.remove_prefix(prefix->size());
    // The segment is cut before it is decoded, so an encoded "/" ("%2F") does not end it.
    // "/dev/ali?tab=1" leaves "ali".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    std::string segment = zuv::percent_decode(rest);
    if (!text::is_well_formed_utf8(segment)) {
        return std::nullopt;
    }
    if (is_user_id(segment) || is_handle(lower_case(segment))) {
        return segment;
    }
    return std::nullopt;
}

bool is_mate_form(std::string_view text) {
    return !text.empty() && text.size() <= mate_maximum && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

} // namespace zuv::site::people
