#include "site/manage/records/audit_records.hpp"

#include <utility>

#include "json/record.hpp"
#include "site/manage/records/manage_records.hpp"

namespace zuv::site::manage {

std::expected<RawAuditPage, json::Error> deserialize_raw_audit_page(std::string_view body) {
    return json::read<RawAuditPage>(body, json::strict(management_reply_depth));
}

AuditPage answered_audit_page(RawAuditPage raw) {
    AuditPage page{.items = {}, .next = std::move(raw.next)};
    page.items.reserve(raw.items.size());
    for (RawAudit& entry : raw.items) {
        page.items.push_back(AuditEntry{.id = entry.id,
                                        .actor = std::move(entry.actor),
                                        .action = std::move(entry.action),
                                        .target = std::move(entry.target),
                                        .target_user = std::move(entry.target_user),
                                        .detail = std::move(entry.detail),
                                        .at = entry.at});
    }
    return page;
}

std::string serialize_audit_page(const AuditPage& page) {
    return json::dump(page);
}

} // namespace zuv::site::manage
