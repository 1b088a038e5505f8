/*
 * Carries out the marketplace requests: arguments are checked, a path or body is built, the site
 * is asked, and the reply is passed on as JSON or read into a record. ZUV_TRY returns at the first
 * failure, so a refused argument sends no request. Adding to and removing from the shelf share
 * change_shelf, which differs between them by a flag and by the table that ties the site's error
 * codes to a field.
 */
#include "site/commands/market_jobs.hpp"

#include <array>
#include <utility>

#include "base/try.hpp"
#include "site/client/fetch_me.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::string_view bundles_path = "api/bundles";
constexpr std::string_view shelf_path = "api/shelf";
constexpr std::size_t unlock_id_limit = 64;

// "gecersiz" is a skill the site does not take, "raf-dolu" a full shelf.
constexpr std::array<CodeField, 2> shelf_add_fields = {
    {{"gecersiz", "skill"}, {"raf-dolu", "skill"}}};
// Has no entry for a full shelf, since taking a skill off cannot overfill it.
constexpr std::array<CodeField, 1> shelf_remove_fields = {{{"gecersiz", "skill"}}};

// Written as plain ranges so that the answer does not depend on the locale and bytes outside ASCII
// are refused.
bool is_ascii_alphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

SiteError invalid_id() {
    return make_validation_error("gecersiz", "id");
}

// Both changes post to the same path and only the body tells them apart. The schema leaves
// `remove` out when false: adding "x" sends {"skill":"x"}, removing it sends
// {"skill":"x","remove":true}. The reply's content is dropped, as only success or failure matters.
std::expected<void, SiteError> change_shelf(SiteClient& client, const std::string& skill,
                                            bool remove, CodeFieldTable table) {
    std::string checked = ZUV_TRY(check_skill_id(skill));
    ZUV_TRY(post_site_json(client, shelf_path, ShelfChange{std::move(checked), remove}, table));
    return {};
}

} // namespace

std::expected<std::string, SiteError> check_unlock_id(std::string_view id) {
    // The empty test has to come first, because front() on an empty view is undefined. An id of 64
    // bytes passes, one of 65 does not.
    if (id.empty() || id.size() > unlock_id_limit || !is_ascii_alphanumeric(id.front())) {
        return std::unexpected(invalid_id());
    }
    for (const char c : id) {
        if (!is_ascii_alphanumeric(c) && c != '-' && c != '_') {
            return std::unexpected(invalid_id());
        }
    }
    return std::string(id);
}

std::expected<nlohmann::json, SiteError> bundles_job(SiteClient& client,
                                                     const std::optional<std::string>& q,
                                                     const std::optional<std::string>& agent) {
    // An absent filter is handed over as empty text, the same as one given empty.
    const std::string query =
        build_list_query({{"q", q.value_or("")}, {"ajan", agent.value_or("")}});
    nlohmann::json reply = ZUV_TRY(get_site_json(client, std::string(bundles_path) + query));
    if (reply.is_object()) {
        if (auto items = reply.find("items"); items != reply.end()) {
            return std::move(*items);
        }
    }
    // A reply that is no object also ends here, as an empty list and not as an error.
    return nlohmann::json::array();
}

std::expected<nlohmann::json, SiteError> bundle_job(SiteClient& client, const std::string& id,
                                                    PageArgument page) {
    const std::string checked = ZUV_TRY(check_identifier(id, "id"));
    // None and 0 both fall to 1, so `*page` is read only when a value is there: none gives "1", 0
    // gives "1", 3 gives "3".
    const std::string digits = std::to_string(page.value_or(0) == 0 ? 1 : *page);
    return get_site_json(client, std::string(bundles_path) + "/" + checked +
                                     build_list_query({{"sayfa", digits}}));
}

std::expected<Unlock, SiteError> unlock_job(SiteClient& client, UnlockTarget target,
                                            const std::string& id) {
    const std::string checked = ZUV_TRY(check_identifier(id, "id"));
    // For the id "ab1" a bundle gives "api/bundles/ab1/buy". Everything but `bundle` takes the
    // products path, so a new UnlockTarget needs its own case here.
    const std::string_view base = target == UnlockTarget::bundle ? "api/bundles/" : "api/products/";
    const std::string path = std::string(base) + checked + "/buy";
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Post, path, JsonBody(), 0, {}));
    return read_site_reply<Unlock>(reply);
}

std::expected<Credits, SiteError> credits_job(SiteClient& client) {
    // The credits are a part of the user's own record, so the whole record is fetched and the one
    // member moved out.
    Me me = ZUV_TRY(fetch_signed_in_me(client));
    return std::move(me.credits);
}

std::expected<std::vector<ShelfEntry>, SiteError> shelf_job(SiteClient& client) {
    // Comes before the request, so that without a session the shelf is not asked for.
    ZUV_TRY(require_signed_in(client));
    RawShelf shelf = ZUV_TRY(get_site_record<RawShelf>(client, shelf_path));
    std::vector<ShelfEntry> entries;
    entries.reserve(shelf.items.size());
    // The reference is not const because each row is moved into its entry; `shelf` is not read
    // again afterwards.
    for (RawShelfItem& item : shelf.items) {
        entries.push_back(shelf_entry_from_row(std::move(item)));
    }
    return entries;
}

std::expected<void, SiteError> shelf_add_job(SiteClient& client, const std::string& skill) {
    return change_shelf(client, skill, false, shelf_add_fields);
}

std::expected<void, SiteError> shelf_remove_job(SiteClient& client, const std::string& skill) {
    return change_shelf(client, skill, true, shelf_remove_fields);
}

std::expected<void, SiteError> whop_disconnect_job(SiteClient& client) {
    const SiteResponse reply = ZUV_TRY(
        send_site_request(client, RequestMethod::Delete, "api/whop/account", JsonBody(), 0, {}));
    // The value is not needed; the reply is read so that one read_json_reply rejects fails the
    // command.
    ZUV_TRY(read_json_reply(reply));
    return {};
}

} // namespace zuv::site::commands
