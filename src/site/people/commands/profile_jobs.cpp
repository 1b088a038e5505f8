/*
 * Reads the profile, changes its handle and edits its fields, each job ending in a `Profile` made
 * from the site's raw reply. The small checkers turn one argument each into the value to send or
 * an error, and the jobs call them one after another, stopping at the first error. Requests go out
 * through `get_raw_profile` and `post_profile`, and `answered` converts what comes back.
 */
#include "site/people/commands/profile_jobs.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/text_checks.hpp"
#include "site/people/checks.hpp"
#include "site/people/commands/profile_requests.hpp"
#include "site/people/commands/profile_site.hpp"
#include "site/people/profile_links.hpp"

namespace zuv::site::people {
namespace {

constexpr std::size_t bio_limit = 280; // UTF-16 units
constexpr std::size_t link_limit = 3;
constexpr std::size_t agent_limit = 6;
constexpr std::size_t agent_id_limit = 40; // bytes

// All four codes point at "handle", the one argument that command takes.
constexpr std::array<CodeField, 4> handle_fields = {{
    {"gecersiz", "handle"},
    {"icerik", "handle"},
    {"ayrilmis", "handle"},
    {"alinmis", "handle"},
}};
constexpr std::array<CodeField, 1> edit_fields = {{{"icerik", "bio"}}};

// The shared last step of the three jobs: an error passes on unchanged, a raw reply is moved into
// the record.
std::expected<Profile, SiteError> answered(std::expected<RawProfile, SiteError> reply) {
    if (!reply) {
        return std::unexpected(std::move(reply.error()));
    }
    return profile_from_raw(std::move(*reply));
}

// 1 to 40 bytes of ASCII a-z, 0-9 and "-": an agent's id, as the mate is named too.
bool is_agent_id(std::string_view text) {
    // The test for empty text is needed because `all_of` is true for an empty range. Capitals are
    // refused, not lowered.
    return !text.empty() && text.size() <= agent_id_limit && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::expected<std::string, SiteError> checked_motto(std::string_view motto) {
    // Blank text is answered as "" before the length check, whose minimum of 1 is not meant for
    // it.
    if (trim_white_space(motto).empty()) {
        return std::string();
    }
    return check_text_length(motto, 1, motto_limit, "motto");
}

std::expected<std::vector<std::string>, SiteError>
checked_links(const std::vector<std::string>& links) {
    auto kept = collect_profile_links(links);
    // The limit counts the collected links, not the given ones; an error from collecting them
    // skips the count and is returned as it is.
    if (kept && kept->size() > link_limit) {
        return std::unexpected(make_validation_error("too-long", "links"));
    }
    return kept;
}

std::expected<std::vector<std::string>, SiteError>
checked_agents(const std::vector<std::string>& agents) {
    std::vector<std::string> kept;
    for (const std::string& agent : agents) {
        const std::string_view id = trim_white_space(agent);
        if (!is_agent_id(id)) {
            return std::unexpected(make_validation_error("gecersiz", "agents"));
        }
        // Repeats are dropped before the count below, so seven ids with one repeated leave six and
        // pass. The comparison uses the trimmed id, which makes "a" and " a " the same agent.
        if (std::ranges::find(kept, id) == kept.end()) {
            kept.emplace_back(id);
        }
    }
    if (kept.size() > agent_limit) {
        return std::unexpected(make_validation_error("too-long", "agents"));
    }
    return kept;
}

std::expected<std::optional<std::string>, SiteError>
checked_mate(const std::optional<std::string>& mate) {
    // There are three outcomes: an error, an id, or no value. Absent and blank both give no value,
    // which the edit sends as null.
    if (!mate) {
        return std::nullopt;
    }
    const std::string_view id = trim_white_space(*mate);
    if (id.empty()) {
        return std::nullopt;
    }
    if (!is_agent_id(id)) {
        return std::unexpected(make_validation_error("gecersiz", "mate"));
    }
    return std::string(id);
}

} // namespace

std::expected<Profile, SiteError> read_profile_job(SiteClient& client,
                                                   const std::optional<std::string>& key) {
    if (!key || trim_white_space(*key).empty()) {
        if (auto signed_in = require_signed_in(client); !signed_in) {
            return std::unexpected(std::move(signed_in.error()));
        }
        return answered(get_raw_profile(client, profile_path));
    }
    // No session is needed from here on. " @Ada_1 " becomes "ada_1": five characters are too few
    // for a user id, so it is taken as a handle and lowered, while "Ada_12" is long enough for an
    // id and keeps its capitals.
    const auto normalised = check_profile_key(*key);
    if (!normalised) {
        return std::unexpected(normalised.error());
    }
    const std::string path = std::string(profile_path) + build_list_query({{"u", *normalised}});
    return answered(get_raw_profile(client, path));
}

std::expected<Profile, SiteError> change_handle_job(SiteClient& client, const std::string& handle) {
    std::string_view rest = trim_white_space(handle);
    // " @@Ali_Can " ends up as "ali_can". Blanks after the "@" are not trimmed again, so "@ ali"
    // is refused.
    while (rest.starts_with('@')) {
        rest.remove_prefix(1);
    }
    // Lowered before the test, since `is_handle` expects lower case already.
    const std::string lowered = lower_case(rest);
    if (!is_handle(lowered)) {
        return std::unexpected(make_validation_error("gecersiz", "handle"));
    }
    const nlohmann::json body = {{"action", "handle"}, {"handle", lowered}};
    return answered(post_profile(client, body, handle_fields));
}

std::expected<Profile, SiteError> edit_profile_job(SiteClient& client, const ProfileEdit& edit) {
    auto motto = checked_motto(edit.motto);
    if (!motto) {
        return std::unexpected(std::move(motto.error()));
    }
    auto bio = check_text_length(edit.bio, 0, bio_limit, "bio");
    if (!bio) {
        return std::unexpected(std::move(bio.error()));
    }
    auto links = checked_links(edit.links);
    if (!links) {
        return std::unexpected(std::move(links.error()));
    }
    auto agents = checked_agents(edit.agents);
    if (!agents) {
        return std::unexpected(std::move(agents.error()));
    }
    auto mate = checked_mate(edit.mate);
    if (!mate) {
        return std::unexpected(std::move(mate.error()));
    }
    // All five keys are sent every time, empty ones included, so an emptied field reaches the site
    // as "", [] or null. The checked values are moved out here and must not be read afterwards.
    const nlohmann::json body = {
        {"agents", std::move(*agents)},
        {"bio", std::move(*bio)},
        {"links", std::move(*links)},
        {"mate", *mate ? nlohmann::json(std::move(**mate)) : nlohmann::json(nullptr)},
        {"motto", std::move(*motto)},
    };
    return answered(post_profile(client, body, edit_fields));
}

} // namespace zuv::site::people
