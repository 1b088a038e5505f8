/*
 * Ties the general JSON calls to `RawProfile`: a read takes its path, query included, from the
 * caller, while a post has a fixed path and takes the caller's code table.
 */
#include "site/people/commands/profile_requests.hpp"

#include "site/client/site_json.hpp"

namespace zuv::site::people {

std::expected<RawProfile, SiteError> get_raw_profile(SiteClient& client, std::string_view path) {
    return get_site_record<RawProfile>(client, path);
}

std::expected<RawProfile, SiteError> post_profile(SiteClient& client, const JsonBody& body,
                                                  CodeFieldTable table) {
    return post_site_record<RawProfile>(client, "api/profil", body, table);
}

} // namespace zuv::site::people
