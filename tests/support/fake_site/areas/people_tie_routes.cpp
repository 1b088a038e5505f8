// The ties between people: "api/connections" (a step with {"action","user"}; the list "in",
// "out" or "on" with a numeric `before`; the states of `users`, ids joined with ","),
// "api/blocks" (set or lift with {"kind","user"}, the list with `before`) and "api/reports"
// ({"id","kind","note","reason"}, any kind). A step towards an unknown account, oneself or
// someone blocked either way finds nobody ("yok").

#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/people_rows.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// Shared by the connection list and the block list.
constexpr std::size_t people_tie_list_page = 20;

// One page of rows with a sequence number each, newest first, older than `before`.
template <class Row, class SeqOf, class Write>
nlohmann::json people_tie_page_of(const std::vector<Row>& rows, std::optional<std::int64_t> before,
                                  SeqOf seq_of, Write write) {
    // The rows must arrive with falling sequence numbers; nothing is sorted here, and the loop
    // stops at the first row that does not fit.
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json next = nullptr;
    for (const Row& row : rows) {
        if (before && seq_of(row) >= *before) {
            continue;
        }
        // Tested before the row is added, so `next` is set only when a further row exists; exactly
        // 20 rows leave it null. It is one above that row's number because `before` is exclusive:
        // if the 21st row has 8, `next` is 9, and the following page skips 9 and up and starts at
        // 8.
        if (items.size() == people_tie_list_page) {
            next = seq_of(row) + 1;
            break;
        }
        items.push_back(write(row));
    }
    return {{"items", items}, {"next", next}};
}

// The other person of a step: the `user` member of the body, one of the accounts the signed-in
// one may see.
const PersonRow* people_step_target(SiteStore& site, const PeopleView& view,
                                    const nlohmann::json& body) {
    const auto user = text_member(body, "user");
    const PersonRow* person = user ? find_person(view, *user) : nullptr;
    // find_person already rules out unknown ids and the signed-in account itself. A block in
    // either direction gives the same null, so the caller's 404 does not tell these cases apart.
    if (person == nullptr || site.ties.blocked_either_way(view.me.id, person->id)) {
        return nullptr;
    }
    return person;
}

SiteReply people_connection_step(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto action = body ? text_member(*body, "action") : std::nullopt;
    if (!action) {
        return error_reply(400, "gecersiz");
    }
    const PersonRow* person = people_step_target(site, *view, *body);
    if (person == nullptr) {
        return error_reply(404, "yok");
    }
    const ConnectOutcome outcome =
        site.ties.connect(view->me.id, person->id, *action, site.clock.now_ms());
    // The state is read without a test below, which relies on connect setting it whenever it gives
    // no refusal.
    if (outcome.refusal) {
        return error_reply(429, *outcome.refusal);
    }
    return json_reply({{"state", *outcome.state}});
}

// Answers for each id in the list, whether or not it is known. An id given twice writes the same
// member twice, and an empty list still gives an empty object.
SiteReply people_connection_states(SiteStore& site, const PeopleView& view,
                                   const std::string& users) {
    nlohmann::json states = nlohmann::json::object();
    std::size_t from = 0;
    while (from <= users.size()) {
        // Without a further comma the end of the text closes the last id. For "a,,b" the pieces
        // are "a", an empty one that is skipped, and "b"; `from` then becomes 5, past the size of
        // 4, and the loop ends.
        const std::size_t comma = std::min(users.find(',', from), users.size());
        const std::string id = users.substr(from, comma - from);
        if (!id.empty()) {
            // The signed-in account's own id is not among the others, so it reads "none" just like
            // an unknown one.
            states[id] = find_person(view, id) != nullptr ? site.ties.state_between(view.me.id, id)
                                                          : std::string("none");
        }
        from = comma + 1;
    }
    return json_reply({{"states", states}, {"me", view.me.id}});
}

SiteReply people_connections(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    // The presence of `users` decides, even when it is empty; `list` and `before` are then not
    // looked at.
    if (request.query.contains("users")) {
        return people_connection_states(site, *view, request.query_value("users"));
    }
    const std::string list = request.query_value("list");
    const auto before = numeric_cursor(request, "before");
    // `!before` is the outer none, a malformed cursor. An absent one passes as an inner none and
    // gives the first page.
    if ((list != "in" && list != "out" && list != "on") || !before) {
        return error_reply(400, "gecersiz");
    }
    const auto ties = site.ties.list(view->me.id, list);
    return json_reply(people_tie_page_of(
        ties, *before, [](const auto& row) { return row.second.seq; },
        [&](const auto& row) {
            // Each row pairs the other person's id with the tie. Someone who is not in the view
            // stays in the list, with the id and an empty name, so the page's count and cursor
            // still follow the ties.
            const PersonRow* person = find_person(*view, row.first);
            nlohmann::json item = person_json(person ? *person : PersonRow{row.first, "", 0});
            item["mate"] = nullptr;
            item["staff"] = false;
            item["at"] = row.second.at;
            return item;
        }));
}

SiteReply people_block_step(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    // The member must be there even to lift a block: null is the request to lift, and leaving it
    // out is an error.
    if (!body || !body->contains("kind")) {
        return error_reply(400, "gecersiz");
    }
    const nlohmann::json& kind = body->at("kind");
    // A number or another text compares unequal to both words and is refused, so past this point a
    // kind that is not null is a string.
    if (!kind.is_null() && kind != "engel" && kind != "sessiz") {
        return error_reply(400, "gecersiz");
    }
    const auto user = text_member(*body, "user");
    // Uses find_person rather than people_step_target, which hides anyone blocked. With that one,
    // a person already blocked could not be found again to lift the block or change its kind.
    const PersonRow* person = user ? find_person(*view, *user) : nullptr;
    if (person == nullptr) {
        return error_reply(404, "yok");
    }
    // The null test comes before get, which would throw on null. An empty optional is what asks
    // set_block to lift.
    const auto now_in_force = site.ties.set_block(
        view->me.id, person->id,
        kind.is_null() ? std::nullopt : std::optional<std::string>(kind.get<std::string>()),
        site.clock.now_ms());
    // Answers with what set_block returned rather than with the kind asked for; null when it
    // returned none.
    return json_reply({{"kind", now_in_force ? nlohmann::json(*now_in_force) : nlohmann::json()}});
}

SiteReply people_blocks(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto before = numeric_cursor(request, "before");
    if (!before) {
        return error_reply(400, "gecersiz");
    }
    return json_reply(people_tie_page_of(
        site.ties.blocks_of(view->me.id), *before, [](const Block& block) { return block.seq; },
        [&](const Block& block) {
            // As in the connection list, a target missing from the view is still shown, under its
            // id and an empty name, so that the block can be seen.
            const PersonRow* person = find_person(*view, block.target);
            nlohmann::json item = person_json(person ? *person : PersonRow{block.target, "", 0});
            item["kind"] = block.kind;
            item["at"] = block.at;
            return item;
        }));
}

SiteReply report_person(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto id = body ? text_member(*body, "id") : std::nullopt;
    const auto kind = body ? text_member(*body, "kind") : std::nullopt;
    const auto reason = body ? text_member(*body, "reason") : std::nullopt;
    const auto note = body ? text_member(*body, "note") : std::nullopt;
    // The note must be present as a text but may be empty, while id and kind may not. The id is
    // not looked up among the people, since a report may be about something other than a person.
    if (!id || id->empty() || !kind || kind->empty() || !reason || !note ||
        !is_report_reason(*reason)) {
        return error_reply(400, "gecersiz");
    }
    // The id of 0 only fills the field; the reply carries the number that add_report returns.
    const std::int64_t report_id = site.ties.add_report({.id = 0,
                                                         .reporter = view->me.id,
                                                         .subject = *id,
                                                         .kind = *kind,
                                                         .reason = *reason,
                                                         .note = *note});
    return json_reply({{"id", report_id}}, 201);
}

constexpr Route people_tie_routes_table[] = {
    {"POST", "/api/connections", &people_connection_step},
    {"GET", "/api/connections", &people_connections},
    {"POST", "/api/blocks", &people_block_step},
    {"GET", "/api/blocks", &people_blocks},
    {"POST", "/api/reports", &report_person},
};

} // namespace

// The table has static storage, so it outlives this call and whatever the returned value refers
// to.
RouteTable people_tie_routes() {
    return people_tie_routes_table;
}

} // namespace zuv::testing::fake_site
