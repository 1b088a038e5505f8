// The smaller people records: connections and blocks, settings, badges, the upload reply and
// the search reply, each read from reply bytes and written back.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/people/records/badges.hpp"
#include "site/people/records/connections.hpp"
#include "site/people/records/search.hpp"
#include "site/people/records/settings.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::people {
namespace {

using zuv::testing::nested_reply;
using zuv::testing::rewritten;

// Reads JSON reply bodies into records and compares what they write back, which pins both the
// accepted input and the exact output; a refused body shows up as the text "fails". Connection,
// settings and search records are lenient, turning numbers, texts and flags into the type a field
// needs or falling back to a default, while badges and the upload reply refuse a wrong type. In
// the records tested for it, a list may be left out but not be null. Unknown fields are skipped,
// but a known field given twice fails.
TEST(ConnectionRecords, ReadAndWritten) {
    const struct {
        // A plain function pointer lets one table mix record types, since each instance of
        // rewritten has the same signature.
        std::string (*reader)(std::string_view);
        std::string body;
        // States come out sorted by id, and a repeated id keeps its last value, "in" for "zz1234".
        // An item may also be an array in field order: a short one leaves defaults, but seven
        // values for six fields fail. An empty handle becomes null while a blank one is kept, and
        // an unreadable time becomes null.
        std::string written;
    } cases[] = {
        {rewritten<ConnectionStates>,
         R"({"states": {"zz1234": "on", "aa1234": "out", "zz1234": "in"}, "me": ""})",
         R"({"states":{"aa1234":"out","zz1234":"in"},"me":null})"},
        {rewritten<ConnectionStates>, R"({"states": {"a": 1}})", "fails"},
        {rewritten<ConnectionStates>, R"({"states": null})", "fails"},
        {rewritten<ConnectionStates>, R"({"states": {}, "states": {}})", "fails"},
        {rewritten<ConnectionPage>, "{}", R"({"items":[],"next":null})"},
        {rewritten<ConnectionPage>, R"({"items": null})", "fails"},
        {rewritten<ConnectionPage>,
         R"({"items": [{"id": 123456, "handle": "", "staff": "1", "at": "1000", "avatar": "x"},
                       ["abc123", "Ada"], {"id": null, "handle": "  ", "at": "yesterday"}],
             "next": 77})",
         R"({"items":[{"id":"123456","name":"","handle":null,"mate":null,"staff":true,"at":1000},)"
         R"({"id":"abc123","name":"Ada","handle":null,"mate":null,"staff":false,"at":null},)"
         R"({"id":"","name":"","handle":"  ","mate":null,"staff":false,"at":null}],"next":"77"})"},
        {rewritten<ConnectionPage>, R"({"items": [[1, 2, 3, 4, 5, 6, 7]]})", "fails"},
        {rewritten<ConnectionResult>, "{}", R"({"state":""})"},
        {rewritten<ConnectionResult>, R"({"state": "on", "state": "in"})", "fails"},
        {rewritten<BlockResult>, "{}", R"({"kind":null})"},
        {rewritten<BlockPage>, R"({"items": [{"id": "abc123", "kind": "sessiz", "at": true}]})",
         R"({"items":[{"id":"abc123","name":"","handle":null,"kind":"sessiz","at":null}],)"
         R"("next":null})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reader(c.body), c.written) << c.body;
    }
}

// Text is trimmed and parsed, 1.9 is cut to 1, and a value that is no number, such as true or
// "yes", becomes 0. Ranges are not checked on reading: 4096 is kept here although
// is_allowed_setting refuses 128 for the same key.
TEST(SettingsRecord, ReadAndWritten) {
    EXPECT_EQ(rewritten<Settings>(R"({"discoverable": " 1 ", "notify_app": 4096, "verified": "1",
                                      "allow_message": 1.9, "show_activity": true, "x": [1]})"),
              R"({"profile_public":0,"discoverable":1,"allow_connect":0,"allow_message":1,)"
              R"("show_activity":0,"notify_app":4096,"notify_mail":0,"mail_news":0,)"
              R"("verified":true,"publisher":false})");
    EXPECT_NE(rewritten<Settings>(R"({"discoverable": "yes"})").find(R"("discoverable":0,)"),
              std::string::npos);
    // Eleven values for ten fields.
    EXPECT_EQ(rewritten<Settings>("[0,0,0,0,0,0,0,0,false,false,1]"), "fails");
    EXPECT_EQ(rewritten<Settings>(R"({"mail_news": 1, "mail_news": 1})"), "fails");
}

// The time must be written as an integer that fits in 64 signed bits, so 1e3 fails although it is
// whole, and so does 9223372036854775808, one past the maximum. It may be null or missing, whereas
// the key and the community may be missing but not null. The page can itself be an array, with its
// list of items as the first element.
TEST(BadgeRecords, StrictFields) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"items": [{"key": "kurucu", "at": 5}]})",
         R"({"items":[{"key":"kurucu","at":5,"community":{"slug":"","name":""}}]})"},
        {R"({"items": [["yil", null, ["s", "N"]], {"key": ""}]})",
         R"({"items":[{"key":"yil","at":null,"community":{"slug":"s","name":"N"}},)"
         R"({"key":"","at":null,"community":{"slug":"","name":""}}]})"},
        {R"([[{"key": "a", "at": -9223372036854775808}]])",
         R"({"items":[{"key":"a","at":-9223372036854775808,"community":{"slug":"","name":""}}]})"},
        {R"({"items": [{"at": 1.5}]})", "fails"},
        {R"({"items": [{"at": 1e3}]})", "fails"},
        {R"({"items": [{"at": "5"}]})", "fails"},
        {R"({"items": [{"at": 9223372036854775808}]})", "fails"},
        {R"({"items": [{"key": 5}]})", "fails"},
        {R"({"items": [{"key": null}]})", "fails"},
        {R"({"items": [{"community": null}]})", "fails"},
        {R"({"items": [{"community": {"slug": 1}}]})", "fails"},
        {R"({"items": [null]})", "fails"},
        {R"({"items": null})", "fails"},
    };
    for (const auto& [body, written] : cases) {
        EXPECT_EQ(rewritten<RawBadges>(body), written) << body;
    }
}

// White space after the reply is accepted, other trailing text is not. A missing url and a null
// one read the same.
TEST(UploadReply, StrictUrl) {
    EXPECT_EQ(rewritten<Uploaded>(R"({"url": "/m/a.png"} )"), R"({"url":"/m/a.png"})");
    EXPECT_EQ(rewritten<Uploaded>(R"({"url": null})"), R"({"url":null})");
    EXPECT_EQ(rewritten<Uploaded>("{}"), R"({"url":null})");
    EXPECT_EQ(rewritten<Uploaded>(R"({"url": 5})"), "fails");
    EXPECT_EQ(rewritten<Uploaded>(R"({"url": "/m/a.png"} x)"), "fails");
}

TEST(SearchReply, Shapes) {
    EXPECT_EQ(rewritten<RawSearch>("{}"), R"({"people":[],"suggest":false})");
    // Eight values in field order. The tier is read from text, 3.9 followers are cut to 3, and the
    // motto keeps its spaces.
    EXPECT_EQ(rewritten<RawSearch>(R"({"people": [["abc", "Ann", null, " hi ", "2", 3.9,
                                                   "/u/some_one", "true"]], "suggest": 1})"),
              R"({"people":[{"id":"abc","name":"Ann","mate":null,"motto":" hi ","tier":2,)"
              R"("followers":3,"url":"/u/some_one","staff":true}],"suggest":true})");
    EXPECT_EQ(rewritten<RawSearch>(R"({"people": null})"), "fails");
    EXPECT_EQ(rewritten<RawSearch>(R"({"people": ["x"]})"), "fails");
    // Nine values for a person's eight fields fail.
    EXPECT_EQ(rewritten<RawSearch>(R"({"people": [[1, 2, 3, 4, 5, 6, 7, 8, 9]]})"), "fails");
    // Only key and name are set, so the output below also pins the defaults of the other fields.
    PersonCard card;
    card.key = "k";
    card.name = "N";
    // The finished page writes its list as "items", where the raw reply calls it "people".
    EXPECT_EQ(json::dump(PeopleSearchPage{{card}, true}),
              R"({"items":[{"id":null,"key":"k","name":"N","mate":null,"motto":null,"tier":0,)"
              R"("followers":0,"staff":false,"common":null,"skill":null}],"suggest":true})");
    EXPECT_EQ(json::dump(CursorPage{}), R"({"items":[],"next":null})");
}

} // namespace
} // namespace zuv::site::people
