/*
 * Fetches badges, checking each argument before it goes into a path or query. Two jobs share the
 * community's badge path; the personal one adds "?ben=1" and converts the raw reply. The third
 * reads a person's badges by a key that is either the caller's argument or resolved by
 * own_badge_key.
 */
#include "site/communities/commands/badge_jobs.hpp"

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/communities/person_badges.hpp"

namespace zuv::site::communities {
namespace {

// Needs an id that check_community_id has passed, because it is joined into the path without
// escaping.
std::string badges_path(const std::string& checked_id) {
    return "api/communities/" + checked_id + "/rozetler";
}

// The signed-in user's key: the stored user's id, else the profile's.
std::expected<std::string, SiteError> own_badge_key(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    const SessionView session = client.snapshot_session();
    if (session.user && session.user->id) {
        // A stored id that fails the check is not an error: control falls through to the profile
        // request.
        if (auto key = check_badge_user(*session.user->id)) {
            return std::move(*key);
        }
    }
    const nlohmann::json profile = ZUV_TRY(get_site_json(client, "api/profil"));
    if (profile.is_object()) {
        const auto id = profile.find("id");
        if (id != profile.end() && id->is_string()) {
            if (auto key = check_badge_user(id->get_ref<const std::string&>())) {
                return std::move(*key);
            }
        }
    }
    // Reached when the profile is not an object, lacks a string "id", or has one that fails the
    // check. The request itself succeeded, hence the status 200.
    return std::unexpected(make_bad_response_error(200));
}

} // namespace

std::expected<CommunityBadges, SiteError> community_badges_job(SiteClient& client,
                                                               const std::string& id) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    return get_site_record<CommunityBadges>(client, badges_path(checked));
}

std::expected<MyBadges, SiteError> my_badges_job(SiteClient& client, const std::string& id) {
    ZUV_TRY(require_signed_in(client));
    const std::string checked = ZUV_TRY(check_community_id(id));
    RawMyBadges raw =
        ZUV_TRY(get_site_record<RawMyBadges>(client, badges_path(checked) + "?ben=1"));
    return convert_my_badges(std::move(raw));
}

std::expected<std::vector<people::RawBadge>, SiteError>
person_badges_job(SiteClient& client, const std::optional<std::string>& user) {
    std::string key;
    if (user) {
        // The check's own error is replaced by one that names the command's argument.
        auto checked = check_badge_user(*user);
        if (!checked) {
            return std::unexpected(make_validation_error("gecersiz", "user"));
        }
        key = std::move(*checked);
    } else {
        key = ZUV_TRY(own_badge_key(client));
    }
    // The key is appended unescaped, so both branches above must yield one that passed
    // check_badge_user.
    people::RawBadges badges =
        ZUV_TRY(get_site_record<people::RawBadges>(client, "api/rozetler?user=" + key));
    return collect_user_badges(std::move(badges.items));
}

} // namespace zuv::site::communities
