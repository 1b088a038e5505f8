/*
 * Pure checks and text builders with no shared state: each result depends on the arguments alone.
 * The character tests at the top feed the version, commit and repository checks. The package key
 * built here is what the pin check looks up, so a change to its format would orphan pins stored
 * under the old one.
 */
#include "installer/recipes/recipe_rules.hpp"

#include <algorithm>

namespace zuv::installer {
namespace {

// Plain range comparisons, so the answer does not depend on the locale and a negative char is
// simply refused.
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_ascii_alnum(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_hex_digit(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::size_t longest_version = 64;
constexpr std::size_t commit_length = 40;

} // namespace

std::string clawhub_no_version_text(std::string_view registry) {
    return "[clawhub-no-version] " + std::string(registry) +
           " sürüm bilgisi okunamadı; sabit sürüm olmadan kurulum yapılmaz.";
}

std::string clawhub_unreachable_text(std::string_view registry) {
    return std::string(registry) + "'ye ulaşılamadı. İnternet bağlantını kontrol et.";
}

std::string clawhub_refused_text(std::string_view registry, long status) {
    return std::string(registry) + " indirmeyi reddetti (" + std::to_string(status) + ").";
}

// The returned view points into the caller's bytes and must not outlive them. "1.2.0-rc.1" passes;
// "v1.2.0" fails on its first character.
std::optional<std::string_view> is_valid_version(std::optional<std::string_view> text) {
    // The order matters: front() on an empty view is undefined, so emptiness is tested first.
    if (!text || text->empty() || text->size() > longest_version ||
        !is_ascii_digit(text->front())) {
        return std::nullopt;
    }
    const bool allowed = std::ranges::all_of(
        *text, [](char c) { return is_ascii_alnum(c) || c == '.' || c == '+' || c == '-'; });
    return allowed ? text : std::nullopt;
}

bool is_commit_id(std::string_view text) {
    return text.size() == commit_length && std::ranges::all_of(text, is_hex_digit);
}

// An empty list passes, so the caller has to check the number of parts itself. Since dots are
// allowed characters, "." and ".." need their own test.
bool valid_repo_segments(std::span<const std::string_view> parts) {
    return std::ranges::all_of(parts, [](std::string_view part) {
        return !part.empty() && part != "." && part != ".." &&
               std::ranges::all_of(part, [](char c) {
                   return is_ascii_alnum(c) || c == '.' || c == '_' || c == '-';
               });
    });
}

std::string clawhub_package_key(std::string_view owner, std::string_view slug,
                                std::string_view version) {
    std::string key = "clawhub:";
    key += owner;
    key += '/';
    key += slug;
    key += '@';
    key += version;
    return key;
}

std::expected<void, std::string> check_clawhub_pin(const std::map<std::string, std::string>& pins,
                                                   const std::string& key,
                                                   std::string_view digest) {
    const auto pinned = pins.find(key);
    // Digests are compared byte for byte, so upper and lower case differ. An unknown key passes,
    // and nothing is pinned here.
    if (pinned == pins.end() || pinned->second == digest) {
        return {};
    }
    return std::unexpected(std::string(pin_changed_text));
}

} // namespace zuv::installer
