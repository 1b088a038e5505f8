/*
 * Carries out the connection, block and report requests on three site paths. Each job checks its
 * arguments locally, in a fixed order, and sends one request only when all of them pass, so the
 * first failed check decides the error. The jobs that read lists or states look at the session
 * before their arguments, while the steps that change something leave that to the site. Apart from
 * the report, the jobs answer with the site's reply read as a record.
 */
#include "site/people/commands/tie_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/people/checks.hpp"

namespace zuv::site::people {
namespace {

constexpr std::string_view connections_path = "api/connections";
constexpr std::string_view blocks_path = "api/blocks";
constexpr std::string_view reports_path = "api/reports";
constexpr std::string_view person_report_kind = "kisi";
constexpr std::size_t states_maximum = 50;
constexpr std::array<std::string_view, 5> connect_actions = {"request", "cancel", "accept",
                                                             "decline", "remove"};
constexpr std::array<std::string_view, 3> connection_lists = {"in", "out", "on"};
constexpr std::array<std::string_view, 2> block_kinds = {"engel", "sessiz"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::ranges::find(words, text) != words.end();
}

// Joins the ids with commas and no spaces: "a", "b" gives "a,b". The comma goes in only once there
// is text before it, so none stands at the start.
std::string joined_ids(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += id;
    }
    return joined;
}

} // namespace

std::expected<ConnectionResult, SiteError> connect_job(SiteClient& client, const std::string& user,
                                                       const std::string& action) {
    // The user is checked before the action, so a call with both wrong reports the user.
    const std::string id = ZUV_TRY(check_user_id(user));
    if (!is_one_of(connect_actions, action)) {
        return std::unexpected(make_validation_error("gecersiz", "action"));
    }
    return post_site_record<ConnectionResult>(client, connections_path,
                                              nlohmann::json{{"action", action}, {"user", id}}, {});
}

std::expected<ConnectionPage, SiteError> connections_job(SiteClient& client,
                                                         const std::string& list,
                                                         const std::optional<std::string>& before) {
    // The session comes first: a call without one gets that error even when the list name is wrong
    // too.
    ZUV_TRY(require_signed_in(client));
    if (!is_one_of(connection_lists, list)) {
        return std::unexpected(make_validation_error("gecersiz", "list"));
    }
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    const std::string path =
        std::string(connections_path) + build_list_query({{"list", list}, {"before", cursor}});
    return get_site_record<ConnectionPage>(client, path);
}

std::expected<ConnectionStates, SiteError>
connection_states_job(SiteClient& client, const std::vector<std::string>& users) {
    ZUV_TRY(require_signed_in(client));
    std::vector<std::string> ids = collect_valid_user_ids(users);
    // unique compares neighbours only and returns the leftover tail, which erase must cut off: a,
    // a, b becomes a, b, while a, b, a would stay as it is.
    const auto repeats = std::ranges::unique(ids);
    ids.erase(repeats.begin(), repeats.end());
    // The cut comes after the repeats are gone, so they use up no places: 60 ids with 15
    // neighbouring repeats leave 45, and all of those are sent.
    if (ids.size() > states_maximum) {
        ids.resize(states_maximum);
    }
    // This stands after the session check, so without a session even an empty list of users gives
    // an error and not an empty answer.
    if (ids.empty()) {
        return ConnectionStates{};
    }
    const std::string path =
        std::string(connections_path) + build_list_query({{"users", joined_ids(ids)}});
    return get_site_record<ConnectionStates>(client, path);
}

std::expected<BlockResult, SiteError> block_job(SiteClient& client, const std::string& user,
                                                const std::optional<std::string>& kind) {
    const std::string id = ZUV_TRY(check_user_id(user));
    // A missing kind is a request of its own (the lift), so only a given one is compared with the
    // known words.
    if (kind && !is_one_of(block_kinds, *kind)) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    // A lift is told by a null kind, never by leaving the key out.
    const nlohmann::json body = {{"kind", kind ? nlohmann::json(*kind) : nlohmann::json()},
                                 {"user", id}};
    return post_site_record<BlockResult>(client, blocks_path, body, {});
}

std::expected<BlockPage, SiteError> blocks_job(SiteClient& client,
                                               const std::optional<std::string>& before) {
    ZUV_TRY(require_signed_in(client));
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    return get_site_record<BlockPage>(client, std::string(blocks_path) +
                                                  build_list_query({{"before", cursor}}));
}

std::expected<void, SiteError> report_job(SiteClient& client, const std::string& user,
                                          const std::string& reason,
                                          const std::optional<std::string>& note) {
    const std::string id = ZUV_TRY(check_user_id(user));
    // Reason and note are judged together. The note is sent as the check returns it, the reason as
    // the caller gave it.
    const std::string kept_note = ZUV_TRY(check_report_reason(reason, note));
    ZUV_TRY(post_site_json(
        client, reports_path,
        nlohmann::json{
            {"id", id}, {"kind", person_report_kind}, {"note", kept_note}, {"reason", reason}},
        {}));
    return {};
}

} // namespace zuv::site::people
