/*
 * Judges names byte by byte against fixed ASCII ranges, without the locale, so a name holding a
 * UTF-8 letter fails at that letter's first byte.
 */
#include "catalog/skill_names.hpp"

#include <algorithm>
#include <cstddef>

namespace zuv::catalog {
namespace {

constexpr std::size_t max_skill_name_bytes = 64;

bool lower_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

bool skill_name_valid(std::string_view name) {
    // The empty test must come first, because front() and back() of an empty view are undefined.
    if (name.empty() || name.size() > max_skill_name_bytes || name.front() == '-' ||
        name.back() == '-' || name.find("--") != std::string_view::npos) {
        return false;
    }
    // Hyphens can now only stand singly between other characters: "a-b" gets through, "a--b" and
    // "-a" do not.
    return std::ranges::all_of(name, [](char c) { return lower_or_digit(c) || c == '-'; });
}

bool check_owner_name(std::string_view owner) {
    if (owner.empty() || owner.size() > max_skill_name_bytes) {
        return false;
    }
    return std::ranges::all_of(owner, [](char c) {
        return lower_or_digit(c) || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

} // namespace zuv::catalog
