#pragma once
// The site's people search reply and the page of cards answered for it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"
#include "site/people/records/person_card.hpp"

namespace zuv::site::people {

// One hit of the search, as the site sends it.
struct RawCard {
    std::string id;
    std::string name;
    std::optional<std::string> mate;
    std::optional<std::string> motto;
    std::int64_t tier = 0;
    std::int64_t followers = 0;
    std::string url; // the person's profile page
    bool staff = false;
};

constexpr auto json_schema(json::tag<RawCard>) {
    using namespace zuv::json;
    return record<RawCard>("RawCard", with_reader("id", &RawCard::id, lenient_text),
                           with_reader("name", &RawCard::name, lenient_text),
                           with_reader("mate", &RawCard::mate, lenient_optional_text),
                           with_reader("motto", &RawCard::motto, lenient_optional_text),
                           with_reader("tier", &RawCard::tier, lenient_integer),
                           with_reader("followers", &RawCard::followers, lenient_integer),
                           with_reader("url", &RawCard::url, lenient_text),
                           with_reader("staff", &RawCard::staff, lenient_flag))
        .allow_array();
}

struct RawSearch {
    std::vector<RawCard> people;
    bool suggest = false;
};

constexpr auto json_schema(json::tag<RawSearch>) {
    using namespace zuv::json;
    return record<RawSearch>("RawSearch", defaulted("people", &RawSearch::people),
                             with_reader("suggest", &RawSearch::suggest, lenient_flag))
        .allow_array();
}

// The search's answer: the hits that name a person, in the site's order.
struct PeopleSearchPage {
    std::vector<PersonCard> items;
    bool suggest = false;
};

constexpr auto json_schema(json::tag<PeopleSearchPage>) {
    using namespace zuv::json;
    return record<PeopleSearchPage>("PeopleSearchPage",
                                    defaulted("items", &PeopleSearchPage::items),
                                    defaulted("suggest", &PeopleSearchPage::suggest))
        .allow_array();
}

} // namespace zuv::site::people
