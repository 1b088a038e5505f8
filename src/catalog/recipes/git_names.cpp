/*
 * Checks the form of Git refs and commit ids by their bytes alone; whether the name exists in a
 * repository is not looked up.
 */
#include "catalog/recipes/git_names.hpp"

#include <algorithm>
#include <cstddef>

namespace zuv::catalog {
namespace {

constexpr std::size_t max_ref_bytes = 200;
constexpr std::size_t revision_digits = 40;

bool ref_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '/' || c == '_';
}

bool hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool git_ref_valid(std::string_view ref) {
    // The emptiness test must stay first, since front() and back() are undefined on an empty view.
    // "feature/x-1" passes, while "a..b" and "/main" fail.
    return !ref.empty() && ref.size() <= max_ref_bytes &&
           ref.find("..") == std::string_view::npos && ref.front() != '/' && ref.back() != '/' &&
           std::ranges::all_of(ref, ref_char);
}

bool full_revision_valid(std::string_view revision) {
    return revision.size() == revision_digits && std::ranges::all_of(revision, hex_digit);
}

} // namespace zuv::catalog
