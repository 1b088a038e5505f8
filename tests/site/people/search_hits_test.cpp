// The people search's hits as person cards: which key a hit gets, which hits are dropped, and
// the values the card limits.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/people/directory/search_hits.hpp"

namespace zuv::site::people {
namespace {

constexpr char search_base[] = "https://zuvskills.example";

// The cards of the hits of a reply body, as written to the page.
std::string cards_of(const std::string& body) {
    auto raw = json::read<RawSearch>(body, json::strict());
    EXPECT_TRUE(raw.has_value()) << body;
    return raw ? json::dump(collect_people_search_hits(std::move(raw->people), search_base)) : "";
}

TEST(PeopleSearchHits, KeysLimitsAndDroppedHits) {
    const struct {
        std::string hits;
        std::string cards;
    } cases[] = {
        {R"([{"id": 123456, "name": "Num"}])",
         R"([{"id":"123456","key":"123456","name":"Num","mate":null,"motto":null,"tier":0,)"
         R"("followers":0,"staff":false,"common":null,"skill":null}])"},
        {R"([{"id": "abc", "url": "/u/some_one", "name": "Link"}])",
         R"([{"id":null,"key":"some_one","name":"Link","mate":null,"motto":null,"tier":0,)"
         R"("followers":0,"staff":false,"common":null,"skill":null}])"},
        {R"([{"id": "abc", "url": "https://zuvskills.example/dev/Ab_c"}])",
         R"([{"id":null,"key":"Ab_c","name":"","mate":null,"motto":null,"tier":0,)"
         R"("followers":0,"staff":false,"common":null,"skill":null}])"},
        {R"([{"id": " abcdef1", "url": "/profile/x"}, {"id": "abc"},
             {"id": "ok_user1", "name": "Kept"}])",
         R"([{"id":"ok_user1","key":"ok_user1","name":"Kept","mate":null,"motto":null,)"
         R"("tier":0,"followers":0,"staff":false,"common":null,"skill":null}])"},
        {R"([{"id": "abcdef1", "name": "Ann", "mate": "Fox!", "motto": "   ", "tier": 7,
              "followers": -2, "staff": 1}])",
         R"([{"id":"abcdef1","key":"abcdef1","name":"Ann","mate":"Fox!","motto":null,)"
         R"("tier":3,"followers":0,"staff":true,"common":null,"skill":null}])"},
        {R"([{"id": "abcdef1", "motto": " hi ", "tier": -2, "followers": 3.9}])",
         R"([{"id":"abcdef1","key":"abcdef1","name":"","mate":null,"motto":" hi ",)"
         R"("tier":0,"followers":3,"staff":false,"common":null,"skill":null}])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cards_of(R"({"people": )" + c.hits + "}"), c.cards) << c.hits;
    }
    EXPECT_EQ(cards_of("{}"), "[]");
}

} // namespace
} // namespace zuv::site::people
