// The strict readers of the seller's own lists: which product and submission replies are
// readable, and the rows the interface gets from them.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/commands/publishing_records.hpp"

namespace zuv::site::commands {
namespace {

using nlohmann::json;

// Reads literal reply bodies with the strict JSON reader and checks first which of them are
// accepted, then what the accepted rows become. Reading is all or nothing: one bad row makes the
// whole list unreadable. Products go through two steps, the raw row and then
// `convert_raw_product`, which needs the site's address for the cover, while submissions are
// written out as they were read.
TEST(OwnProductReplies, UnreadableOnesFailAsAWhole) {
    // Absent and unknown members are fine. Null is accepted for category, note and cover, but not
    // for title, price or the list itself. Fractions, repeated keys and text after the JSON fail,
    // and so does 9223372036854775808, one more than a signed 64-bit integer can hold.
    const struct {
        std::string body;
        bool readable;
    } cases[] = {
        {R"({})", true},
        {R"({"items":[{}],"extra":1})", true},
        {R"({"items":[{"id":"p","category":null,"note":null,"cover":null}]})", true},
        {R"({"items":[{"id":"p"},{"price":1.5}]})", false},
        {R"({"items":[{"title":null}]})", false},
        {R"({"items":[{"price":null}]})", false},
        {R"({"items":[{"id":"a","id":"b"}]})", false},
        {R"({"items":[{"at":9223372036854775808}]})", false},
        {R"({"items":[{"featured":"yes"}]})", false},
        {R"({"items":null})", false},
        {R"({"items":[]} x)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zuv::json::read<RawItems<RawProduct>>(c.body, zuv::json::strict()).has_value(),
                  c.readable)
            << c.body;
    }
    // Submissions are held to the same rules: 1.0 is refused for `at` although its value is whole,
    // and one number among the agents spoils the list.
    for (const std::string& body : {
             std::string(R"({"items":[{"at":1.0}]})"),
             std::string(R"({"items":[{"status":null}]})"),
             std::string(R"({"items":[{"repo":"a","repo":"b"}]})"),
             std::string(R"({"items":[{"agents":["a",1]}]})"),
         }) {
        EXPECT_FALSE(zuv::json::read<RawItems<Submission>>(body, zuv::json::strict()).has_value())
            << body;
    }
}

TEST(OwnProductReplies, RowsKeepTheirFieldsWithTheCoverUrlAndTranslatedStatus) {
    const auto read = zuv::json::read<RawItems<RawProduct>>(
        R"({"items":[{"id":"my skill","title":"T","price":20,"category":"","status":"red",)"
        R"("note":"","at":-5,"cover":0,"views":7,"unknown":{"x":1}},{"status":"taslak"}]})",
        zuv::json::strict());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->items.size(), 2U);
    const ProductRow first = convert_raw_product(read->items[0], "https://site.example");
    // Absent texts become empty and absent numbers 0. An empty note turns into null, while an
    // empty category stays empty. Cover 0 is a real index, not a missing cover, and the space in
    // the id is escaped as %20.
    EXPECT_EQ(
        zuv::json::dump(first),
        R"({"id":"my skill","title":"T","summary":"","agents":[],"price":20,"kind":"",)"
        R"("category":"","status":"rejected","featured":false,"note":null,"updatedAt":-5,)"
        R"("sales":0,"sales30":0,"earned":0,"saves":0,"views":7,"attempts":0,)"
        R"("downloads":0,"coverUrl":"https://site.example/api/products/my%20skill/media/0"})");
    const ProductRow second = convert_raw_product(read->items[1], "https://site.example");
    // A status without a translation is passed on as it came.
    EXPECT_EQ(second.status, "taslak");
    // An absent category stays without a value, unlike the empty one in the first row.
    EXPECT_EQ(second.category, std::nullopt);
    EXPECT_EQ(second.coverUrl, std::nullopt);

    const auto submissions = zuv::json::read<RawItems<Submission>>(
        R"({"items":[{"repo":"a/b","at":12,"agents":["x"]}]})", zuv::json::strict());
    ASSERT_TRUE(submissions.has_value());
    // No conversion step runs here, so `at` keeps its name and the absent status is an empty
    // string.
    EXPECT_EQ(zuv::json::dump(submissions->items[0]),
              R"({"repo":"a/b","note":"","agents":["x"],"status":"","at":12})");
}

} // namespace
} // namespace zuv::site::commands
