#pragma once
// The people areas' view of the accounts: the signed-in account and the others as the people
// lists show them, and the markup of the people page's cards.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

struct PersonRow {
    std::string id;
    std::string name;
    std::int64_t joined = 0;
};

struct PeopleView {
    PersonRow me;
    std::vector<PersonRow> others; // every other account, by joining time then id
};

// The session's account and the others; none without a live session.
std::optional<PeopleView> people_view(SiteStore& site, const SiteRequest& request);

// The others that `view.me` may see: those without a block either way.
std::vector<PersonRow> visible_people(SiteStore& site, const PeopleView& view);

// The row of one of the others; none for an unknown id.
const PersonRow* find_person(const PeopleView& view, const std::string& id);

// The person in a connection or block list: {"id","name","handle"}.
nlohmann::json person_json(const PersonRow& person);

// The reasons the site takes in a report, of a person or of a message.
inline constexpr std::array<std::string_view, 5> report_reasons = {"spam", "taciz", "uygunsuz",
                                                                   "kimlik", "diger"};
bool is_report_reason(std::string_view reason);

// A list's numeric cursor in the query (`before`, `after`): none when absent or empty; a
// malformed one is an error (the outer none).
std::optional<std::optional<std::int64_t>> numeric_cursor(const SiteRequest& request,
                                                          const std::string& key);

// One card of the people page, in the markup the site's page uses.
std::string person_card_html(const PersonRow& person);

// The directory cursor that follows this person: "0.<joined>.<id>".
std::string directory_cursor(const PersonRow& person);

} // namespace zuv::testing::fake_site
