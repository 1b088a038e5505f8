// The chat records read from reply bytes and written back: the lenient id, flags and read
// marker, the strict texts and lists, and the page's answer keys.

#include <string>

#include <gtest/gtest.h>

#include "site/communities/records/chat_records.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::communities {
namespace {

using zuv::testing::rewritten;

// Feeds JSON texts to the chat records and compares the text written back, so whole-string
// equality holds both the reading rules and the key order of the output. Message and sent-reply
// cases go through rewritten, while page cases go through answered_page, because a page is read as
// one record and answered as another. A refused reading shows up as the word "fails" in the same
// column as the good outputs. empty_message is a message with its members at their defaults, and
// the page cases build on it.
constexpr char empty_message[] = R"({"id":0,"text":"","at":"","mine":false,"sender":null})";

// Reads the body as a RawChatPage and moves the result into chat_page, whose answer is what gets
// dumped. A dumped page starts with "{", so "fails" cannot be mistaken for one.
std::string answered_page(const std::string& body) {
    auto raw = zuv::json::read<RawChatPage>(body, zuv::json::strict());
    return raw ? zuv::json::dump(chat_page(std::move(*raw))) : std::string("fails");
}

TEST(ChatRecords, AMessageReadsItsIdAndFlagLenientlyAndItsTextsStrictly) {
    // A number loses its fraction (4.7 gives 4) and an unreadable id falls to 0 without costing
    // the rest of the message. The array form fills id, text, at, mine and sender in that order:
    // two elements leave the other three at their defaults, a sixth fails.
    const struct {
        std::string body;
        std::string written;
    } cases[] = {
        {"{}", empty_message},
        {R"({"id":"42"})", R"({"id":42,"text":"","at":"","mine":false,"sender":null})"},
        {R"({"id":4.7})", R"({"id":4,"text":"","at":"","mine":false,"sender":null})"},
        {R"({"id":"x","mine":"1"})", R"({"id":0,"text":"","at":"","mine":true,"sender":null})"},
        {R"({"mine":"true"})", R"({"id":0,"text":"","at":"","mine":true,"sender":null})"},
        {R"({"mine":1})", R"({"id":0,"text":"","at":"","mine":true,"sender":null})"},
        {R"({"mine":"yes"})", empty_message},
        {R"({"sender":null})", empty_message},
        {R"({"text":"hi","at":"2026-12-10T09:00:00Z","sender":{"id":"u1","name":"Ada"}})",
         R"({"id":0,"text":"hi","at":"2026-12-10T09:00:00Z","mine":false,"sender":{"id":"u1",)"
         R"("name":"Ada","handle":null,"mate":null,"avatar":null,"staff":false}})"},
        {R"([7,"hi"])", R"({"id":7,"text":"hi","at":"","mine":false,"sender":null})"},
        {R"({"text":null})", "fails"},
        {R"({"at":5})", "fails"},
        {R"({"sender":"u1"})", "fails"},
        {R"({"id":1,"id":2})", "fails"},
        {R"([1,"a","b",false,null,6])", "fails"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rewritten<ChatMessage>(c.body), c.written) << c.body;
    }
}

TEST(ChatRecords, APageIsAnsweredUnderItsOwnKeys) {
    // Unlike a message id, an unreadable last_read becomes null and not 0, so "no marker" stays
    // apart from a marker of 0. The replace(6, 1, "3") swaps the 0 after {"id": in empty_message,
    // so a change to the start of that text must keep the digit at index 6.
    const struct {
        std::string body;
        std::string written;
    } cases[] = {
        {"{}", R"({"items":[],"more":false,"lastRead":null,"slow":null,"moderator":false})"},
        {R"({"items":[{"id":3}],"more":1,"last_read":"9","slow":30,"mod":"true"})",
         R"({"items":[)" + std::string(empty_message).replace(6, 1, "3") +
             R"(],"more":true,"lastRead":9,"slow":30,"moderator":true})"},
        {R"({"last_read":"abc","slow":false})",
         R"({"items":[],"more":false,"lastRead":null,"slow":null,"moderator":false})"},
        {R"({"last_read":" -4 ","slow":true})",
         R"({"items":[],"more":false,"lastRead":-4,"slow":null,"moderator":false})"},
        // The answer keys are not the site's.
        {R"({"lastRead":5,"moderator":true})",
         R"({"items":[],"more":false,"lastRead":null,"slow":null,"moderator":false})"},
        {R"({"items":null})", "fails"},
        {R"({"items":[null]})", "fails"},
        {R"({"items":[{"text":null}]})", "fails"},
        {R"({"items":{}})", "fails"},
        {R"({"more":true,"more":false})", "fails"},
        {R"({} x)", "fails"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(answered_page(c.body), c.written) << c.body;
    }
}

TEST(ChatRecords, ASentReplyMayLackItsMessage) {
    EXPECT_EQ(rewritten<Sent>("{}"), R"({"message":null})");
    EXPECT_EQ(rewritten<Sent>(R"({"message":null})"), R"({"message":null})");
    EXPECT_EQ(rewritten<Sent>(R"({"message":{"id":"5"}})"),
              R"({"message":{"id":5,"text":"","at":"","mine":false,"sender":null}})");
    // An empty array is the short array form of a message, so it gives a message of defaults and
    // not null.
    EXPECT_EQ(rewritten<Sent>(R"({"message":[]})"),
              R"({"message":{"id":0,"text":"","at":"","mine":false,"sender":null}})");
    EXPECT_EQ(rewritten<Sent>(R"({"message":"x"})"), "fails");
}

} // namespace
} // namespace zuv::site::communities
