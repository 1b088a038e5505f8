#include "storage/install_records.hpp"

namespace zuv::storage {

void write_installed(json::Writer& writer, const Installed& record) {
    writer.begin_object();
    writer.key("id");
    writer.string(record.id);
    writer.key("itemId");
    writer.string(record.itemId);
    writer.key("agentId");
    writer.string(record.agentId);
    writer.key("name");
    writer.string(record.name);
    writer.key("type");
    writer.string(record.type);
    writer.key("at");
    writer.string(record.at);
    writer.key("path");
    writer.string(record.path);
    writer.key("hash");
    writer.optional_string(record.hash);
    writer.key("revision");
    writer.optional_string(record.revision);
    writer.key("key");
    writer.optional_string(record.key);
    writer.key("config");
    if (record.config) {
        writer.value(*record.config);
    } else {
        writer.null();
    }
    if (record.createdMap) {
        writer.key("createdMap");
        writer.boolean(true);
    }
    if (record.archiveSha256) {
        writer.key("archiveSha256");
        writer.string(*record.archiveSha256);
    }
    if (record.verified) {
        writer.key("verified");
        writer.boolean(*record.verified);
    }
    if (record.disabled) {
        writer.key("disabled");
        writer.boolean(true);
    }
    writer.end_object();
}

std::string installed_json(const Installed& record, json::Style style) {
    std::string out;
    json::Writer writer(out, style);
    write_installed(writer, record);
    return out;
}

} // namespace zuv::storage
