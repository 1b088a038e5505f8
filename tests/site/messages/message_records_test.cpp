// The message records: the inbox, a conversation and a sent message, read from reply bytes
// and written back.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/messages/records/message_records.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::messages {
namespace {

using zuv::testing::nested_reply;
using zuv::testing::reads_as;
using zuv::testing::rewritten;

// A repeated key is refused where the record reads that key, as with unread or an item's id, but
// avatar may come twice because the written records have no such field. The array form may not be
// longer than the record: four values fill items, next, unread and requests, and a fifth fails.
TEST(InboxReply, Shapes) {
    const struct {
        std::string body;
        bool reads;
    } cases[] = {
        {"{}", true},
        {"[]", true},
        {"{}\n", true},
        {R"({"unread": 1, "unread": 2})", false},
        {R"({"items": [{"id": 1, "id": 2}]})", false},
        {R"({"avatar": 1, "avatar": [1]})", true},
        {R"({"items": [{"with": {"avatar": "a", "avatar": "b"}}]})", true},
        {R"([[], null, 0, 0])", true},
        {R"([[], null, 0, 0, 0])", false},
        {R"({"items": [[5, ["a", "b", null, null, false, 1]]]})", false},
        {R"({"items": null})", false},
        {R"({"items": {}})", false},
        {R"({"items": [{"with": null}]})", false},
        {R"({"items": [{"with": "abc"}]})", false},
        {R"({"items": [{"last": null}]})", true},
        {R"({"items": [{"last": "x"}]})", false},
        {R"({"items": [{"last": 3}]})", false},
        {R"({"items": [null]})", false},
        {"{} x", false},
        {"{},", false},
        {"null", false},
        {nested_reply(127), true},
        {nested_reply(128), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reads_as<Inbox>(c.body), c.reads) << c.body;
    }
}

TEST(InboxReply, Written) {
    EXPECT_EQ(rewritten<Inbox>("{}"), R"({"items":[],"next":null,"unread":0,"requests":0})");
    // The array item stops after its third value, so last stays null. In the second item "7"
    // becomes the number 7, while the 42 inside with becomes text, since that id is held as text.
    // An empty handle becomes null, a text of true becomes "", 1e30 stops at the largest signed
    // 64-bit value, and "12a" counts as 0.
    EXPECT_EQ(rewritten<Inbox>(R"({"items": [[5, ["a", "b"], 2],
                                       {"id": "7", "with": {"id": 42, "name": "Ann",
                                        "handle": "", "mate": 7, "staff": "1", "avatar": "/a"},
                                        "unread": " 3 ", "last": {"text": true, "at": "2024",
                                        "mine": 1}, "created_at": 9}],
                             "next": 120, "unread": 1e30, "requests": "12a"})"),
              R"({"items":[{"id":5,"with":{"id":"a","name":"b","handle":null,"mate":null,)"
              R"("staff":false},"unread":2,"last":null},{"id":7,"with":{"id":"42","name":"Ann",)"
              R"("handle":null,"mate":"7","staff":true},"unread":3,"last":{"text":"","at":"2024",)"
              R"("mine":true}}],"next":"120","unread":9223372036854775807,"requests":0})");
    // An empty next is written as null, the same as an absent one.
    EXPECT_EQ(rewritten<Inbox>(R"({"next": ""})"),
              R"({"items":[],"next":null,"unread":0,"requests":0})");
}

TEST(ThreadReply, ReadAndWritten) {
    // An absent with still gives a whole record, with empty texts for id and name and null for
    // handle and mate.
    EXPECT_EQ(rewritten<Thread>("{}"),
              R"({"with":{"id":"","name":"","handle":null,"mate":null,"staff":false},)"
              R"("state":"","items":[],"more":false})");
    // The id -2.5 loses its fraction and becomes -2, the state 3 turns into text, and a null at
    // becomes "". Object and array items may stand in one list.
    EXPECT_EQ(rewritten<Thread>(R"({"with": ["abc123", "Ada", "ada"], "state": 3,
                                    "items": [{"id": -2.5, "mine": "true", "text": "hi",
                                               "at": null, "created_at": 1},
                                              [9, false, "yo", "2024-01-01T00:00:00Z"]],
                                    "more": 2})"),
              R"({"with":{"id":"abc123","name":"Ada","handle":"ada","mate":null,"staff":false},)"
              R"("state":"3","items":[{"id":-2,"mine":true,"text":"hi","at":""},)"
              R"({"id":9,"mine":false,"text":"yo","at":"2024-01-01T00:00:00Z"}],"more":true})");
    // A null with is refused, although leaving the key out is accepted.
    EXPECT_EQ(rewritten<Thread>(R"({"with": null})"), "fails");
    EXPECT_EQ(rewritten<Thread>(R"({"items": [{"id": 1, "id": 1}]})"), "fails");
    // A message has four fields, id, mine, text and at, so a fifth value fails the whole thread.
    EXPECT_EQ(rewritten<Thread>(R"({"items": [[1, true, "a", "b", "c"]]})"), "fails");
}

TEST(SentMessageReply, ReadAndWritten) {
    EXPECT_EQ(rewritten<SentMessage>("{}"),
              R"({"conversation":0,"message":{"id":0,"mine":false,"text":"","at":""}})");
    EXPECT_EQ(rewritten<SentMessage>(
                  R"({"conversation": "42", "message": {"id": 7, "mine": true, "text": "hi",
                                                        "at": "2024-01-01T10:00:00Z"}})"),
              R"({"conversation":42,"message":{"id":7,"mine":true,"text":"hi",)"
              R"("at":"2024-01-01T10:00:00Z"}})");
    // The message has to be a record: neither null nor a text stands in for its defaults.
    EXPECT_EQ(rewritten<SentMessage>(R"({"message": null})"), "fails");
    EXPECT_EQ(rewritten<SentMessage>(R"({"message": "x"})"), "fails");
    // The record has two fields, so a third value is refused.
    EXPECT_EQ(rewritten<SentMessage>(R"([1, {}, 3])"), "fails");
}

} // namespace
} // namespace zuv::site::messages
