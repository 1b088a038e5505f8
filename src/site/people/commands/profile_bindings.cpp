/*
 * Fills the given table with ten commands for profiles, pictures, pins and settings, each a thin
 * lambda over one job. Arguments and results pass through unchanged, so the checks, their order
 * and the choice of error belong to the jobs. The lambdas hold no state and receive the client on
 * each call.
 */
#include "site/people/commands/profile_bindings.hpp"

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "dispatch/bind.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/people/commands/picture_jobs.hpp"
#include "site/people/commands/plain_profile_jobs.hpp"
#include "site/people/commands/profile_jobs.hpp"
#include "site/people/commands/settings_jobs.hpp"
#include "site/people/commands/showcase_jobs.hpp"
#include "site/people/records/profile.hpp"
#include "site/people/records/profile_edit.hpp"
#include "site/people/records/settings.hpp"

namespace zuv::site::people {

using OptionalText = std::optional<std::string>;

void bind_profile_commands(dispatch::CommandBindings& bindings) {
    // `key` stays optional because an absent key has a meaning of its own in the job: the caller's
    // own profile.
    dispatch::bind<"site_people_profile">(
        bindings,
        [](SiteClient& client, const OptionalText& key) -> std::expected<Profile, SiteError> {
            return read_profile_job(client, key);
        });
    dispatch::bind<"site_people_handle">(
        bindings,
        [](SiteClient& client, const std::string& handle) -> std::expected<Profile, SiteError> {
            return change_handle_job(client, handle);
        });
    // The edit arrives as one record, and the job sends its five fields together, so a caller has
    // to fill in the ones it wants to keep as well.
    dispatch::bind<"site_people_profile_update">(
        bindings,
        [](SiteClient& client, const ProfileEdit& edit) -> std::expected<Profile, SiteError> {
            return edit_profile_job(client, edit);
        });
    // Answers the site's JSON as it came, where `site_people_profile` answers a `Profile` record.
    dispatch::bind<"site_profile">(
        bindings,
        [](SiteClient& client, const OptionalText& id) -> std::expected<nlohmann::json, SiteError> {
            return plain_profile_job(client, id);
        });
    // Takes loose arguments and covers just the motto, the mate and `open`; bio, links and agents
    // go through `site_people_profile_update`.
    dispatch::bind<"site_profile_update">(
        bindings,
        [](SiteClient& client, const OptionalText& motto, const OptionalText& mate,
           bool open) -> std::expected<nlohmann::json, SiteError> {
            return plain_profile_update_job(client, motto, mate, open);
        });
    // `kind` and `data` are both strings, so the compiler would not catch them swapped; the order
    // must match the job's.
    dispatch::bind<"site_people_picture_upload">(
        bindings,
        [](SiteClient& client, const std::string& kind,
           const std::string& data) -> std::expected<std::string, SiteError> {
            return upload_picture_job(client, kind, data);
        });
    dispatch::bind<"site_people_picture_remove">(
        bindings,
        [](SiteClient& client, const std::string& kind) -> std::expected<void, SiteError> {
            return remove_picture_job(client, kind);
        });
    dispatch::bind<"site_people_pin">(
        bindings,
        [](SiteClient& client, const std::string& skill,
           bool on) -> std::expected<void, SiteError> { return pin_skill_job(client, skill, on); });
    dispatch::bind<"site_people_settings">(
        bindings, [](SiteClient& client) -> std::expected<Settings, SiteError> {
            return read_settings_job(client);
        });
    // Answers the same `Settings` type as the reading command, so a caller can handle both replies
    // alike.
    dispatch::bind<"site_people_settings_update">(
        bindings,
        [](SiteClient& client, const SettingsPatch& patch) -> std::expected<Settings, SiteError> {
            return update_settings_job(client, patch);
        });
}

} // namespace zuv::site::people
