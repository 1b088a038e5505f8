// The support desk's records: the desk and thread replies read strictly from their bytes and
// converted into the answers, checked against golden files, and the edges of the readers and
// conversions.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/support/records/support_conversions.hpp"
#include "support/reply_records.hpp"
#include "support_golden.hpp"

namespace zuv::site::support {
namespace {

using zuv::testing::reads_as;

// The answer written from a reply, as the command answers it; "fails" when it does not read.
template <class Raw, class Convert>
std::string answered(const std::string& reply, Convert convert) {
    // The strict read yields an empty result on failure, so `convert` runs only on a reply that
    // was read whole. A bad reply then gives the word "fails", which no written answer can equal,
    // since those are JSON.
    auto raw = json::read<Raw>(reply, json::strict());
    return raw ? json::dump(convert(std::move(*raw))) : std::string("fails");
}

std::string desk_answer(const std::string& reply) {
    return answered<RawDesk>(reply, convert_support_desk);
}

std::string thread_answer(const std::string& reply) {
    return answered<RawThread>(reply, convert_ticket_thread);
}

// Compares text, not parsed values, so a change of key order or spacing in an answer shows up here
// too. Both sides come without closing newlines: golden_text strips them from the files.
TEST(SupportGolden, TheDeskAndThreadsAnswerAsTheirGoldenFiles) {
    EXPECT_EQ(desk_answer(golden_text("desk.reply.json")), golden_text("desk.answer.json"));
    for (const std::string name :
         {"thread-topic-object", "thread-topic-array", "thread-topic-null", "thread-no-topic"}) {
        EXPECT_EQ(thread_answer(golden_text(name + ".reply.json")),
                  golden_text(name + ".answer.json"))
            << name;
    }
}

// A vote count written as 12.0 is a whole number by value but still fails. The failure takes the
// ticket and messages with it, instead of leaving only the topic empty.
TEST(SupportGolden, AFractionalVoteCountFailsTheWholeThread) {
    std::string reply = golden_text("thread-topic-object.reply.json");
    const std::size_t votes = reply.find("\"votes\": 12");
    // The golden reply must keep this exact spelling, space included. Without the check, replace
    // would be called with npos and throw.
    ASSERT_NE(votes, std::string::npos);
    // The 11 characters replaced are the quoted key (7), the colon, the space and the two digits,
    // so whatever follows the number stays as it was.
    reply.replace(votes, 11, "\"votes\": 12.0");
    EXPECT_EQ(thread_answer(reply), "fails");
}

// A missing member takes its default, but one that is present must have exactly the right type.
// Null, a quoted number or 1 for a flag all fail, and so does a repeated key, even with equal
// values. Unknown members are passed over, whatever they hold.
TEST(DeskReply, ReadsStrictly) {
    EXPECT_EQ(desk_answer("{}"), R"({"tickets":[],"reports":[]})");
    // The two lists treat an empty entry differently: a ticket without an id is dropped by the
    // conversion, while a report with nothing in it is kept with its defaults.
    EXPECT_EQ(desk_answer(R"({"tickets":[{}],"reports":[{}]})"),
              R"({"tickets":[],"reports":[{"target":"","reason":"","status":"","at":0}]})");
    const struct {
        std::string body;
        bool reads;
    } cases[] = {
        {R"({"tickets":[{"id":"a","unread":1}]})", false},
        {R"({"tickets":[{"id":"a","unread":"true"}]})", false},
        {R"({"tickets":[{"id":"a","at":1.5}]})", false},
        {R"({"tickets":[{"id":"a","at":"5"}]})", false},
        {R"({"tickets":[{"id":"a","at":9223372036854775808}]})", false},
        {R"({"tickets":[{"id":"a","at":-9223372036854775808}]})", true},
        {R"({"tickets":[{"id":"a","status":null}]})", false},
        {R"({"tickets":[{"id":"a","id":"b"}]})", false},
        {R"({"tickets":null})", false},
        {R"({"reports":null})", false},
        {R"({"reports":[{"at":2,"at":3}]})", false},
        {R"({"tickets":[],"tickets":[]})", false},
        {R"({"tickets":[],"extra":{"tickets":null}})", true},
        {R"([])", false},
        {"", false},
        {"{} {}", false},
    };
    // The large numbers sit on the edge of a signed 64-bit integer: 9223372036854775808 is one
    // above the maximum and fails, while -9223372036854775808 is the minimum itself and reads.
    for (const auto& c : cases) {
        EXPECT_EQ(reads_as<RawDesk>(c.body), c.reads) << c.body;
    }
}

// The topic may be an object or an array whose places are id, link, votes and replies. A short
// array leaves the rest at their defaults, so `["t","/c/a/konu"]` gives votes 0 and replies 0, but
// a fifth element fails. Reading and showing are separate: `{}` and `[]` read well, yet the
// answer's topic is null because the id is empty.
TEST(ThreadReply, TheTopicIsReadStrictlyInEitherForm) {
    const std::string none = "null";
    const struct {
        std::string topic;    // the value of "topic"
        std::string answered; // the answer's "topic", or "fails"
    } cases[] = {
        {"null", none},
        {" null ", none},
        {R"({})", none}, // read, but without an id there is no topic to show
        {R"({"id":"t","votes":12})", R"({"id":"t","community":null,"votes":12,"replies":0})"},
        {R"({"id":"t","votes":-3})", R"({"id":"t","community":null,"votes":-3,"replies":0})"},
        {R"({"id":"t","votes":9223372036854775807})",
         R"({"id":"t","community":null,"votes":9223372036854775807,"replies":0})"},
        {R"({"id":"t","votes":12.0})", "fails"},
        {R"({"id":"t","votes":1e1})", "fails"},
        {R"({"id":"t","votes":"12"})", "fails"},
        {R"({"id":"t","votes":null})", "fails"},
        {R"({"id":"t","votes":9223372036854775808})", "fails"},
        {R"({"id":"t","replies":-9223372036854775809})", "fails"},
        {R"({"id":"t","votes":1,"votes":2})", "fails"},
        {R"({"id":"t","link":null})", "fails"},
        {R"({"id":"t","link":5})", "fails"},
        {R"({"id":5})", "fails"},
        {R"({"id":"t","Votes":"x","mood":[null]})",
         R"({"id":"t","community":null,"votes":0,"replies":0})"},
        {R"({"id":"","link":"/c/a","votes":4,"replies":2})", none},
        {R"(["t","/c/a/konu"])", R"({"id":"t","community":"a","votes":0,"replies":0})"},
        {R"(["t","/c/a",3,4])", R"({"id":"t","community":"a","votes":3,"replies":4})"},
        {R"([])", none},
        {R"(["t","/c/a",3,4,5])", "fails"},
        {R"(["t",null])", "fails"},
        {R"("t")", "fails"},
        {R"(5)", "fails"},
        {R"(true)", "fails"},
        {R"(nul)", "fails"},
        {R"(nulls)", "fails"},
    };
    for (const auto& c : cases) {
        // The topic is spliced in as raw text, not built as a JSON value, so that broken spellings
        // such as `nul` and `nulls` can reach the reader.
        const std::string answer = thread_answer(R"({"topic":)" + c.topic + "}");
        // A topic that fails takes the whole answer with it. Otherwise the rest is the answer to a
        // reply without a ticket, where the empty status has been normalised to "acik".
        const std::string expected =
            c.answered == "fails"
                ? c.answered
                : R"({"ticket":{"id":"","no":"","kind":"","subject":"","status":"acik",)"
                  R"("shareable":false,"openedAt":0,"updatedAt":0},"messages":[],"topic":)" +
                      c.answered + "}";
        EXPECT_EQ(answer, expected) << c.topic;
    }
}

// Null is accepted for a message's event, which is optional, and refused for the ticket, the
// messages and the staff flag. A second "topic" fails even when both are null, and so does text
// after the closing brace.
TEST(ThreadReply, OtherMembersReadStrictly) {
    const struct {
        std::string body;
        bool reads;
    } cases[] = {
        {R"({})", true},
        {R"({"ticket":null})", false},
        {R"({"ticket":{"public":"yes"}})", false},
        {R"({"ticket":{"updated":1.25}})", false},
        {R"({"messages":null})", false},
        {R"({"messages":[{"event":null}]})", true},
        {R"({"messages":[{"event":7}]})", false},
        {R"({"messages":[{"staff":null}]})", false},
        {R"({"messages":[{"id":"1"}]})", false},
        {R"({"messages":[{"body":"a","body":"b"}]})", false},
        {R"({"topic":null,"topic":null})", false},
        {R"({"topic":{"id":"t"}} x)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reads_as<RawThread>(c.body), c.reads) << c.body;
    }
}

// The comparison is by exact bytes, with no trimming or case folding, so "Inceleme" and "inceleme
// " both fall back to "acik", as does an empty status.
TEST(TicketStatus, OnlyTheThreeWordsStandAsTheyAre) {
    const struct {
        std::string status;
        std::string normalized;
    } cases[] = {
        {"acik", "acik"},    {"inceleme", "inceleme"}, {"cozuldu", "cozuldu"},
        {"", "acik"},        {"kapali", "acik"},       {"Inceleme", "acik"},
        {"COZULDU", "acik"}, {" cozuldu", "acik"},     {"inceleme ", "acik"},
        {"çözüldü", "acik"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_ticket_status(c.status), c.normalized) << c.status;
    }
}

// An event counts only if it is exactly one of the three status words. Then staff is forced to
// true and the body emptied, whatever the message held. With other events, such as "Cozuldu" or
// "kapandi", the message keeps its own staff flag and body, and the event is answered as null.
TEST(TicketMessage, AStatusEventBecomesAStaffMarkerWithoutABody) {
    const struct {
        std::optional<std::string> event;
        bool staff;
        std::string answer;
    } cases[] = {
        {"cozuldu", false, R"({"id":4,"staff":true,"body":"","event":"cozuldu","at":9})"},
        {"inceleme", true, R"({"id":4,"staff":true,"body":"","event":"inceleme","at":9})"},
        {"acik", false, R"({"id":4,"staff":true,"body":"","event":"acik","at":9})"},
        {"Cozuldu", false, R"({"id":4,"staff":false,"body":"text","event":null,"at":9})"},
        {"kapandi", true, R"({"id":4,"staff":true,"body":"text","event":null,"at":9})"},
        {"", false, R"({"id":4,"staff":false,"body":"text","event":null,"at":9})"},
        {std::nullopt, false, R"({"id":4,"staff":false,"body":"text","event":null,"at":9})"},
    };
    for (const auto& c : cases) {
        // The body is not empty here, so that an answer with an empty one proves the conversion
        // dropped it.
        const RawMessage message{
            .id = 4, .staff = c.staff, .body = "text", .event = c.event, .at = 9};
        EXPECT_EQ(json::dump(convert_ticket_message(message)), c.answer)
            << c.event.value_or("(none)");
    }
}

// The link must begin with "/c/" in lower case, and the slug runs to the next "/", "?" or "#", or
// to the end. It is not percent-decoded: "th%20emes" comes out as written. An empty slug, as in
// "/c//x", gives no community.
TEST(TopicCommunity, TheSlugAfterSlashCSlash) {
    const struct {
        std::string link;
        std::optional<std::string> community;
    } cases[] = {
        {"/c/themes", "themes"},
        {"/c/themes/konu/7", "themes"},
        {"/c/themes?tab=konular", "themes"},
        {"/c/themes#top", "themes"},
        {"/c/th%20emes/x", "th%20emes"},
        {"/c/", std::nullopt},
        {"/c//x", std::nullopt},
        {"/c/?x", std::nullopt},
        {"/c/#x", std::nullopt},
        {"c/themes", std::nullopt},
        {"/C/themes", std::nullopt},
        {"/community/themes", std::nullopt},
        {"https://site/c/themes", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topic_community(c.link), c.community) << c.link;
    }
}

} // namespace
} // namespace zuv::site::support
