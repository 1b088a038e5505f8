// How the submission argument is read: the object with exactly its keys, the array forms, and
// which error comes first.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/upload/paid_submission.hpp"

namespace zuv::site::upload {
namespace {

using nlohmann::json;

// The reader's message, or "ok".
std::string reading_of(const std::string& text) {
    // The text goes through json::parse first, which throws on malformed JSON, so a typo in a
    // table row ends the test with an exception instead of a reader's message.
    const auto read = zuv::json::decode<PaidSubmission>(json::parse(text));
    // Success and failure fold into one string so that a single table column can hold either. The
    // decoded values are dropped, which means these cases check acceptance only.
    return read ? std::string("ok") : read.error().message;
}

// Where several errors apply, the table pins which one wins. The row with `zzz` also lacks title
// and agents, yet the unknown field is reported; without `zzz`, the missing title comes before the
// missing agents. The array form takes four to nine elements, so three and ten fail by length.
TEST(PaidSubmissionReading, ObjectAndArrayFormsAndTheOrderOfTheirErrors) {
    // The four required members are kept without braces so that a row can append more before
    // closing the object.
    const std::string four = R"("title":"T","summary":"S","price":20,"agents":["a"])";
    const struct {
        std::string text;
        std::string outcome; // "ok", or a part of the reader's message
    } cases[] = {
        {"{" + four + "}", "ok"},
        {"{" + four + R"(,"category":null,"video":null,"claims":null})", "ok"},
        {"{" + four + R"(,"files":[["SKILL.md","x"],{"path":"a","content":"b"}]})", "ok"},
        {"{" + four + R"(,"images":[["data:"],{"dataUrl":"d"}]})", "ok"},
        {"{" + four + R"(,"claims":[{"a":5},["note"]]})", "ok"},
        {"{" + four + R"(,"claims":{}})", "ok"},
        {"{" + four + R"(,"thumbnail":"x"})", "unknown field `thumbnail`"},
        {R"({"title":"T","summary":"S","price":20.0,"agents":["a"]})", "floating point"},
        {"{" + four + R"(,"files":null})", "invalid type: null"},
        {"{" + four + R"(,"images":null})", "invalid type: null"},
        {"{" + four + R"(,"files":[{"path":"a","content":"b","mode":1}]})", "unknown field `mode`"},
        {"{" + four + R"(,"claims":{"scores":{"a":1.5}}})", "floating point"},
        {R"({"summary":"S","price":20,"zzz":1})", "unknown field `zzz`"},
        {R"({"summary":"S","price":20})", "missing field `title`"},
        {R"({"title":"T","summary":"S","price":20})", "missing field `agents`"},
        {R"(["T","S",20,["a"]])", "ok"},
        {R"(["T","S",20,["a"],null,[],[],null,null])", "ok"},
        {R"(["T","S",20])", "invalid length 3"},
        {R"(["T","S",20,["a"],null,[],[],null,null,1])", "invalid length 10"},
        {R"("T")", "invalid type"},
    };
    for (const auto& c : cases) {
        const std::string outcome = reading_of(c.text);
        if (c.outcome == "ok") {
            EXPECT_EQ(outcome, "ok") << c.text;
        } else {
            // Only a part of the message has to match, so the reader may add details around it.
            // Printing the input and the outcome identifies the failing row.
            EXPECT_NE(outcome.find(c.outcome), std::string::npos) << c.text << " gave " << outcome;
        }
    }
}

} // namespace
} // namespace zuv::site::upload
