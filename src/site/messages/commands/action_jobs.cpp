/*
 * Changes one conversation by posting a small JSON object whose "action" word tells the site what
 * to do. The three jobs check what they can, build their body and hand it to post_action, which
 * turns the id into the path and passes on a failure of the request. No state is kept between
 * calls.
 */
#include "site/messages/commands/action_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/site_json.hpp"
#include "site/messages/commands/message_path.hpp"
#include "site/people/checks.hpp"

namespace zuv::site::messages {
namespace {

// "geri" and "sikayet" are left out on purpose of the check in act_job: undo_job and report_job
// post them together with the further fields those actions carry, so act_job refuses both words.
constexpr std::array<std::string_view, 4> conversation_actions = {"sil", "kabul", "okundu",
                                                                  "engelle"};

// Posts the body to the conversation and drops the reply, which must still be JSON.
std::expected<void, SiteError> post_action(SiteClient& client, std::int64_t id,
                                           const nlohmann::json& body) {
    ZUV_TRY(post_site_json(client, conversation_path(id), body, {}));
    return {};
}

} // namespace

std::expected<void, SiteError> act_job(SiteClient& client, std::int64_t id,
                                       const std::string& action) {
    if (std::ranges::find(conversation_actions, action) == conversation_actions.end()) {
        return std::unexpected(make_validation_error("gecersiz", "action"));
    }
    return post_action(client, id, {{"action", action}});
}

std::expected<void, SiteError> undo_job(SiteClient& client, std::int64_t id, std::int64_t message) {
    return post_action(client, id, {{"action", "geri"}, {"message", message}});
}

std::expected<void, SiteError> report_job(SiteClient& client, std::int64_t id,
                                          NumberArgument message, const std::string& reason,
                                          const std::optional<std::string>& note) {
    // Checked before the body is built, so a refused reason or note sends nothing.
    const std::string kept_note = ZUV_TRY(people::check_report_reason(reason, note));
    nlohmann::json body = {{"action", "sikayet"}, {"note", kept_note}, {"reason", reason}};
    // Without a message the report is of the whole conversation.
    if (message && *message >= 1) {
        // A message of 7 adds "message": 7, while 0 or a negative number leaves the key out.
        body["message"] = *message;
    }
    return post_action(client, id, body);
}

} // namespace zuv::site::messages
