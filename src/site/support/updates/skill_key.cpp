/*
 * Checks and normalises the keys that name a skill in update requests and rows. The two steps are
 * separate: a caller with user input normalises first, since the check refuses an upper-case
 * prefix.
 */
#include "site/support/updates/skill_key.hpp"

#include <algorithm>
#include <cstddef>

#include "text/ascii_case.hpp"
#include "text/white_space.hpp"

namespace zuv::site::support {
namespace {

constexpr std::size_t longest_key_id = 160;

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_key_id_char(char c) {
    return is_ascii_alnum(c) || c == '-' || c == '.' || c == '_';
}

} // namespace

bool check_skill_key(std::string_view text) {
    // The length test must come first: it makes both index reads valid and leaves at least one
    // character for id.front(). "k:a" is the shortest key that passes.
    if (text.size() < 3 || (text[0] != 'k' && text[0] != 'u') || text[1] != ':') {
        return false;
    }
    const std::string_view id = text.substr(2);
    return id.size() <= longest_key_id && is_ascii_alnum(id.front()) &&
           std::ranges::all_of(id, is_key_id_char);
}

std::string normalize_skill_key(std::string_view text) {
    return text::ascii_lower(text::trim_white_space(text));
}

} // namespace zuv::site::support
