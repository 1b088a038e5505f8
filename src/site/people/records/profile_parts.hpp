#pragma once
// The small records of a profile reply: the viewer's relation and permissions, the person's
// milestones, products and showcase picks (as the site sends them and as they are answered).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::people {

// The viewer's standing with the person: a connection state ("none", "out", "in", "on") and
// the block the viewer put on them ("engel", "sessiz"), passed through as the site words them.
struct Relation {
    std::string state;
    std::optional<std::string> mine;
};

constexpr auto json_schema(json::tag<Relation>) {
    using namespace zuv::json;
    return record<Relation>("Relation", with_reader("state", &Relation::state, lenient_text),
                            with_reader("mine", &Relation::mine, lenient_optional_text))
        .allow_array();
}

struct ProfileCan {
    bool connect = false;
    bool message = false;
};

constexpr auto json_schema(json::tag<ProfileCan>) {
    using namespace zuv::json;
    return record<ProfileCan>("ProfileCan",
                              with_reader("connect", &ProfileCan::connect, lenient_flag),
                              with_reader("message", &ProfileCan::message, lenient_flag))
        .allow_array();
}

struct Feat {
    std::string key; // "ilk-yayin", "ilk-satis", ... or any other word
    std::optional<std::int64_t> at;
};

constexpr auto json_schema(json::tag<Feat>) {
    using namespace zuv::json;
    return record<Feat>("Feat", with_reader("key", &Feat::key, lenient_text),
                        with_reader("at", &Feat::at, lenient_time))
        .allow_array();
}

struct ProfileProduct {
    std::string id;
    std::string title;
    std::string summary;
    std::int64_t price = 0; // credits
    std::optional<std::string> category;
    std::vector<std::string> agents;
};

constexpr auto json_schema(json::tag<ProfileProduct>) {
    using namespace zuv::json;
    return record<ProfileProduct>(
               "ProfileProduct", with_reader("id", &ProfileProduct::id, lenient_text),
               with_reader("title", &ProfileProduct::title, lenient_text),
               with_reader("summary", &ProfileProduct::summary, lenient_text),
               with_reader("price", &ProfileProduct::price, lenient_integer),
               with_reader("category", &ProfileProduct::category, lenient_optional_text),
               with_reader("agents", &ProfileProduct::agents, lenient_text_list))
        .allow_array();
}

// A showcase item as the site sends it.
struct RawPick {
    std::optional<std::string> slug;
    std::optional<std::string> id;
    std::optional<std::string> type; // "skill" or "mcp"
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::int64_t> stars;
    std::optional<std::int64_t> price;
    std::vector<std::string> agents;
};

constexpr auto json_schema(json::tag<RawPick>) {
    using namespace zuv::json;
    return record<RawPick>("RawPick", with_reader("slug", &RawPick::slug, lenient_optional_text),
                           with_reader("id", &RawPick::id, lenient_optional_text),
                           with_reader("type", &RawPick::type, lenient_optional_text),
                           with_reader("title", &RawPick::title, lenient_optional_text),
                           with_reader("description", &RawPick::description, lenient_optional_text),
                           with_reader("stars", &RawPick::stars, lenient_optional_integer),
                           with_reader("price", &RawPick::price, lenient_optional_integer),
                           with_reader("agents", &RawPick::agents, lenient_text_list))
        .allow_array();
}

// A showcase item as the interface opens it: by its live catalogue id when it has a slug,
// else by its site key.
struct ProfilePick {
    std::string skill;
    std::optional<std::string> localId;
    std::optional<std::string> title;
    std::optional<std::string> kind;
    std::optional<std::string> description;
    std::optional<std::int64_t> stars;
    std::optional<std::int64_t> price;
    std::vector<std::string> agents;
};

constexpr auto json_schema(json::tag<ProfilePick>) {
    using namespace zuv::json;
    return record<ProfilePick>(
               "ProfilePick", defaulted("skill", &ProfilePick::skill),
               defaulted("localId", &ProfilePick::localId), defaulted("title", &ProfilePick::title),
               defaulted("kind", &ProfilePick::kind),
               defaulted("description", &ProfilePick::description),
               defaulted("stars", &ProfilePick::stars), defaulted("price", &ProfilePick::price),
               defaulted("agents", &ProfilePick::agents))
        .allow_array();
}

} // namespace zuv::site::people
