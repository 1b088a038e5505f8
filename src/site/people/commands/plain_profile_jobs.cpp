/*
 * Reads and updates the profile while passing the site's JSON through, with no record made of it.
 * Reading has two paths, the own profile behind a session check and another one by its checked id.
 * Updating settles the motto, builds a three-key body and posts it to the same path.
 */
#include "site/people/commands/plain_profile_jobs.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/people/commands/profile_site.hpp"

namespace zuv::site::people {
namespace {

constexpr std::array<CodeField, 2> update_fields = {{
    {"icerik", "motto"},
    {"gecersiz", "mate"},
}};

} // namespace

std::expected<nlohmann::json, SiteError> plain_profile_job(SiteClient& client,
                                                           const std::optional<std::string>& id) {
    // Only an absent id means the own profile; an empty one goes on to the identifier check.
    if (!id) {
        if (auto signed_in = require_signed_in(client); !signed_in) {
            return std::unexpected(std::move(signed_in.error()));
        }
        return get_site_json(client, profile_path);
    }
    const auto checked = check_identifier(*id, "id");
    if (!checked) {
        return std::unexpected(checked.error());
    }
    return get_site_json(client, std::string(profile_path) + build_list_query({{"id", *checked}}));
}

std::expected<nlohmann::json, SiteError>
plain_profile_update_job(SiteClient& client, const std::optional<std::string>& motto,
                         const std::optional<std::string>& mate, bool open) {
    std::string kept_motto;
    // A blank motto must skip the length check, which asks for at least 1 unit; `kept_motto` then
    // stays empty and is sent as "".
    if (motto && !trim_white_space(*motto).empty()) {
        auto checked = check_text_length(*motto, 1, motto_limit, "motto");
        if (!checked) {
            return std::unexpected(std::move(checked.error()));
        }
        kept_motto = std::move(*checked);
    }
    // The keys are present in each post, a missing mate as an explicit null. The mate is neither
    // trimmed nor checked here.
    const nlohmann::json body = {
        {"mate", mate ? nlohmann::json(*mate) : nlohmann::json(nullptr)},
        {"motto", kept_motto},
        {"open", open},
    };
    return post_site_json(client, profile_path, body, update_fields);
}

} // namespace zuv::site::people
