/*
 * Turns an install record into JSON text by its json_schema's rules.
 */
#include "storage/install_records.hpp"

#include "json/record.hpp"

namespace zuv::storage {

std::string installed_json(const Installed& record, json::Style style) {
    return json::dump(record, style);
}

} // namespace zuv::storage
