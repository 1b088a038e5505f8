/*
 * Checks and builds the ids of catalogue entries. The checks look at form alone: a prefix picks
 * the rule, then the rest is split at its separators and each part is tested byte by byte against
 * a small ASCII set or a folder rule. The builders join their parts without checking them, so a
 * built id passes the matching check only if its parts already fit.
 */
#include "catalog/catalog_ids.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

#include "catalog/recipes/repo_name.hpp"
#include "catalog/recipes/skill_folders.hpp"

namespace zuv::catalog {
namespace {

// Counts the bytes after the prefix, not the whole id.
constexpr std::size_t max_id_name_bytes = 160;

bool lower_digit_or_hyphen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool live_slug_char(char c) {
    return lower_digit_or_hyphen(c) || (c >= 'A' && c <= 'Z') || c == '_';
}

// Shared by pick and live ids, which differ only in prefix and allowed characters. A bare prefix
// is refused, because all_of alone would accept an empty name.
template <class Allowed>
bool prefixed_name(std::string_view id, std::string_view prefix, Allowed allowed) {
    if (!id.starts_with(prefix)) {
        return false;
    }
    const std::string_view name = id.substr(prefix.size());
    return !name.empty() && name.size() <= max_id_name_bytes && std::ranges::all_of(name, allowed);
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

struct TwoParts {
    std::string_view before;
    std::string_view after;
};

// The text before and after its first `separator`; none without one.
std::optional<TwoParts> split_once(std::string_view text, char separator) {
    // Later separators stay in `after`: "a/b/c" splits into "a" and "b/c", and the caller's
    // character test then decides on the second slash.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return TwoParts{text.substr(0, at), text.substr(at + 1)};
}

// The text split at every `separator`, each part handed to `part`; false when one is refused.
template <class Part>
bool all_parts(std::string_view text, char separator, Part part) {
    for (;;) {
        // On the last part `end` is npos, and substr then takes all that is left. Empty parts are
        // handed over too: "a//b" gives "a", "" and "b", and an empty text gives one empty part.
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
               // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20,
               // so without the cast non-ASCII folder names would be refused.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F || c == '\\';
           });
}

// {owner/repo}:{folder}/SKILL.md
bool github_skill_form(std::string_view rest) {
    constexpr std::size_t max_folder_segments = 5;
    const auto parts = split_once(rest, ':');
    // Capitals in the repository are refused because github_skill_id lowers them, which leaves one
    // spelling per repository.
    if (!parts || !parts->after.ends_with(skill_file_suffix) || !repo_parts_valid(parts->before) ||
        std::ranges::any_of(parts->before, is_upper)) {
        return false;
    }
    const std::string_view folder =
        parts->after.substr(0, parts->after.size() - skill_file_suffix.size());
    // Five segments have four slashes, so "a/b/c/d/e" passes and a sixth segment is refused. An
    // empty folder fails as one empty segment.
    return static_cast<std::size_t>(std::ranges::count(folder, '/')) < max_folder_segments &&
           all_parts(folder, '/', folder_segment);
}

// {owner}/{slug}
bool clawhub_skill_form(std::string_view rest) {
    // A second slash ends up in the slug, whose character set refuses it.
    const auto parts = split_once(rest, '/');
    return parts && !parts->before.empty() && !parts->after.empty() &&
           std::ranges::all_of(parts->before,
                               [](char c) { return lower_digit_or_hyphen(c) || c == '.'; }) &&
           std::ranges::all_of(parts->after, lower_digit_or_hyphen);
}

bool domain_label(std::string_view label) {
    constexpr std::size_t max_label_bytes = 63;
    return !label.empty() && label.size() <= max_label_bytes && label.front() != '-' &&
           label.back() != '-' && std::ranges::all_of(label, lower_digit_or_hyphen);
}

// {namespace}/{name}
bool mcp_server_form(std::string_view rest) {
    const auto parts = split_once(rest, '/');
    if (!parts) {
        return false;
    }
    // Labels are one more than the dots: "io.example" has two and passes, while a single word
    // without a dot is refused.
    const auto labels = static_cast<std::size_t>(std::ranges::count(parts->before, '.')) + 1;
    return labels >= 2 && labels <= 5 && all_parts(parts->before, '.', domain_label) &&
           !parts->after.empty() && std::ranges::all_of(parts->after, name_char);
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
    // The first prefix that matches settles the answer; an id that fails its form isn't tried
    // against the others.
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
    // Only the repository is lowered. The file path keeps its case, so paths that differ in case
    // give different ids.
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
