#pragma once
// A person's badge rows and the reply to a picture upload. Their fields are read strictly: a
// value of another JSON type fails the reply.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::people {

struct BadgeCommunity {
    std::string slug;
    std::string name;
};

constexpr auto json_schema(json::tag<BadgeCommunity>) {
    using namespace zuv::json;
    return record<BadgeCommunity>("BadgeCommunity", defaulted("slug", &BadgeCommunity::slug),
                                  defaulted("name", &BadgeCommunity::name))
        .allow_array();
}

// One badge of a person. `at` is the site's time stamp, passed through unconverted.
struct RawBadge {
    std::string key;
    std::optional<std::int64_t> at;
    BadgeCommunity community;
};

constexpr auto json_schema(json::tag<RawBadge>) {
    using namespace zuv::json;
    return record<RawBadge>("RawBadge", defaulted("key", &RawBadge::key),
                            defaulted("at", &RawBadge::at),
                            defaulted("community", &RawBadge::community))
        .allow_array();
}

struct RawBadges {
    std::vector<RawBadge> items;
};

constexpr auto json_schema(json::tag<RawBadges>) {
    using namespace zuv::json;
    return record<RawBadges>("RawBadges", defaulted("items", &RawBadges::items)).allow_array();
}

// The site path under which an uploaded picture was stored.
struct Uploaded {
    std::optional<std::string> url;
};

constexpr auto json_schema(json::tag<Uploaded>) {
    using namespace zuv::json;
    return record<Uploaded>("Uploaded", defaulted("url", &Uploaded::url)).allow_array();
}

} // namespace zuv::site::people
