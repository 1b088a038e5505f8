/*
 * Reads a page of the moderation log and writes it out again for the interface. Reading follows
 * the schemas in the header, while writing is done by hand, key by key. A field added to a record
 * therefore has to be added to the writing code here as well.
 */
#include "site/manage/records/audit_records.hpp"

#include "json/record.hpp"
#include "json/writer.hpp"
#include "site/manage/records/manage_records.hpp"

namespace zuv::site::manage {
namespace {

// Writes exactly one value, null or an object, because the caller has already written the key it
// belongs to.
void serialize_audit_person(json::Writer& writer, const std::optional<AuditPerson>& person) {
    if (!person) {
        writer.null();
        return;
    }
    writer.begin_object();
    writer.key("id");
    writer.string(person->id);
    writer.key("name");
    writer.string(person->name);
    writer.key("handle");
    writer.optional_string(person->handle);
    writer.key("staff");
    writer.boolean(person->staff);
    writer.end_object();
}

void serialize_raw_audit(json::Writer& writer, const RawAudit& entry) {
    writer.begin_object();
    writer.key("id");
    writer.number(entry.id);
    writer.key("actor");
    serialize_audit_person(writer, entry.actor);
    writer.key("action");
    writer.string(entry.action);
    writer.key("target");
    writer.optional_string(entry.target);
    // The one key that differs from the schema, which reads it as "target_user".
    writer.key("targetUser");
    serialize_audit_person(writer, entry.target_user);
    writer.key("detail");
    writer.optional_string(entry.detail);
    writer.key("at");
    writer.number(entry.at);
    writer.end_object();
}

} // namespace

std::expected<RawAuditPage, json::Error> deserialize_raw_audit_page(std::string_view body) {
    return json::read<RawAuditPage>(body, json::strict(management_reply_depth));
}

std::string serialize_audit_page(const RawAuditPage& page) {
    std::string out;
    // The writer fills `out`, which is returned once the object is closed. An empty page gives
    // {"items":[],"next":null}.
    json::Writer writer(out);
    writer.begin_object();
    writer.key("items");
    writer.begin_array();
    for (const RawAudit& entry : page.items) {
        serialize_raw_audit(writer, entry);
    }
    writer.end_array();
    writer.key("next");
    writer.optional_string(page.next);
    writer.end_object();
    return out;
}

} // namespace zuv::site::manage
