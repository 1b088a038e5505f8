/*
 * Fetches pages of the user's direct messages. Both jobs first require a session, then settle
 * their arguments, build a path with a query and have the reply read straight into the record they
 * return. A failed step ends the job with its error before the request is sent.
 */
#include "site/messages/commands/reading_jobs.hpp"

#include <algorithm>
#include <string_view>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/messages/commands/message_path.hpp"

namespace zuv::site::messages {
namespace {

constexpr std::string_view request_box = "istek";

// A message id as the query carries it: below 1 as 0.
std::string message_id_text(std::int64_t id) {
    // An id of -5 becomes "0" and 42 stays "42".
    return std::to_string(std::max<std::int64_t>(id, 0));
}

} // namespace

std::expected<Inbox, SiteError> inbox_job(SiteClient& client, bool requests,
                                          const std::optional<std::string>& before) {
    ZUV_TRY(require_signed_in(client));
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    // The inbox is asked for with an empty box value, the request box by its word.
    const std::string path = std::string(messages_path) +
                             build_list_query({{"box", requests ? request_box : std::string_view()},
                                               {"before", cursor}});
    return get_site_record<Inbox>(client, path);
}

std::expected<Thread, SiteError> thread_job(SiteClient& client, std::int64_t id,
                                            NumberArgument after, NumberArgument before) {
    ZUV_TRY(require_signed_in(client));
    // Comes after the session check, so a signed-out user gets the sign-in error even for id 0.
    if (id < 1) {
        SiteError nobody = site_error(SiteErrorKind::notFound);
        nobody.code = "yok";
        return std::unexpected(std::move(nobody));
    }
    // One cursor at most: a poll's `after` wins over `before`.
    std::string query;
    // Presence decides, not the value: an `after` of 0 is still used and `before` is then ignored.
    if (after) {
        query = build_list_query({{"after", message_id_text(*after)}});
    } else if (before) {
        query = build_list_query({{"before", message_id_text(*before)}});
    }
    return get_site_record<Thread>(client, conversation_path(id) + query);
}

} // namespace zuv::site::messages
