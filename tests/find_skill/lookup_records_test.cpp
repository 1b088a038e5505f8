// Reading the site's find answer and writing the lookup's records.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "find_skill/lookup/lookup_records.hpp"
#include "json/record.hpp"

namespace zuv::find_skill {
namespace {

// Checks both directions of the lookup's records: deserialize_search turns the site's answer into
// a Search, and json::dump writes suggestions and outcomes back out. Small JSON pieces are joined
// into whole bodies by search_with, and a table says which bodies can be read. One unreadable
// field refuses the whole body, while unknown keys are passed over. The later tests check the
// values read and then the exact text written, including key order and nulls.
constexpr const char* need_object = R"({"q":"stripe","type":"mcp","count":3,"partial":false})";
// Holds only title, type and fits; the other fields are left out and must be read as absent.
constexpr const char* minimal_item = R"({"title":"Pdf","type":"skill","fits":[0]})";

// Pastes the pieces in as raw text, so a row can pass malformed JSON. An empty piece gives an
// empty list.
std::string search_with(const std::string& need, const std::string& item) {
    return R"({"needs":[)" + need + R"(],"items":[)" + item + "]}";
}

TEST(LookupRecords, ReadingRules) {
    struct Case {
        const char* name;
        std::string body;
        bool readable;
    };
    // The array form goes by position, in the order the keys are written: slug is third, title
    // fourth, type tenth and fits fifteenth.
    const std::string fifteen =
        R"([null,null,"pdf","Pdf",null,null,null,null,null,"skill",null,null,null,null,[0]])";
    // The sixteenth place would be item, which is not read from the site. Even a null there makes
    // the array too long and refuses the body.
    const std::string sixteen =
        R"([null,null,"pdf","Pdf",null,null,null,null,null,"skill",null,null,null,null,[0],null])";
    // In a need, why may be left out, also as the fifth array element, but it may not be null; a
    // suggestion's source may be null. Power is accepted at 65535, the largest 16-bit value, and
    // refused at 70000. Repeated keys are refused, whereas a plain nlohmann parse would silently
    // keep the last one.
    const std::vector<Case> cases = {
        {"minimal", search_with(need_object, minimal_item), true},
        {"white space around", "  \n" + search_with(need_object, minimal_item) + "\n ", true},
        {"text after the value", search_with(need_object, minimal_item) + "x", false},
        {"empty needs and items", R"({"needs":[],"items":[]})", true},
        {"no items", R"({"needs":[]})", false},
        {"no needs", R"({"items":[]})", false},
        {"empty body", "", false},
        {"HTML", "<html><body>busy</body></html>", false},
        {"need without partial", search_with(R"({"q":"a","type":"mcp","count":1})", ""), false},
        {"need with why null",
         search_with(R"({"q":"a","type":"mcp","count":1,"partial":true,"why":null})", ""), false},
        {"need as four-element array", search_with(R"(["a","mcp",1,true])", ""), true},
        {"need as five-element array", search_with(R"(["a","mcp",1,true,"w"])", ""), true},
        {"need as three-element array", search_with(R"(["a","mcp",1])", ""), false},
        {"need as six-element array", search_with(R"(["a","mcp",1,true,"w",2])", ""), false},
        {"repeated key in a need",
         search_with(R"({"q":"a","q":"b","type":"mcp","count":1,"partial":true})", ""), false},
        {"repeated key at the top", R"({"needs":[],"needs":[],"items":[]})", false},
        {"negative count", search_with(R"({"q":"a","type":"mcp","count":-1,"partial":true})", ""),
         false},
        {"power 65535",
         search_with(need_object, R"({"title":"P","type":"skill","fits":[],"power":65535})"), true},
        {"power 70000",
         search_with(need_object, R"({"title":"P","type":"skill","fits":[],"power":70000})"),
         false},
        {"stars -1",
         search_with(need_object, R"({"title":"P","type":"skill","fits":[],"stars":-1})"), false},
        {"fits of one half",
         search_with(need_object, R"({"title":"P","type":"skill","fits":[0.5]})"), false},
        {"price with exponent",
         search_with(need_object, R"({"title":"P","type":"skill","fits":[],"price":1e2})"), false},
        {"title null", search_with(need_object, R"({"title":null,"type":"skill","fits":[]})"),
         false},
        {"no fits", search_with(need_object, R"({"title":"P","type":"skill"})"), false},
        {"source null",
         search_with(need_object, R"({"source":null,"title":"P","type":"skill","fits":[]})"), true},
        {"slug of the wrong kind",
         search_with(need_object, R"({"slug":4,"title":"P","type":"skill","fits":[]})"), false},
        {"unknown keys anywhere",
         R"({"extra":{"a":[1]},"needs":[{"q":"a","type":"t","count":0,"partial":false,"more":1}],"items":[{"title":"P","type":"skill","fits":[],"new":null}]})",
         true},
        {"suggestion as fifteen-element array", search_with(need_object, fifteen), true},
        {"suggestion as sixteen-element array", search_with(need_object, sixteen), false},
        {"suggestion as short array", search_with(need_object, R"([null,null,"pdf","Pdf"])"),
         false},
        {"search as array", R"([[],[]])", true},
        {"search as one-element array", R"([[]])", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deserialize_search(c.body).has_value(), c.readable) << c.name;
    }
}

TEST(LookupRecords, ValuesAsRead) {
    // The count is 2^64 - 1, the largest unsigned 64-bit value. Reading it through a signed
    // integer or a double would not give it back exactly.
    const auto search = deserialize_search(
        R"({"needs":[{"q":"stripe","type":"mcp","count":18446744073709551615,"partial":true}],)"
        R"("items":[{"source":"zuv","id":"p:figma","title":"Figma","type":"mcp","power":88,)"
        R"("setup":["a"],"stats":{"installs":4},"fits":[0,2],)"
        R"("item":{"id":"zuv-pick:figma","title":"sent by the site"}}]})");
    ASSERT_TRUE(search.has_value()) << search.error().to_string();
    ASSERT_EQ(search->needs.size(), 1U);
    EXPECT_EQ(search->needs[0].count, 18446744073709551615ULL);
    // An absent why becomes an empty text and not a missing value, unlike slug below.
    EXPECT_EQ(search->needs[0].why, "");
    ASSERT_EQ(search->items.size(), 1U);
    const Suggestion& s = search->items[0];
    EXPECT_EQ(s.source, "zuv");
    EXPECT_EQ(s.id, "p:figma");
    EXPECT_FALSE(s.slug.has_value());
    EXPECT_EQ(s.power, 88);
    EXPECT_EQ(s.setup, std::vector<std::string>{"a"});
    ASSERT_TRUE(s.stats.has_value());
    EXPECT_EQ(s.stats->installs, 4U);
    EXPECT_EQ(s.fits, (std::vector<std::uint64_t>{0, 2}));
    // In the object form a sent item is passed over like an unknown key, so the body stays
    // readable and the field stays empty.
    EXPECT_FALSE(s.item.has_value()) << "the site's item is never read";
}

TEST(LookupRecords, SuggestionIsWrittenWithSixteenKeysThirteenNull) {
    const auto search = deserialize_search(search_with(need_object, minimal_item));
    ASSERT_TRUE(search.has_value());
    // Compared as text because key order matters here: absent fields are written as null in their
    // place, not left out.
    EXPECT_EQ(zuv::json::dump(search->items[0]),
              R"({"source":null,"id":null,"slug":null,"title":"Pdf","description":null,)"
              R"("summary":null,"repo":null,"category":null,"stars":null,"type":"skill",)"
              R"("power":null,"price":null,"setup":null,"stats":null,"fits":[0],"item":null})");
    // The nlohmann value sorts its keys, so only the size and one member are checked; the nulls
    // count towards the 16.
    const nlohmann::json value = suggestion_to_value(search->items[0]);
    EXPECT_EQ(value.size(), 16U);
    EXPECT_EQ(value["title"], "Pdf");
}

TEST(LookupRecords, OutcomesAreWrittenStatusFirst) {
    Search search;
    // The empty why is still written out in the expected JSON below, unlike the absent fields of a
    // suggestion, which become null.
    search.needs.push_back({.q = "a", .type = "mcp", .count = 1, .partial = true, .why = ""});
    struct Case {
        LookupOutcome outcome;
        std::string json;
    };
    // Only LookupOk carries a result and only LookupRateLimited carries seconds, which is written
    // even when it is 0. The other two consist of the status alone.
    const std::vector<Case> cases = {
        {LookupOk{search},
         R"({"status":"ok","result":{"needs":[{"q":"a","type":"mcp","count":1,"partial":true,"why":""}],"items":[]}})"},
        {LookupInvalid{}, R"({"status":"invalid"})"},
        {LookupRateLimited{0}, R"({"status":"rate_limited","seconds":0})"},
        {LookupRateLimited{120}, R"({"status":"rate_limited","seconds":120})"},
        {LookupUnavailable{}, R"({"status":"unavailable"})"},
    };
    for (const Case& c : cases) {
        // The outcome is passed as a LookupOutcome, so the status has to be chosen from the
        // alternative it holds at run time.
        EXPECT_EQ(zuv::json::dump(c.outcome), c.json);
    }
}

} // namespace
} // namespace zuv::find_skill
