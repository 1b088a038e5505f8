#pragma once
// The records of a community's moderation log: one person named in an entry, one entry and one
// page of entries with the cursor of the next older page. Read by the rules of the other
// management records (by key or as an array of the fields in order, a key given twice or a
// value of another type unreadable; ids, times, flags and the cursor lenient); one entry that
// does not read fails the page. The answer is written from the same records, where the site's
// "target_user" becomes "targetUser".

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::manage {

// A person in the log; none where the account is gone.
struct AuditPerson {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    bool staff = false;
};

constexpr auto json_schema(json::tag<AuditPerson>) {
    using namespace zuv::json;
    return record<AuditPerson>("AuditPerson", defaulted("id", &AuditPerson::id),
                               defaulted("name", &AuditPerson::name),
                               defaulted("handle", &AuditPerson::handle),
                               with_reader("staff", &AuditPerson::staff, read_lenient_flag))
        .allow_array();
}

// One act in the log. `action` is the site's word ("rol", "konu-sabit", "mesaj-sil", ...),
// `detail` refines it; `at` is in milliseconds since 1970.
struct RawAudit {
    std::int64_t id = 0;
    std::optional<AuditPerson> actor;
    std::string action;
    std::optional<std::string> target;
    std::optional<AuditPerson> target_user;
    std::optional<std::string> detail;
    std::int64_t at = 0;
};

constexpr auto json_schema(json::tag<RawAudit>) {
    using namespace zuv::json;
    using A = RawAudit;
    return record<A>("RawAudit", with_reader("id", &A::id, lenient_count),
                     defaulted("actor", &A::actor), defaulted("action", &A::action),
                     defaulted("target", &A::target), defaulted("target_user", &A::target_user),
                     defaulted("detail", &A::detail), with_reader("at", &A::at, lenient_count))
        .allow_array();
}

// One page of the log, newest first, and the cursor of the next older page (none at the end).
struct RawAuditPage {
    std::vector<RawAudit> items;
    std::optional<std::string> next;
};

// About the least text one entry of the site takes (its seven keys with an actor and short
// values), from which a page's list is reserved for in place of counting its entries ahead.
inline constexpr std::size_t audit_text_bytes = 140;

constexpr auto json_schema(json::tag<RawAuditPage>) {
    using namespace zuv::json;
    using P = RawAuditPage;
    return record<P>("RawAuditPage",
                     defaulted("items", &P::items).reserve_from_text(audit_text_bytes),
                     with_reader("next", &P::next, read_lenient_text))
        .allow_array();
}

// One reply body, 127 arrays and objects deep at most, and nothing but white space after it.
[[nodiscard]] std::expected<RawAuditPage, json::Error>
deserialize_raw_audit_page(std::string_view body);

// The answer as the interface receives it, written straight from the site's page: compact,
// every key written in the order of the record, an absent value null, "target_user" written
// "targetUser"; nothing is tested, changed, reordered or dropped on the way.
[[nodiscard]] std::string serialize_audit_page(const RawAuditPage& page);

} // namespace zuv::site::manage
