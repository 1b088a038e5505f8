#pragma once
// The site's answer to a new topic or comment: the new id, the empty text when the reply names
// none. Unknown keys are skipped; the array form [id] is read too.

#include <string>

#include "json/schema.hpp"

namespace zuv::site {

struct Created {
    std::string id;
};

constexpr auto json_schema(json::tag<Created>) {
    using namespace zuv::json;
    return record<Created>("Created", defaulted("id", &Created::id)).allow_array();
}

} // namespace zuv::site
