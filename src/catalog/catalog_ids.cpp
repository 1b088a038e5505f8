#include "catalog/catalog_ids.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "catalog/recipes/repo_name.hpp"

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

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool name_char(char c) {
    return lower_digit_or_hyphen(c) || is_upper(c) || c == '.' || c == '_';
}

// The text split at "/" (or "."), each part handed to `part`; false when one is refused.
template <class Part>
bool all_parts(std::string_view text, char separator, Part part) {
    for (;;) {
        const std::size_t end = text.find(separator);
        if (!part(text.substr(0, end))) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(end + 1);
    }
}

bool folder_segment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != ".." &&
           std::ranges::none_of(segment, [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F || c == '\\';
           });
}

bool github_skill_form(std::string_view rest) {
    constexpr std::string_view skill_file = "/SKILL.md";
    constexpr std::size_t max_folder_segments = 5;
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || !rest.ends_with(skill_file)) {
        return false;
    }
    const std::string_view repo = rest.substr(0, colon);
    if (!repo_parts_valid(repo) || std::ranges::any_of(repo, is_upper) ||
        rest.size() < colon + 1 + skill_file.size()) {
        return false;
    }
    const std::string_view folder =
        rest.substr(colon + 1, rest.size() - colon - 1 - skill_file.size());
    return static_cast<std::size_t>(std::ranges::count(folder, '/')) < max_folder_segments &&
           all_parts(folder, '/', folder_segment);
}

bool clawhub_skill_form(std::string_view rest) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view owner = rest.substr(0, slash);
    const std::string_view slug = rest.substr(slash + 1);
    return !owner.empty() && !slug.empty() && std::ranges::all_of(owner, [](char c) {
        return lower_digit_or_hyphen(c) || c == '.';
    }) && std::ranges::all_of(slug, lower_digit_or_hyphen);
}

bool domain_label(std::string_view label) {
    constexpr std::size_t max_label_bytes = 63;
    return !label.empty() && label.size() <= max_label_bytes && label.front() != '-' &&
           label.back() != '-' && std::ranges::all_of(label, lower_digit_or_hyphen);
}

bool mcp_server_form(std::string_view rest) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view space = rest.substr(0, slash);
    const std::string_view name = rest.substr(slash + 1);
    const auto labels = static_cast<std::size_t>(std::ranges::count(space, '.')) + 1;
    return labels >= 2 && labels <= 5 && all_parts(space, '.', domain_label) && !name.empty() &&
           std::ranges::all_of(name, name_char);
}

} // namespace

bool is_pick_id(std::string_view id) {
    return prefixed_name(id, pick_id_prefix, lower_digit_or_hyphen);
}

bool is_live_id(std::string_view id) {
    return prefixed_name(id, live_id_prefix, live_slug_char);
}

bool is_embedded_id(std::string_view id) {
    constexpr std::string_view skill_prefix = "skill:";
    constexpr std::string_view mcp_prefix = "mcp:";
    if (id.starts_with(clawhub_id_prefix)) {
        return clawhub_skill_form(id.substr(clawhub_id_prefix.size()));
    }
    if (id.starts_with(skill_prefix)) {
        return github_skill_form(id.substr(skill_prefix.size()));
    }
    return id.starts_with(mcp_prefix) && mcp_server_form(id.substr(mcp_prefix.size()));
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
