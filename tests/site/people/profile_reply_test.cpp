// The profile reply: how its shape is judged, and the profile answered for it.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/people/records/profile.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::people {
namespace {

using zuv::testing::nested_reply;
using zuv::testing::reads_as;

std::expected<RawProfile, json::Error> read_profile(std::string_view body) {
    return json::read<RawProfile>(body, json::strict());
}

std::string answered(std::string_view body) {
    auto raw = read_profile(body);
    EXPECT_TRUE(raw.has_value()) << body;
    return raw ? json::dump(profile_from_raw(std::move(*raw))) : std::string();
}

TEST(ProfileReply, Shapes) {
    const struct {
        std::string body;
        bool reads;
    } cases[] = {
        {"{}", true},
        {"[]", true},
        {"{}\n", true},
        {" \t{} \r\n", true},
        {R"({"name": "a", "name": "b"})", false},
        {R"({"rel": {"state": "on", "state": "in"}})", false},
        {R"({"extra": 1, "extra": {"deep": [1]}})", true},
        {R"({"chosenMate": true, "chosenMate": 1})", true},
        {R"(["a","b","c",0,"","",[],[],null,null,null,false,false,false,false,false,false,[],[],[],[],null,[],0,null,null])",
         true},
        {R"(["a","b","c",0,"","",[],[],null,null,null,false,false,false,false,false,false,[],[],[],[],null,[],0,null,null,1])",
         false},
        {R"({"feats": null})", false},
        {R"({"products": null})", false},
        {R"({"picks": {}})", false},
        {R"({"communities": "[]"})", false},
        {R"({"communities": [null]})", false},
        {R"({"products": ["x"]})", false},
        {R"({"products": [{"price": 1, "price": 2}]})", false},
        {R"({"activity": null, "rel": null, "can": null})", true},
        {R"({"activity": "x"})", false},
        {R"({"activity": {"topics": null}})", false},
        {R"({"rel": "on"})", false},
        {R"({"can": true})", false},
        {R"({"rel": ["on", "sessiz", 1]})", false},
        {"{} x", false},
        {"{}{}", false},
        {"null", false},
        {"\"profile\"", false},
        {"3", false},
        {"", false},
        {"{", false},
        {nested_reply(127), true}, // 128 levels with the record's own
        {nested_reply(128), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reads_as<RawProfile>(c.body), c.reads) << c.body;
    }
}

TEST(ProfileReply, NullOptionalRecordsAreAbsent) {
    const auto raw = read_profile(R"({"activity": null, "rel": null, "can": null})");
    ASSERT_TRUE(raw.has_value());
    EXPECT_FALSE(raw->activity.has_value());
    EXPECT_FALSE(raw->rel.has_value());
    EXPECT_FALSE(raw->can.has_value());
}

constexpr std::string_view default_profile =
    R"({"id":"","name":"","handle":null,"since":null,"motto":"","bio":"","links":[],)"
    R"("agents":[],"avatar":null,"cover":null,"mate":null,"chosenMate":false,"open":false,)"
    R"("publisher":false,"verified":false,"staff":false,"me":false,"feats":[],"products":[],)"
    R"("repos":[],"picks":[],"activity":null,"communities":[],"connections":0,"rel":null,)"
    R"("can":null})";

TEST(ProfileReply, DefaultsAreWrittenInFieldOrder) {
    EXPECT_EQ(answered("{}"), default_profile);
    EXPECT_EQ(answered("[]"), default_profile);
}

TEST(ProfileReply, AFullReply) {
    const std::string body = R"({
        "id": 123456, "name": "Ada", "handle": "ada_l", "since": "1970-01-01T00:00:01Z",
        "motto": "m", "bio": "b",
        "links": ["http://a", "https://one", "HTTPS://x", "ftp://y", "https://two", "https://",
                  "https://four"],
        "agents": "[\"codex\", \"codex\", \"\"]", "avatar": "", "cover": "/m/c.png",
        "mate": "fox-2", "chosen": "1", "chosenMate": false, "open": true, "publisher": 1,
        "verified": "true", "staff": "TRUE", "me": 0,
        "feats": [{"key": "ilk-satis", "at": 5}, {"key": null, "at": 6}, ["bir-yil", "soon"]],
        "products": [{"id": 9, "title": "T", "summary": "S", "price": " 12 ",
                      "category": "", "agents": ["claude", 7]}],
        "repos": ["o/r", "o/r"],
        "picks": [{"slug": "kit", "id": "p1", "type": "mcp", "stars": "4"},
                  {"slug": "", "id": "p2", "price": 2.9},
                  {"title": "neither"},
                  {"id": "p3"}],
        "activity": {"topics": [{"id": "t", "title": "Tt", "replies": " 7 ", "at": 1,
                                 "community": "c"}],
                     "comments": [["k", "konu:1", "hi", null]],
                     "posts": [{"id": "q", "body": "B", "created_at": 5, "at": 9}]},
        "communities": [["1", "slug", "Name"]],
        "connections": "12",
        "rel": {"state": "", "mine": "sessiz"},
        "can": {"connect": "true", "message": 2},
        "unknown": {"nested": [1, 2, {"x": null}]}
    })";
    EXPECT_EQ(
        answered(body),
        R"({"id":"123456","name":"Ada","handle":"ada_l","since":1000,"motto":"m","bio":"b",)"
        R"("links":["https://one","https://two","https://"],"agents":["codex","codex",""],)"
        R"("avatar":null,"cover":"/m/c.png","mate":"fox-2","chosenMate":true,"open":true,)"
        R"("publisher":true,"verified":true,"staff":false,"me":false,)"
        R"("feats":[{"key":"ilk-satis","at":5},{"key":"bir-yil","at":null}],)"
        R"("products":[{"id":"9","title":"T","summary":"S","price":12,"category":null,)"
        R"("agents":["claude"]}],"repos":["o/r","o/r"],)"
        R"("picks":[{"skill":"kit","localId":"zuv-live:kit","title":null,"kind":"mcp",)"
        R"("description":null,"stars":4,"price":null,"agents":[]},)"
        R"({"skill":"p2","localId":null,"title":null,"kind":null,"description":null,)"
        R"("stars":null,"price":2,"agents":[]},)"
        R"({"skill":"p3","localId":null,"title":null,"kind":null,"description":null,)"
        R"("stars":null,"price":null,"agents":[]}],)"
        R"("activity":{"topics":[{"id":"t","title":"Tt","replies":7,"at":1,"community":"c"}],)"
        R"("comments":[{"id":"k","skill":"konu:1","text":"hi","at":null,"community":null}],)"
        R"("posts":[{"id":"q","body":"B","at":5}]},)"
        R"("communities":[{"id":"1","slug":"slug","name":"Name","avatar":null,"role":null}],)"
        R"("connections":12,"rel":null,"can":{"connect":true,"message":true}})");
}

TEST(ProfileReply, ARelationWithAStateIsKept) {
    const std::string out = answered(R"({"rel": {"state": "none"}})");
    EXPECT_NE(out.find(R"("rel":{"state":"none","mine":null})"), std::string::npos) << out;
    const std::string numbered = answered(R"({"rel": {"state": 3, "mine": "engel"}})");
    EXPECT_NE(numbered.find(R"("rel":{"state":"3","mine":"engel"})"), std::string::npos)
        << numbered;
    EXPECT_NE(answered(R"({"rel": {"state": null}})").find(R"("rel":null)"), std::string::npos);
    EXPECT_NE(answered(R"({"rel": {}})").find(R"("rel":null)"), std::string::npos);
}

TEST(ProfileReply, PicksFollowTheirSlugThenTheirId) {
    RawPick both;
    both.slug = "kit";
    both.id = "p1";
    const auto pick = profile_entry_from_raw(both);
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->skill, "kit");
    EXPECT_EQ(pick->localId, "zuv-live:kit");
    RawPick only_id;
    only_id.id = "p1";
    EXPECT_EQ(profile_entry_from_raw(only_id)->localId, std::nullopt);
    EXPECT_FALSE(profile_entry_from_raw(RawPick{}).has_value());
}

} // namespace
} // namespace zuv::site::people
