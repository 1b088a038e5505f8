#pragma once
// The site's official community, as the signed-in user's record carries it: read from an
// object or from an array of its fields in order (a key that names no field is skipped, a
// repeated one or a text of the wrong type fails; `members` reads leniently and never fails)
// and written with all seven keys.

#include <cstdint>
#include <optional>
#include <string>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site {

struct OfficialCommunity {
    std::string id;
    std::string slug;
    std::string name;
    std::optional<std::string> about;
    std::optional<std::string> avatar;
    std::optional<std::string> cover;
    std::int64_t members = 0;

    bool operator==(const OfficialCommunity&) const = default;
};

constexpr auto json_schema(json::tag<OfficialCommunity>) {
    using namespace json;
    using O = OfficialCommunity;
    return record<O>("OfficialCommunity", defaulted("id", &O::id), defaulted("slug", &O::slug),
                     defaulted("name", &O::name), optional("about", &O::about),
                     optional("avatar", &O::avatar), optional("cover", &O::cover),
                     with_reader("members", &O::members, read_lenient_count))
        .allow_array();
}

} // namespace zuv::site
