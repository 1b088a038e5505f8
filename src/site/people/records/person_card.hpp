#pragma once
// A person as the people lists show them (the directory's cards and the search's hits), and
// the directory's page of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::people {

struct PersonCard {
    std::optional<std::string> id; // a valid user id, when the card or hit carries one
    std::string key;               // the profile key: a user id or a handle; never empty
    std::string name;
    std::optional<std::string> mate;
    std::optional<std::string> motto;
    std::int64_t tier = 0; // 0 none, 1 publisher, 2 verified developer, 3 verified partner
    std::int64_t followers = 0;
    bool staff = false;
    std::optional<std::int64_t> common; // skills in common with the signed-in user
    std::optional<std::string> skill;   // one skill in common
};

constexpr auto json_schema(json::tag<PersonCard>) {
    using namespace zuv::json;
    return record<PersonCard>(
               "PersonCard", defaulted("id", &PersonCard::id), defaulted("key", &PersonCard::key),
               defaulted("name", &PersonCard::name), defaulted("mate", &PersonCard::mate),
               defaulted("motto", &PersonCard::motto), defaulted("tier", &PersonCard::tier),
               defaulted("followers", &PersonCard::followers),
               defaulted("staff", &PersonCard::staff), defaulted("common", &PersonCard::common),
               defaulted("skill", &PersonCard::skill))
        .allow_array();
}

// One page of the people directory: the cards in page order and the next page's cursor.
struct CursorPage {
    std::vector<PersonCard> items;
    std::optional<std::string> next;
};

constexpr auto json_schema(json::tag<CursorPage>) {
    using namespace zuv::json;
    return record<CursorPage>("CursorPage", defaulted("items", &CursorPage::items),
                              defaulted("next", &CursorPage::next))
        .allow_array();
}

} // namespace zuv::site::people
