#pragma once
// The site's answer to a new ticket (RawCreated) and the command's answer (CreatedTicket): the
// ticket's id, a UUID that names it in "api/destek/{id}", and its number as people see it. The
// two have one form; unknown keys are skipped, a key given twice or another type fails.

#include <string>

#include "json/schema.hpp"

namespace zuv::site::support {

struct CreatedTicket {
    std::string id;
    std::string no;
};

constexpr auto json_schema(json::tag<CreatedTicket>) {
    using namespace zuv::json;
    return record<CreatedTicket>("CreatedTicket", defaulted("id", &CreatedTicket::id),
                                 defaulted("no", &CreatedTicket::no));
}

using RawCreated = CreatedTicket;

} // namespace zuv::site::support
