/*
 * Checks the key that names a person and filters the badge rows answered for that person. A key
 * that does not fit is refused whole, never cut or altered beyond trimming.
 */
#include "site/communities/person_badges.hpp"

#include <algorithm>

#include "text/white_space.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::size_t user_minimum = 3;
constexpr std::size_t user_maximum = 64;

bool is_user_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

} // namespace

std::optional<std::string> check_badge_user(std::string_view text) {
    const std::string_view trimmed = text::trim_white_space(text);
    // Bytes are counted, which equals characters here since non-ASCII text fails the next test.
    if (trimmed.size() < user_minimum || trimmed.size() > user_maximum ||
        !std::ranges::all_of(trimmed, is_user_character)) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

// The rows are taken by value and filtered in place; those that stay keep their order.
std::vector<people::RawBadge> collect_user_badges(std::vector<people::RawBadge> rows) {
    std::erase_if(rows, [](const people::RawBadge& row) { return row.key.empty(); });
    return rows;
}

} // namespace zuv::site::communities
