#pragma once
// The help desk as the site sends it (RawDesk: the user's tickets and the reports the user
// filed) and as the program answers it (SupportDesk). Replies are read strictly: every key may
// be absent, a key given twice or a value of another type fails the whole reply.

#include <cstdint>
#include <string>
#include <vector>

#include "json/schema.hpp"
#include "site/support/records/ticket_heading.hpp"

namespace zuv::site::support {

struct RawTicketRow {
    TicketHeading heading;
    bool unread = false;
    std::int64_t at = 0; // the last change
};

constexpr auto json_schema(json::tag<RawTicketRow>) {
    using namespace zuv::json;
    using R = RawTicketRow;
    return record<R>("RawTicketRow", embed(&R::heading), defaulted("unread", &R::unread),
                     defaulted("at", &R::at));
}

struct RawReport {
    std::string kind; // what was reported
    std::string reason;
    std::string status;
    std::int64_t at = 0;
};

constexpr auto json_schema(json::tag<RawReport>) {
    using namespace zuv::json;
    return record<RawReport>(
        "RawReport", defaulted("kind", &RawReport::kind), defaulted("reason", &RawReport::reason),
        defaulted("status", &RawReport::status), defaulted("at", &RawReport::at));
}

struct RawDesk {
    std::vector<RawTicketRow> tickets;
    std::vector<RawReport> reports;
};

constexpr auto json_schema(json::tag<RawDesk>) {
    using namespace zuv::json;
    return record<RawDesk>("RawDesk", defaulted("tickets", &RawDesk::tickets),
                           defaulted("reports", &RawDesk::reports));
}

struct TicketRow {
    TicketHeading heading; // the status normalised: "acik", "inceleme" or "cozuldu"
    bool unread = false;
    std::int64_t updatedAt = 0;
};

constexpr auto json_schema(json::tag<TicketRow>) {
    using namespace zuv::json;
    using R = TicketRow;
    return record<R>("TicketRow", embed(&R::heading), defaulted("unread", &R::unread),
                     defaulted("updatedAt", &R::updatedAt));
}

struct FiledReport {
    std::string target; // the site's "kind" of the reported thing
    std::string reason;
    std::string status; // as the site sent it
    std::int64_t at = 0;
};

constexpr auto json_schema(json::tag<FiledReport>) {
    using namespace zuv::json;
    return record<FiledReport>("FiledReport", defaulted("target", &FiledReport::target),
                               defaulted("reason", &FiledReport::reason),
                               defaulted("status", &FiledReport::status),
                               defaulted("at", &FiledReport::at));
}

struct SupportDesk {
    std::vector<TicketRow> tickets;
    std::vector<FiledReport> reports;
};

constexpr auto json_schema(json::tag<SupportDesk>) {
    using namespace zuv::json;
    return record<SupportDesk>("SupportDesk", defaulted("tickets", &SupportDesk::tickets),
                               defaulted("reports", &SupportDesk::reports));
}

} // namespace zuv::site::support
