// The management records read from reply bytes and written as the interface receives them:
// golden answers, the lenient fields, the strict texts and shapes, and the depth limit.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "site/manage/records/manage_records.hpp"
#include "support/project_folders.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::manage {
namespace {

// Runs reply texts through the deserializers for the management page, the member page and the
// member result, writes what was read back out, and compares that text with golden files or
// literals. A small helper per record joins the read to the write and gives the word "fails" when
// the read is refused, so one string comparison covers both outcomes. Member pages also pass
// through answered_member_page between the two steps. Golden files are opened in binary mode so
// that their line endings reach the comparison unchanged, and one that cannot be opened reads as
// an empty text.
std::string golden(const std::string& name) {
    std::ifstream file(zuv::testing::source_folder() / "tests/site/manage/golden" / name,
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A written record starts with a brace, so the bare word "fails" cannot be mistaken for one.
std::string page_answer(const std::string& body) {
    auto page = deserialize_manage_page(body);
    return page ? serialize_manage_page(*page) : "fails";
}

// The page is moved into answered_member_page and only its result is written, so these tests cover
// the conversion as well as the read. The dereference happens only once the read is known to have
// succeeded.
std::string member_page_answer(const std::string& body) {
    auto page = deserialize_manage_member_page(body);
    return page ? serialize_manage_member_page(answered_member_page(std::move(*page))) : "fails";
}

std::string result_answer(const std::string& body) {
    auto result = deserialize_member_result(body);
    return result ? serialize_member_result(*result) : "fails";
}

TEST(ManageGolden, AnswersAreByteExact) {
    // The time is a text with blanks around it, and "extra" is a nested value under a key the
    // record does not know; the read has to get past both.
    EXPECT_EQ(page_answer(R"({"id": "c1", "name": "Lab", "members": 3,
        "transfer": {"to": "u7", "until": " 1700000000000 ", "extra": [1, {"x": null}]}})"),
              golden("manage_page_with_transfer.json"));
    EXPECT_EQ(page_answer(R"({"id": "c1", "transfer": null, "can": {"owner": true}})"),
              golden("manage_page_without_transfer.json"));
    // The two members mix number and text forms of "perms" and boolean and text forms of "staff",
    // and the cursor arrives as a number.
    EXPECT_EQ(member_page_answer(R"({"items": [
        {"id": "u1", "name": "Ada", "handle": "ada", "avatar": "/m/u/u1/a.png", "role": "sahip",
         "state": "uye", "joined_at": 1700000000000, "perms": 127, "staff": true},
        {"id": "u2", "name": "Alpha", "role": "yonetici", "perms": "15", "staff": "true",
         "badges": ["kurucu"]}], "next": 987})"),
              golden("member_page.json"));
    // Here the transfer comes as an array, recipient first and time second, and "perms" has a
    // fraction.
    EXPECT_EQ(result_answer(R"({"state": "uye", "role": "yonetici", "perms": 95.7,
        "transfer": ["u2", "1700000600000"], "ignored": {"a": [1]}})"),
              golden("member_result_with_transfer.json"));
}

TEST(ManageRecords, TransfersReadLenientTimesAndStrictRecipients) {
    // The time falls back to 0 when it is missing, null or a text that is no whole number, while a
    // number such as 2.5e2 gives 250 and true gives 1. The recipient may be absent, which gives an
    // empty text, but a null or a number there fails the whole reply. In array form the values may
    // stop early, yet a third one fails.
    const struct {
        std::string transfer;
        std::string answer;
    } rows[] = {
        {"null", R"({"transfer":null})"},
        {R"({"to": "u1", "until": " 42 "})", R"({"transfer":{"to":"u1","until":42}})"},
        {R"({"until": 2.5e2})", R"({"transfer":{"to":"","until":250}})"},
        {R"({"to": "u1", "until": true})", R"({"transfer":{"to":"u1","until":1}})"},
        {R"({"to": "u1", "until": "soon"})", R"({"transfer":{"to":"u1","until":0}})"},
        {R"({"to": "u1", "until": "12.5"})", R"({"transfer":{"to":"u1","until":0}})"},
        {R"({"to": "u1", "until": null})", R"({"transfer":{"to":"u1","until":0}})"},
        {R"({"to": "u1"})", R"({"transfer":{"to":"u1","until":0}})"},
        {R"(["u1", 5])", R"({"transfer":{"to":"u1","until":5}})"},
        {"[]", R"({"transfer":{"to":"","until":0}})"},
        {R"(["u1", 5, 6])", "fails"},
        {R"("u1")", "fails"},
        {R"({"to": null})", "fails"},
        {R"({"to": 7})", "fails"},
        {R"({"to": "u1", "to": "u2"})", "fails"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(page_answer(R"({"transfer": )" + row.transfer + "}"), row.answer) << row.transfer;
    }
    // A missing transfer and a null one give the same answer, but naming the key twice fails even
    // when both values are null.
    EXPECT_EQ(page_answer("{}"), R"({"transfer":null})");
    EXPECT_EQ(page_answer(R"({"transfer": null, "transfer": null})"), "fails");
    EXPECT_EQ(page_answer(""), "fails");
    // An empty array reads as a record with none of its fields given, unlike an empty body, which
    // fails.
    EXPECT_EQ(page_answer("[]"), R"({"transfer":null})");
    // Text after the closing brace fails the reply, whereas whitespace on either side of the
    // object is accepted.
    EXPECT_EQ(page_answer(R"({"transfer": null} x)"), "fails");
    EXPECT_EQ(page_answer("\r\n\t {} \n"), R"({"transfer":null})");
}

TEST(ManageRecords, MembersPassTheirValuesOnAsTheSiteSentThem) {
    // These fields are the same for each row below, because the row's member gives only an id, a
    // name and one more key. Fields that were not given are answered as null.
    const std::string prefix = R"({"id":"u2","name":"Alpha","handle":null,"mate":null,)"
                               R"("avatar":null,"role":null,"state":null,)";
    // A mask that cannot be read becomes null, not 0: the text "15.0" gives null, while the number
    // 15.9 is cut to 15. Of the texts, "TRUE", " 1" and "yes" leave "staff" false and "1" sets it,
    // as do the numbers 2 and 0.5. A "joined_at" number above the signed 64-bit range is held at
    // 9223372036854775807, but the same digits as text give null.
    const struct {
        std::string member;
        std::string tail; // "joinedAt" to the end
    } rows[] = {
        {R"("perms": "15.0")", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("perms": "")", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("perms": 15.9)", R"("joinedAt":null,"perms":15,"staff":false})"},
        {R"("perms": -1)", R"("joinedAt":null,"perms":-1,"staff":false})"},
        {R"("perms": false)", R"("joinedAt":null,"perms":0,"staff":false})"},
        {R"("staff": "TRUE")", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("staff": " 1")", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("staff": "yes")", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("staff": null)", R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("staff": "1")", R"("joinedAt":null,"perms":null,"staff":true})"},
        {R"("staff": 2)", R"("joinedAt":null,"perms":null,"staff":true})"},
        {R"("staff": 0.5)", R"("joinedAt":null,"perms":null,"staff":true})"},
        {R"("joined_at": 18446744073709551615)",
         R"("joinedAt":9223372036854775807,"perms":null,"staff":false})"},
        {R"("joined_at": "18446744073709551615")",
         R"("joinedAt":null,"perms":null,"staff":false})"},
        {R"("joined_at": "1700000000000")",
         R"("joinedAt":1700000000000,"perms":null,"staff":false})"},
        // The answered key is not read from the site.
        {R"("joinedAt": 5)", R"("joinedAt":null,"perms":null,"staff":false})"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            member_page_answer(R"({"items": [{"id": "u2", "name": "Alpha", )" + row.member + "}]}"),
            R"({"items":[)" + prefix + row.tail + R"(],"next":null})")
            << row.member;
    }
    // An empty handle stays an empty text and is not turned into null. A missing id or name
    // becomes an empty text, where the other missing texts become null.
    EXPECT_EQ(member_page_answer(R"({"items": [{"handle": ""}]})"),
              R"({"items":[{"id":"","name":"","handle":"","mate":null,"avatar":null,"role":null,)"
              R"("state":null,"joinedAt":null,"perms":null,"staff":false}],"next":null})");
    // In array form the values follow the order of the answered keys, from id to staff, so 1, 2, 1
    // land in joinedAt, perms and staff.
    EXPECT_EQ(member_page_answer(R"({"items": [["u3", "Bo", "bo", null, null, "uye", "davet",
        1, 2, 1]]})"),
              R"({"items":[{"id":"u3","name":"Bo","handle":"bo","mate":null,"avatar":null,)"
              R"("role":"uye","state":"davet","joinedAt":1,"perms":2,"staff":true}],"next":null})");
    // One bad member fails the whole page; it is not skipped. The array row holds eleven values
    // where ten are the limit.
    for (const char* failing : {
             R"({"items": [{"handle": 5}]})",
             R"({"items": [{"id": null}]})",
             R"({"items": [{"name": 3}]})",
             R"({"items": [{"role": []}]})",
             R"({"items": [{"id": "a", "id": "b"}]})",
             R"({"items": [null]})",
             R"({"items": ["u1"]})",
             R"({"items": [["a", "b", null, null, null, null, null, 1, 2, true, 11]]})",
             R"({"items": null})",
             R"({"items": {}})",
             R"({"items": [], "items": []})",
         }) {
        EXPECT_EQ(member_page_answer(failing), "fails") << failing;
    }
}

TEST(ManageRecords, CursorsAreTexts) {
    // A number becomes its text, so 42 answers "42", and a text keeps its blanks. An empty text, a
    // boolean and a list count as no cursor and do not fail the page.
    const struct {
        const char* next;
        const char* answered;
    } rows[] = {
        {R"("")", "null"},        {"42", R"("42")"}, {"4.5", R"("4.5")"},      {"true", "null"},
        {R"("abc")", R"("abc")"}, {"null", "null"},  {R"(" 7 ")", R"(" 7 ")"}, {"[1]", "null"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(member_page_answer(std::string(R"({"next": )") + row.next + "}"),
                  std::string(R"({"items":[],"next":)") + row.answered + "}")
            << row.next;
    }
    EXPECT_EQ(member_page_answer("{}"), R"({"items":[],"next":null})");
}

TEST(ManageRecords, MemberResultsReadEveryKeyAsOptional) {
    EXPECT_EQ(result_answer(R"({"state": "uye", "role": "yonetici", "perms": "15",
        "other": [1, 2]})"),
              R"({"state":"uye","role":"yonetici","perms":15,"transfer":null})");
    // 1e300 lies far beyond a signed 64-bit integer and is held at the largest one, while a text
    // that is no number gives null.
    const struct {
        const char* perms;
        const char* answered;
    } masks[] = {{R"("abc")", "null"},
                 {"3.9", "3"},
                 {"true", "1"},
                 {"1e300", "9223372036854775807"},
                 {"null", "null"}};
    for (const auto& row : masks) {
        EXPECT_EQ(result_answer(std::string(R"({"perms": )") + row.perms + "}"),
                  std::string(R"({"state":null,"role":null,"perms":)") + row.answered +
                      R"(,"transfer":null})")
            << row.perms;
    }
    // An empty object, an empty array and explicit nulls must all lead to this one answer.
    const std::string empty = R"({"state":null,"role":null,"perms":null,"transfer":null})";
    EXPECT_EQ(result_answer("{}"), empty);
    EXPECT_EQ(result_answer("[]"), empty);
    EXPECT_EQ(result_answer(R"({"state": null, "role": null, "transfer": null})"), empty);
    // Lenience ends at repeated keys, a number for a text, an array with five values for four
    // fields, and a bad recipient inside the transfer.
    for (const char* failing :
         {R"({"state": "uye", "state": "uye"})", R"({"state": 1})", "",
          R"([null, null, null, null, null])", R"({"transfer": {"to": 1}})", "true"}) {
        EXPECT_EQ(result_answer(failing), "fails") << failing;
    }
}

TEST(ManageRecords, RepliesNestAtMost127Levels) {
    // The object itself is the first level.
    EXPECT_NE(page_answer(zuv::testing::nested_reply(126)), "fails");
    // With the outer object counted, 126 inner levels make 127 and still read, and one more fails.
    EXPECT_EQ(page_answer(zuv::testing::nested_reply(127)), "fails");
    EXPECT_NE(result_answer(zuv::testing::nested_reply(126)), "fails");
    EXPECT_EQ(result_answer(zuv::testing::nested_reply(127)), "fails");
    EXPECT_EQ(member_page_answer(zuv::testing::nested_reply(127)), "fails");
}

} // namespace
} // namespace zuv::site::manage
