/*
 * Reads, sends, marks read and deletes in a community's chat, all through the one path that
 * chat_path builds from the checked id. The page job turns its cursor into a query and converts
 * the raw reply; the others POST a body whose "action" tells the site what to do. Nothing is kept
 * between calls, so the caller supplies the cursors and message ids.
 */
#include "site/communities/commands/chat_jobs.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/communities/chat_delete_body.hpp"
#include "site/communities/commands/chat_path.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::size_t text_maximum = 1000;
// Ties the site's code "icerik" to the argument "text" for the send request.
constexpr CodeField send_fields[] = {{"icerik", "text"}};

} // namespace

std::expected<ChatPage, SiteError> chat_page_job(SiteClient& client, const std::string& id,
                                                 NumberArgument after, NumberArgument before) {
    ZUV_TRY(require_signed_in(client));
    const std::string path = ZUV_TRY(chat_path(id));
    std::string cursor;
    std::string_view key;
    // Presence decides, not value: after = 0 is still sent as "0", and before is then ignored.
    // With neither given, key and cursor stay empty.
    if (after) {
        key = "after";
        cursor = std::to_string(std::max<std::int64_t>(*after, 0));
    } else if (before) {
        key = "before";
        cursor = std::to_string(std::max<std::int64_t>(*before, 0));
    }
    RawChatPage raw =
        ZUV_TRY(get_site_record<RawChatPage>(client, path + build_list_query({{key, cursor}})));
    return chat_page(std::move(raw));
}

std::expected<ChatMessage, SiteError> chat_send_job(SiteClient& client, const std::string& id,
                                                    const std::string& text) {
    const std::string path = ZUV_TRY(chat_path(id));
    // The checked text is what goes into the body, since the check returns it trimmed.
    const std::string checked = ZUV_TRY(check_text_length(text, 1, text_maximum, "text"));
    const nlohmann::json body = {{"action", "gonder"}, {"text", checked}};
    Sent sent = ZUV_TRY(post_site_record<Sent>(client, path, body, send_fields));
    // The message is optional in the reply record, so it must be tested before it is dereferenced
    // below.
    if (!sent.message) {
        return std::unexpected(make_bad_response_error(201));
    }
    return std::move(*sent.message);
}

std::expected<void, SiteError> chat_read_job(SiteClient& client, const std::string& id,
                                             std::int64_t last) {
    const std::string path = ZUV_TRY(chat_path(id));
    const nlohmann::json body = {{"action", "okundu"}, {"id", std::max<std::int64_t>(last, 0)}};
    // The reply's content is dropped; only a failure is passed on.
    ZUV_TRY(post_site_json(client, path, body, {}));
    return {};
}

std::expected<void, SiteError> chat_delete_job(SiteClient& client, const std::string& id,
                                               std::int64_t message) {
    // The order settles which error is reported when several apply: session, then community id,
    // then message id.
    ZUV_TRY(require_signed_in(client));
    const std::string path = ZUV_TRY(chat_path(id));
    if (message < 1) {
        return std::unexpected(make_validation_error("gecersiz", "id"));
    }
    ZUV_TRY(post_site_json(client, path, chat_delete_body(message), {}));
    return {};
}

} // namespace zuv::site::communities
