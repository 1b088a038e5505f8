/*
 * Turns a community edit into the JSON object to be posted, with one key for each field given. The
 * checks run in sequence and the first refusal returns at once, so a partly filled body never
 * leaves the function. Text fields are measured by a shared length check, while category and
 * agents are trimmed and tested byte by byte here. Nothing is kept between calls.
 */
#include "site/manage/community_edit_body.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/try.hpp"
#include "site/client/text_checks.hpp"
#include "text/white_space.hpp"

namespace zuv::site::manage {
namespace {

constexpr std::size_t category_limit = 24;
constexpr std::size_t agent_limit = 40;
constexpr std::size_t agents_limit = 6;
constexpr std::array<std::string_view, 3> visibilities = {"acik", "onayli", "gizli"};
constexpr std::array<std::int64_t, 5> slow_steps = {0, 10, 30, 60, 300};

SiteError refused(std::string field) {
    return make_validation_error("gecersiz", std::move(field));
}

bool is_category_byte(char c) {
    return c >= 'a' && c <= 'z';
}

bool is_agent_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::expected<nlohmann::json, SiteError> checked_category(const CategoryEdit& category) {
    const std::string_view trimmed = text::trim_white_space(category.text);
    // The state is tested before the text, so a cleared category gives null whatever text it still
    // holds. A text of white space alone gives null too, which is a key in the body, unlike an
    // absent category.
    if (category.state == CategoryEdit::State::cleared || trimmed.empty()) {
        return nlohmann::json(nullptr);
    }
    if (trimmed.size() > category_limit || !std::ranges::all_of(trimmed, is_category_byte)) {
        return std::unexpected(refused("category"));
    }
    return nlohmann::json(std::string(trimmed));
}

std::expected<nlohmann::json, SiteError> checked_agents(const std::vector<std::string>& agents) {
    std::vector<std::string> accepted;
    accepted.reserve(agents.size());
    for (const std::string& agent : agents) {
        const std::string_view trimmed = text::trim_white_space(agent);
        // The test for empty is needed because `all_of` holds for an empty range. Duplicates are
        // compared after trimming, so "a" and " a " in one list are refused.
        if (trimmed.empty() || trimmed.size() > agent_limit ||
            !std::ranges::all_of(trimmed, is_agent_byte) ||
            std::ranges::find(accepted, trimmed) != accepted.end()) {
            return std::unexpected(refused("agents"));
        }
        accepted.emplace_back(trimmed);
    }
    // Counted after the loop, so seven entries with a bad one among them answer "gecersiz", and
    // only seven good ones "too-many". An empty list passes and is sent as an empty array.
    if (accepted.size() > agents_limit) {
        return std::unexpected(make_validation_error("too-many", "agents"));
    }
    return nlohmann::json(accepted);
}

} // namespace

std::expected<nlohmann::json, SiteError> build_community_edit_body(const CommunityEdit& edit) {
    nlohmann::json body = nlohmann::json::object();
    if (edit.name) {
        // The words are joined before measuring, so "a    b" counts as the 3 units of "a b".
        body["name"] = ZUV_TRY(check_text_length(text::join_words(*edit.name), 3, 60, "name"));
    }
    if (edit.about) {
        body["about"] = ZUV_TRY(check_text_length(*edit.about, 0, 500, "about"));
    }
    if (edit.rules) {
        body["rules"] = ZUV_TRY(check_text_length(*edit.rules, 0, 2000, "rules"));
    }
    if (edit.category.state != CategoryEdit::State::absent) {
        body["category"] = ZUV_TRY(checked_category(edit.category));
    }
    if (edit.agents) {
        body["agents"] = ZUV_TRY(checked_agents(*edit.agents));
    }
    if (edit.visibility) {
        if (std::ranges::find(visibilities, *edit.visibility) == visibilities.end()) {
            return std::unexpected(refused("visibility"));
        }
        body["visibility"] = *edit.visibility;
    }
    if (edit.slow) {
        if (std::ranges::find(slow_steps, *edit.slow) == slow_steps.end()) {
            return std::unexpected(refused("slow"));
        }
        body["slow"] = *edit.slow;
    }
    return body;
}

} // namespace zuv::site::manage
