/*
 * Sends the two kinds of report as JSON POSTs. Both jobs run every check before the request and
 * return the first failure through ZUV_TRY, so a refused argument sends nothing. They share the
 * check of reason and note and differ in the path and the body's keys. The reply's content is
 * dropped; just its error is passed on.
 */
#include "site/communities/commands/report_jobs.hpp"

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/site_json.hpp"
#include "site/communities/commands/chat_path.hpp"
#include "site/communities/report_checks.hpp"

namespace zuv::site::communities {

std::expected<void, SiteError> report_job(SiteClient& client, const std::string& kind,
                                          const std::string& id, const std::string& reason,
                                          const std::optional<std::string>& note) {
    const std::string checked_kind = ZUV_TRY(check_report_kind(kind));
    const std::string target = ZUV_TRY(check_report_target(id));
    // The check answers the note alone, so the reason goes out below as the caller gave it.
    const std::optional<std::string> checked_note = ZUV_TRY(check_report_reason_note(reason, note));
    const nlohmann::json body = {{"id", target},
                                 {"kind", checked_kind},
                                 {"note", checked_note.value_or("")},
                                 {"reason", reason}};
    ZUV_TRY(post_site_json(client, "api/reports", body, {}));
    return {};
}

std::expected<void, SiteError> chat_report_job(SiteClient& client, const std::string& id,
                                               std::int64_t message, const std::string& reason,
                                               const std::optional<std::string>& note) {
    // The community is named by this path; "id" in the body is the message.
    const std::string path = ZUV_TRY(chat_path(id));
    const std::optional<std::string> checked_note = ZUV_TRY(check_report_reason_note(reason, note));
    const nlohmann::json body = {{"action", "sikayet"},
                                 {"id", message},
                                 {"note", checked_note.value_or("")},
                                 {"reason", reason}};
    ZUV_TRY(post_site_json(client, path, body, {}));
    return {};
}

} // namespace zuv::site::communities
