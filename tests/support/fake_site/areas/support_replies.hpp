#pragma once
// The help desk's reply pieces: a desk row, a filed report, a ticket's thread, and the staff's
// writing that the tests' control route asks for.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/people_ties.hpp"
#include "support/fake_site/store/support_site.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

// {"id","no","kind","subject","status","unread","at"}.
nlohmann::json ticket_row_json(const SupportTicket& ticket);

// {"kind","reason","status"}: a report the site has not decided yet.
nlohmann::json filed_report_json(const PersonReport& report);

// {"ticket","messages","topic"}.
nlohmann::json thread_json(const SupportTicket& ticket);

// POST "/__fake/support" {"ticket", "reply"?, "status"?, "topic"?}: the staff's reply, a
// change of the status (recorded in the thread), and for a suggestion the user allowed to be
// public the topic made of it in the community `topic`.
SiteReply support_staff_step(SiteStore& site, const SiteRequest& request);

} // namespace zuv::testing::fake_site
