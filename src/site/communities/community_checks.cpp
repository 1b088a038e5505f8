/*
 * Prepares the arguments of the community commands for sending: texts are trimmed or joined first
 * and measured afterwards, so the limits apply to what is sent. The search text is cut to fit,
 * while the other checks refuse with an error naming the field. check_new_community runs its
 * checks one after another and reuses check_directory_category for the optional category.
 */
#include "site/communities/community_checks.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <unicode/utf8.h>

#include "base/try.hpp"
#include "site/client/text_checks.hpp"
#include "text/white_space.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::size_t search_limit = 60; // scalar values
constexpr std::size_t category_limit = 24;
constexpr std::size_t name_minimum = 3;
constexpr std::size_t name_maximum = 60;
constexpr std::size_t slug_minimum = 3;
constexpr std::size_t slug_maximum = 32;
constexpr std::size_t about_maximum = 500;
constexpr std::array<std::string_view, 3> visibilities = {"acik", "onayli", "gizli"};

bool is_lower_letter(char c) {
    return c >= 'a' && c <= 'z';
}

bool is_slug_character(char c) {
    return is_lower_letter(c) || (c >= '0' && c <= '9');
}

// Parts of a-z and 0-9 joined by single "-".
bool is_slug(std::string_view slug) {
    // The length test stands first because front() and back() are undefined on an empty view.
    // "a-1" passes; "a--b" and "-ab" do not.
    if (slug.size() < slug_minimum || slug.size() > slug_maximum || slug.front() == '-' ||
        slug.back() == '-' || slug.find("--") != std::string_view::npos) {
        return false;
    }
    return std::ranges::all_of(slug, [](char c) { return c == '-' || is_slug_character(c); });
}

} // namespace

std::string directory_search_text(std::string_view q) {
    const std::string_view trimmed = text::trim_white_space(q);
    const auto length = static_cast<std::int32_t>(trimmed.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(trimmed.data());
    std::int32_t offset = 0;
    // U8_NEXT moves the offset past one character, so the cut never splits one: of 61 two-byte
    // letters the first 120 bytes stay. An ill-formed sequence counts as a character too and is
    // kept.
    for (std::size_t count = 0; count < search_limit && offset < length; ++count) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
    }
    return std::string(trimmed.substr(0, static_cast<std::size_t>(offset)));
}

std::expected<std::string, SiteError> check_directory_category(std::string_view text) {
    const std::string_view trimmed = text::trim_white_space(text);
    // all_of holds for an empty text, so a blank category passes as "". Capitals are refused, not
    // lowered.
    if (trimmed.size() > category_limit || !std::ranges::all_of(trimmed, is_lower_letter)) {
        return std::unexpected(make_validation_error("gecersiz", "category"));
    }
    return std::string(trimmed);
}

std::expected<CheckedCommunity, SiteError> check_new_community(const NewCommunity& community) {
    CheckedCommunity checked;
    checked.name = ZUV_TRY(
        check_text_length(text::join_words(community.name), name_minimum, name_maximum, "name"));
    // Lowered before the test, since is_slug knows lower-case letters alone: " Ab-1 " becomes
    // "ab-1".
    checked.slug = lower_case(text::trim_white_space(community.slug));
    if (!is_slug(checked.slug)) {
        return std::unexpected(make_validation_error("gecersiz", "slug"));
    }
    checked.about =
        ZUV_TRY(check_text_length(community.about.value_or(""), 0, about_maximum, "about"));
    // Compared exactly, without trimming or lowering.
    if (std::ranges::find(visibilities, community.visibility) == visibilities.end()) {
        return std::unexpected(make_validation_error("gecersiz", "visibility"));
    }
    checked.visibility = community.visibility;
    std::string category = ZUV_TRY(check_directory_category(community.category.value_or("")));
    // An empty word leaves the category unset, so "none given" and "blank" look the same to the
    // caller.
    if (!category.empty()) {
        checked.category = std::move(category);
    }
    return checked;
}

} // namespace zuv::site::communities
