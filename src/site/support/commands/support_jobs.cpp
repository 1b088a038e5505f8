#include "site/support/commands/support_jobs.hpp"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/support/checks/ticket_id.hpp"
#include "site/support/records/support_conversions.hpp"

namespace zuv::site::support {
namespace {

constexpr std::string_view desk_path = "api/destek";
// The status the site gives a new ticket, reported when its reply names none.
constexpr std::uint16_t created_status = 201;

// The site refuses a text that holds a card number with "kart", and a reply it cannot take
// with "gecersiz": both belong to the body.
constexpr std::array<CodeField, 1> create_fields = {{{"kart", "body"}}};
constexpr std::array<CodeField, 2> reply_fields = {{{"kart", "body"}, {"gecersiz", "body"}}};

// A checked id is hexadecimal digits and hyphens: it goes into the path as it is.
std::string ticket_path(const std::string& id) {
    return std::string(desk_path) + "/" + id;
}

// Posts an action to the ticket; the reply must be JSON, its content is not used.
std::expected<void, SiteError> post_ticket_action(SiteClient& client, const std::string& id,
                                                  nlohmann::json body, CodeFieldTable table) {
    ZUV_TRY(post_site_json(client, ticket_path(id), body, table));
    return {};
}

std::expected<void, SiteError> act_on_ticket(SiteClient& client, const std::string& id,
                                             std::string_view action) {
    const std::string kept = ZUV_TRY(check_ticket_id(id));
    ZUV_TRY(require_signed_in(client));
    return post_ticket_action(client, kept, {{"action", action}}, {});
}

} // namespace

std::expected<SupportDesk, SiteError> desk_job(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    return convert_support_desk(ZUV_TRY(get_site_record<RawDesk>(client, desk_path)));
}

std::expected<TicketThread, SiteError> ticket_job(SiteClient& client, const std::string& id) {
    const std::string kept = ZUV_TRY(check_ticket_id(id));
    ZUV_TRY(require_signed_in(client));
    return convert_ticket_thread(ZUV_TRY(get_site_record<RawThread>(client, ticket_path(kept))));
}

std::expected<CreatedTicket, SiteError> create_ticket_job(SiteClient& client,
                                                          const NewTicket& ticket) {
    CheckedTicket checked = ZUV_TRY(check_new_ticket(ticket));
    ZUV_TRY(require_signed_in(client));
    const nlohmann::json body = {
        {"kind", checked.kind},
        {"subject", std::move(checked.subject)},
        {"body", std::move(checked.body)},
        {"islem", checked.transaction ? nlohmann::json(*checked.transaction) : nlohmann::json()},
        {"public", checked.shareable},
    };
    CreatedTicket created =
        ZUV_TRY(post_site_record<RawCreated>(client, desk_path, body, create_fields));
    if (created.id.empty()) {
        return std::unexpected(make_bad_response_error(created_status));
    }
    return created;
}

std::expected<void, SiteError> reply_ticket_job(SiteClient& client, const std::string& id,
                                                const std::string& body) {
    const std::string kept = ZUV_TRY(check_ticket_id(id));
    std::string text = ZUV_TRY(check_reply_body(body));
    ZUV_TRY(require_signed_in(client));
    return post_ticket_action(client, kept, {{"action", "yanit"}, {"body", std::move(text)}},
                              reply_fields);
}

std::expected<void, SiteError> close_ticket_job(SiteClient& client, const std::string& id) {
    return act_on_ticket(client, id, "kapat");
}

std::expected<void, SiteError> allow_public_job(SiteClient& client, const std::string& id) {
    return act_on_ticket(client, id, "acik-yap");
}

} // namespace zuv::site::support
