/*
 * Reads and changes the settings record kept at "api/settings". Reading needs a stored session and
 * then sends a GET; changing checks the whole patch locally and sends it as one POST. Both answer
 * with the site's record, so the reply to a change already carries the settings to show.
 */
#include "site/people/commands/settings_jobs.hpp"

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/people/checks.hpp"

namespace zuv::site::people {
namespace {

constexpr std::string_view settings_path = "api/settings";

} // namespace

std::expected<Settings, SiteError> read_settings_job(SiteClient& client) {
    if (auto signed_in = require_signed_in(client); !signed_in) {
        return std::unexpected(std::move(signed_in.error()));
    }
    return get_site_record<Settings>(client, settings_path);
}

std::expected<Settings, SiteError> update_settings_job(SiteClient& client,
                                                       const SettingsPatch& patch) {
    if (patch.empty()) {
        return std::unexpected(make_validation_error("gecersiz", "settings"));
    }
    // Every entry is checked before the request is built, so one refused entry also keeps the
    // accepted ones from being sent and a patch is never applied by halves from here.
    for (const auto& [key, value] : patch) {
        if (!is_allowed_setting(key, value)) {
            return std::unexpected(make_validation_error("gecersiz", "settings"));
        }
    }
    const nlohmann::json body(patch);
    const auto reply = send_site_request(client, RequestMethod::Post, settings_path, body,
                                         standard_body_limit, {});
    if (!reply) {
        return std::unexpected(reply.error());
    }
    return read_site_reply<Settings>(*reply);
}

} // namespace zuv::site::people
