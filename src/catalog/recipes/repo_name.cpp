/*
 * Checks the "owner/name" form by cutting at the first "/" and testing both sides; a side accepts
 * no "/", so "a/b/c" fails on its right side "b/c".
 */
#include "catalog/recipes/repo_name.hpp"

#include <algorithm>
#include <cstddef>

namespace zuv::catalog {
namespace {

bool side_valid(std::string_view side) {
    return !side.empty() && side != "." && side != ".." && std::ranges::all_of(side, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

} // namespace

bool repo_parts_valid(std::string_view repo) {
    const std::size_t slash = repo.find('/');
    return slash != std::string_view::npos && side_valid(repo.substr(0, slash)) &&
           side_valid(repo.substr(slash + 1));
}

} // namespace zuv::catalog
