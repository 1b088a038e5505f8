#pragma once
// The profile edit as the interface's profile editor sends it: the new motto, companion, about
// text, links and agents, exactly as typed. Read strictly: an object by key (unknown keys
// skipped, a missing one empty) or an array by position (at most five); a value of another JSON
// type, null included except for `mate`, is an argument error. Nothing is trimmed or checked
// here; the edit command does that before it sends anything.

#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::people {

struct ProfileEdit {
    std::string motto;
    std::optional<std::string> mate; // none: the site picks the companion itself
    std::string bio;
    std::vector<std::string> links;
    std::vector<std::string> agents;
};

constexpr auto json_schema(json::tag<ProfileEdit>) {
    using namespace zuv::json;
    using E = ProfileEdit;
    return record<E>("ProfileEdit", defaulted("motto", &E::motto), defaulted("mate", &E::mate),
                     defaulted("bio", &E::bio), defaulted("links", &E::links),
                     defaulted("agents", &E::agents))
        .allow_array();
}

} // namespace zuv::site::people
