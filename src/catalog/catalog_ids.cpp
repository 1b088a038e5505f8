#include "catalog/catalog_ids.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zuv::catalog {
namespace {

constexpr std::size_t max_name_bytes = 160;

bool lower_digit_or_hyphen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool live_slug_char(char c) {
    return lower_digit_or_hyphen(c) || (c >= 'A' && c <= 'Z') || c == '_';
}

template <class Allowed>
bool prefixed_name(std::string_view id, std::string_view prefix, Allowed allowed) {
    if (!id.starts_with(prefix)) {
        return false;
    }
    const std::string_view name = id.substr(prefix.size());
    return !name.empty() && name.size() <= max_name_bytes && std::ranges::all_of(name, allowed);
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool is_pick_id(std::string_view id) {
    return prefixed_name(id, pick_id_prefix, lower_digit_or_hyphen);
}

bool is_live_id(std::string_view id) {
    return prefixed_name(id, live_id_prefix, live_slug_char);
}

std::string github_skill_id(std::string_view repo, std::string_view skill_file_path) {
    std::string id = "skill:";
    std::ranges::transform(repo, std::back_inserter(id), ascii_lower);
    id += ':';
    id += skill_file_path;
    return id;
}

std::string clawhub_skill_id(std::string_view owner, std::string_view slug) {
    std::string id(clawhub_id_prefix);
    id += owner;
    id += '/';
    id += slug;
    return id;
}

std::string mcp_server_id(std::string_view registry_name) {
    return "mcp:" + std::string(registry_name);
}

} // namespace zuv::catalog
