// The official content records read from reply bytes and written as the interface receives
// them: golden answers (object and array forms), the keep rules of each list, the strict page
// shapes and the count aliases.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/official/records/follow_records.hpp"
#include "site/official/records/news_records.hpp"
#include "site/official/records/pick_records.hpp"
#include "site/official/records/publisher_records.hpp"
#include "support/project_folders.hpp"

namespace zuv::site::official {
namespace {

std::string official_golden(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk, with no line break translation, which a
    // byte for byte comparison needs.
    std::ifstream file(zuv::testing::source_folder() / "tests/site/official/golden" / name,
                       std::ios::binary);
    std::ostringstream text;
    // The whole buffer is copied at once. A file that did not open gives an empty text, and an
    // empty news body answers "fails", which does not match an empty expected text.
    text << file.rdbuf();
    return text.str();
}

// The answer without the golden file's closing line break.
std::string official_expected(const std::string& name) {
    std::string text = official_golden(name);
    // At most one line break is removed, so a second one at the end would count as part of the
    // answer. The emptiness check has to come before back().
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string news_answer(const std::string& body) {
    auto page = read_raw_news_page(body);
    if (!page) {
        // The reason for the failure is dropped here, since these cases decide just between read
        // and refused.
        return "fails";
    }
    // The answer written as it converts is the converted page, written.
    std::string answer = news_page_answer(*page, body.size()).text;
    // The page is passed on above without a move, so its items and next can be used a second time
    // here. Each body thus checks two ways of writing, and the case tables compare the one made
    // directly.
    EXPECT_EQ(answer, serialize_news_page(
                          NewsPage{.items = convert_news_items(page->items), .next = page->next}));
    return answer;
}

std::string picks_answer(const std::string& body) {
    auto picks = read_raw_picks(body);
    // The picks are moved into the conversion, and a refused body does not get that far.
    return picks ? serialize_picks(convert_picks(std::move(*picks))) : "fails";
}

std::string publishers_answer(const std::string& body) {
    auto raw = read_raw_publishers(body);
    if (!raw) {
        return "fails";
    }
    // The direct answer has to be made first, because the next line moves the raw page away.
    // Swapping the two would leave it a page whose contents are gone.
    std::string answer = publisher_page_answer(*raw, body.size()).text;
    EXPECT_EQ(answer, serialize_publisher_page(publisher_page(std::move(*raw))));
    return answer;
}

std::string follow_state_answer(const std::string& body) {
    // Follow states are read straight into their final record, with no raw form and no conversion
    // step between.
    auto state = deserialize_follow_state(body);
    return state ? serialize_follow_state(*state) : "fails";
}

std::string follow_result_answer(const std::string& body) {
    auto result = deserialize_follow_result(body);
    return result ? serialize_follow_result(*result) : "fails";
}

TEST(OfficialGolden, AnswersAreByteExact) {
    // The reply is passed with its closing line break, which a reader accepts after the value,
    // while the expected answer has it removed.
    EXPECT_EQ(news_answer(official_golden("news_reply.json")),
              official_expected("news_answer.json"));
    EXPECT_EQ(picks_answer(official_golden("picks_reply.json")),
              official_expected("picks_answer.json"));
    EXPECT_EQ(publishers_answer(official_golden("publishers_reply.json")),
              official_expected("publishers_answer.json"));
    EXPECT_EQ(follow_state_answer(official_golden("follow_state_reply.json")),
              official_expected("follow_state_answer.json"));
}

struct ReplyCase {
    const char* name;
    std::string body;
    // The text "fails" stands for a body that must be refused.
    std::string answer;
};

// The body is shown with the name, so a failed case can be read without looking it up in its
// table.
std::string case_label(const ReplyCase& c) {
    return std::string(c.name) + ": " + c.body;
}

// The text closes the object but does not open it, and it has neither kind nor id. It lists the
// defaults in the order they are written, so a new or moved field of the news item has to be
// changed here too.
constexpr const char* empty_news_item_tail =
    R"("at":0,"slug":null,"title":null,"description":null,"category":null,"repo":null,)"
    R"("stars":null,"price":null,"agents":[],"power":null,"postType":null,"body":null,)"
    R"("likes":0,"replies":0,"product":null,"author":null,"tier":null,"skill":null,)"
    R"("version":null,"note":null,"bench":null,"name":null,"about":null,"avatar":null,)"
    R"("cover":null,"members":null,"visibility":null})";

// The caller gives the two first members without braces, such as "kind":"duyuru","id":"d1", and
// gets a whole entry with defaults elsewhere.
std::string news_item(const std::string& kind_and_id) {
    return "{" + kind_and_id + "," + empty_news_item_tail;
}

TEST(OfficialNews, PageShapesAndNextPages) {
    const std::string one = news_item(R"("kind":"duyuru","id":"d1")");
    std::string with_slug_s = news_item(R"("kind":"repo","id":"s")");
    // The 11 is the length of "slug":null, which is 6 + 1 + 4 characters. If the tail no longer
    // held that text, find would return npos and replace would throw.
    with_slug_s.replace(with_slug_s.find(R"("slug":null)"), 11, R"("slug":"s")");
    // A wrong shape of the page itself fails the reply, while a wrong shape inside an entry costs
    // just that entry. The next is rounded and then kept from 1 to 999: 2.5 gives 3, and 0 and
    // 1000 give null. The page and its list use two levels, so 126 arrays reach level 128 and
    // fail, while 125 are read and then left out as no entry.
    const std::vector<ReplyCase> cases = {
        {"empty object", "{}", R"({"items":[],"next":null})"},
        {"empty items", R"({"items": []})", R"({"items":[],"next":null})"},
        {"array form", R"([[], 2])", R"({"items":[],"next":2})"},
        {"array form too long", R"([[], 2, null])", "fails"},
        {"items null", R"({"items": null})", "fails"},
        {"items an object", R"({"items": {}})", "fails"},
        {"items twice", R"({"items": [], "items": []})", "fails"},
        {"next twice", R"({"next": 1, "next": 2})", "fails"},
        {"a text", R"("items")", "fails"},
        {"two values", R"({} {})", "fails"},
        {"line break after", "{}\n", R"({"items":[],"next":null})"},
        {"empty body", "", "fails"},
        {"next text", R"({"next": "3"})", R"({"items":[],"next":3})"},
        {"next half", R"({"next": 2.5})", R"({"items":[],"next":3})"},
        {"next 999", R"({"next": 999})", R"({"items":[],"next":999})"},
        {"next 0", R"({"next": 0})", R"({"items":[],"next":null})"},
        {"next -1", R"({"next": -1})", R"({"items":[],"next":null})"},
        {"next 1000", R"({"next": 1000})", R"({"items":[],"next":null})"},
        {"next words", R"({"next": "abc"})", R"({"items":[],"next":null})"},
        {"next true", R"({"next": true})", R"({"items":[],"next":null})"},
        {"the second a number", R"({"items": [{"kind":"duyuru","id":"d1"}, 5,
            {"kind":"duyuru","id":"d1"}]})",
         R"({"items":[)" + one + "," + one + R"(],"next":null})"},
        {"a repeated key inside an entry",
         R"({"items": [{"kind":"skill","kind":"duyuru","id":"d1"}]})",
         R"({"items":[)" + one + R"(],"next":null})"},
        {"an entry array of 31", R"({"items": [["duyuru","d1",0,null,null,null,null,null,null,
            null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,
            null,null,null,null,null]]})",
         R"({"items":[],"next":null})"},
        {"a product as text", R"({"items": [{"kind":"duyuru","id":"d1","product":"p"}]})",
         R"({"items":[],"next":null})"},
        {"a bench as number", R"({"items": [{"kind":"duyuru","id":"d1","bench":3}]})",
         R"({"items":[],"next":null})"},
        {"an author of eight", R"({"items": [{"kind":"duyuru","id":"d1",
            "author":[1,2,3,4,5,6,7,8]}]})",
         R"({"items":[],"next":null})"},
        {"null nested records", R"({"items": [{"kind":"duyuru","id":"d1","product":null,
            "author":null,"bench":null}]})",
         R"({"items":[)" + one + R"(],"next":null})"},
        {"an id of true", R"({"items": [{"kind":"duyuru","id":true}]})",
         R"({"items":[],"next":null})"},
        {"an empty id with a slug", R"({"items": [{"kind":"repo","id":"","slug":"s"}]})",
         R"({"items":[)" + with_slug_s + R"(],"next":null})"},
        {"a 128th level", R"({"items": [)" + std::string(126, '[') + std::string(126, ']') + "]}",
         "fails"},
        {"a 127th level", R"({"items": [)" + std::string(125, '[') + std::string(125, ']') + "]}",
         R"({"items":[],"next":null})"},
    };
    for (const ReplyCase& c : cases) {
        EXPECT_EQ(news_answer(c.body), c.answer) << case_label(c);
    }
}

TEST(OfficialNews, NestedRecordsReadLeniently) {
    // The author is wrapped in an entry that is otherwise kept, so "rejected" comes from the
    // author: either the whole item was refused or it has no author.
    const auto author = [](const std::string& value) {
        auto item = read_raw_news_item(
            nlohmann::json::parse(R"({"kind":"duyuru","id":"d","author":)" + value + "}"));
        return item && item->author ? json::dump(*item->author) : std::string("rejected");
    };
    // An empty object is still an author: name becomes "" while the other texts become null.
    EXPECT_EQ(author("{}"), R"({"id":null,"name":"","handle":null,"mate":null,"avatar":null,)"
                            R"("verified":false,"staff":false})");
    EXPECT_EQ(author(R"(["7","Alpha"])"), R"({"id":"7","name":"Alpha","handle":null,"mate":null,)"
                                          R"("avatar":null,"verified":false,"staff":false})");
    // Keys are matched by case, so Name is ignored and its 5 does no harm. A number such as 2.5
    // counts as true, but the text "TRUE" does not, and an empty id becomes null.
    EXPECT_EQ(author(R"({"id":"","name":"A","Name":5,"verified":2.5,"staff":"TRUE"})"),
              R"({"id":null,"name":"A","handle":null,"mate":null,"avatar":null,)"
              R"("verified":true,"staff":false})");
    // A handle has to be a text, and the number is not turned into one. The refusal drops the
    // whole item.
    EXPECT_EQ(author(R"({"handle":5})"), "rejected");
    // A null name is refused, although an absent one gives "".
    EXPECT_EQ(author(R"({"name":null})"), "rejected");
    const auto bench = [](const std::string& value) {
        auto item = read_raw_news_item(
            nlohmann::json::parse(R"({"kind":"duyuru","id":"d","bench":)" + value + "}"));
        return item && item->bench ? json::dump(*item->bench) : std::string("rejected");
    };
    // Halves round away from zero, so -2.5 gives -3. A text with a decimal comma is no number and
    // gives null, and STATE does not match state, which keeps its empty default.
    EXPECT_EQ(bench(R"({"before":-2.5,"after":"1,5","STATE":"x"})"),
              R"({"state":"","before":-3,"after":null})");
    EXPECT_EQ(bench(R"({"state":null})"), "rejected");
    EXPECT_EQ(bench(R"("olcum")"), "rejected");
}

TEST(OfficialPicks, PageShapes) {
    // The record has one field, so its array form is an array holding one list, and a second value
    // fails. The answer is the bare list without an items key, and a pick that came without a card
    // still gets one filled with defaults.
    const std::vector<ReplyCase> cases = {
        {"empty object", "{}", "[]"},
        {"empty items", R"({"items": []})", "[]"},
        {"empty array", "[]", "[]"},
        {"array of one list", R"([[{"skill":"p:a"}]])",
         R"([{"skill":"p:a","kind":"","note":null,)"
         R"("noteEn":null,"by":null,"card":{"id":null,)"
         R"("slug":null,"recordType":null,"title":null,)"
         R"("description":null,"summary":null,)"
         R"("category":null,"repo":null,"stars":null,)"
         R"("price":null,"kind":null,"owner":null,)"
         R"("agents":[],"power":null}}])"},
        {"array of two", "[[], 1]", "fails"},
        {"items null", R"({"items": null})", "fails"},
        {"items twice", R"({"items": [], "items": []})", "fails"},
        {"trailing text", R"({"items": []} x)", "fails"},
    };
    for (const ReplyCase& c : cases) {
        EXPECT_EQ(picks_answer(c.body), c.answer) << case_label(c);
    }
}

TEST(OfficialPublishers, PageShapesAndCounts) {
    // The key hepsi fills all and onayli fills approved, so giving both names of one count is
    // refused like a repeated key. A count of the wrong kind becomes 0 and is not refused.
    // Rounding comes before the range check: 999.5 becomes 1000 and gives null, while 0.5 becomes
    // 1 and is kept. The value 4294967297 is 2 to the power 32 plus 1, which would pass as 1 if it
    // were cut to 32 bits.
    const std::vector<ReplyCase> cases = {
        {"empty object", "{}", R"({"items":[],"next":null,"counts":null})"},
        {"items null", R"({"items": null})", "fails"},
        {"counts null", R"({"counts": null})", R"({"items":[],"next":null,"counts":null})"},
        {"counts a text", R"({"counts": "3"})", "fails"},
        {"counts a number", R"({"counts": 3})", "fails"},
        {"counts an array", R"({"counts": [5, "6", 7.5]})",
         R"({"items":[],"next":null,"counts":{"all":5,"partner":6,"approved":8}})"},
        {"counts an array of four", R"({"counts": [1, 2, 3, 4]})", "fails"},
        {"only hepsi", R"({"counts": {"hepsi": 12}})",
         R"({"items":[],"next":null,"counts":{"all":12,"partner":0,"approved":0}})"},
        {"all and hepsi", R"({"counts": {"all": 1, "hepsi": 2}})", "fails"},
        {"approved and onayli", R"({"counts": {"onayli": 1, "approved": 2}})", "fails"},
        {"partner twice", R"({"counts": {"partner": 1, "partner": 2}})", "fails"},
        {"a count of any kind", R"({"counts": {"all": {"a": 1, "a": 2}, "partner": null}})",
         R"({"items":[],"next":null,"counts":{"all":0,"partner":0,"approved":0}})"},
        {"next twice", R"({"next": 1, "next": 2})", "fails"},
        {"next 999.5", R"({"next": 999.5})", R"({"items":[],"next":null,"counts":null})"},
        {"next 0.5", R"({"next": 0.5})", R"({"items":[],"next":1,"counts":null})"},
        {"next above 32 bits", R"({"next": 4294967297})",
         R"({"items":[],"next":null,"counts":null})"},
        {"array form", R"([[], 2, null])", R"({"items":[],"next":2,"counts":null})"},
        {"array form of four", R"([[], 2, null, 1])", "fails"},
        {"null body", "null", "fails"},
        {"a number", "3", "fails"},
    };
    for (const ReplyCase& c : cases) {
        EXPECT_EQ(publishers_answer(c.body), c.answer) << case_label(c);
    }
}

TEST(OfficialFollows, StatesAndResults) {
    // A text for following is read when it holds a JSON array. The text "a,b" is not split at its
    // comma and gives an empty list, while a number for me fails the whole state.
    const std::vector<ReplyCase> states = {
        {"empty", "{}", R"({"following":[],"me":null})"},
        {"a text holding an array", R"({"following": "[\"a1b2c3\"]"})",
         R"({"following":["a1b2c3"],"me":null})"},
        {"a text with commas", R"({"following": "a,b"})", R"({"following":[],"me":null})"},
        {"me a number", R"({"me": 5})", "fails"},
        {"following twice", R"({"following": [], "following": []})", "fails"},
        {"array of two", R"([["x"], "me"])", R"({"following":["x"],"me":"me"})"},
        {"array of three", R"([[], null, 1])", "fails"},
        {"a text", R"("x")", "fails"},
    };
    for (const ReplyCase& c : states) {
        EXPECT_EQ(follow_state_answer(c.body), c.answer) << case_label(c);
    }
    // Followers are rounded, so the text "12.5" gives 13, and a negative count is kept as it came.
    // A repeated key fails even when both values are equal.
    const std::vector<ReplyCase> results = {
        {"texts", R"({"following": "true", "followers": "12.5"})",
         R"({"following":true,"followers":13})"},
        {"only following", R"({"following": 1})", R"({"following":true,"followers":0})"},
        {"empty", "{}", R"({"following":false,"followers":0})"},
        {"negative", R"([false, -4])", R"({"following":false,"followers":-4})"},
        {"followers twice", R"({"followers": 1, "followers": 1})", "fails"},
        {"array of three", "[true, 1, 2]", "fails"},
        {"null", "null", "fails"},
    };
    for (const ReplyCase& c : results) {
        EXPECT_EQ(follow_result_answer(c.body), c.answer) << case_label(c);
    }
}

} // namespace
} // namespace zuv::site::official
