// The envelope whose data stays text: read by the cache rules exactly as read_envelope reads,
// its data in the written form, and written as write_envelope writes the same data.

#include <string>

#include <gtest/gtest.h>

#include "json/writer.hpp"
#include "source/envelope.hpp"
#include "source/text_envelope.hpp"

namespace zuv::source {
namespace {

// read_envelope is the measure: the table does not say which texts are valid, only that both
// readers must agree. It covers the object and the array form, fields in other orders, repeated
// keys, and times on both sides of 18446744073709551615, the largest unsigned 64-bit number.
TEST(TextEnvelope, IsReadAsReadEnvelopeReadsEveryForm) {
    const char* texts[] = {
        R"({"data":{"a":1},"fetchedAt":5,"stale":false,"warning":null})",
        R"({"data":{"z":[{"b":2,"a":1}],"a":"\u00e9"},"fetchedAt":5,"stale":false})",
        R"({"stale":true,"warning":"w","fetchedAt":0,"data":1} )",
        R"({"x":[1],"stale":false,"fetchedAt":5,"data":{"a":1}})",
        R"([{"b":1,"a":1},5,false,null])",
        R"([{"a":1},5,false])",
        R"({"data":null,"fetchedAt":5,"stale":false})",
        R"({"data":1e15,"fetchedAt":18446744073709551615,"stale":false})",
        R"({"data":1,"fetchedAt":5})",
        R"({"fetchedAt":5,"stale":false})",
        R"([1,5])",
        R"({"data":1,"fetchedAt":5,"stale":false,"stale":true})",
        R"({"data":1,"data":2,"fetchedAt":5,"stale":false})",
        R"({"data":{"a":1,"a":2},"fetchedAt":5,"stale":false})",
        R"({"data":1,"fetchedAt":-5,"stale":false})",
        R"({"data":1,"fetchedAt":-0,"stale":false})",
        R"({"data":1,"fetchedAt":5.0,"stale":false})",
        R"({"data":1,"fetchedAt":18446744073709551616,"stale":false})",
        R"({"data":1,"fetchedAt":5,"stale":false,"warning":3})",
        R"({"data":1,"fetchedAt":5,"stale":"no"})",
        R"({"data":1,"fetchedAt":5,"stale":false}x)",
        R"({"data":1,"fetchedAt":5,"stale":fal)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto generic = read_envelope(text);
        const auto kept = read_text_envelope(text);
        ASSERT_EQ(kept.has_value(), generic.has_value());
        // Both readers refused the text, so there are no fields to compare.
        if (!generic) {
            continue;
        }
        // Compared with the parsed data written out again, not with the slice of the input. For
        // {"b":1,"a":1} the parsed form holds a before b, so a reader that merely copied the input
        // would fail.
        EXPECT_EQ(kept->data.text, zuv::json::dump(generic->data));
        EXPECT_EQ(kept->fetchedAt, generic->fetchedAt);
        EXPECT_EQ(kept->stale, generic->stale);
        EXPECT_EQ(kept->warning, generic->warning);
    }
}

// Both writers must give the same bytes, so an envelope written by one can stand in for the
// other's. The two samples cover nested data without a warning and a bare string with one.
TEST(TextEnvelope, IsWrittenAsTheEnvelopeOfTheSameData) {
    const Envelope fresh{.data = nlohmann::json::parse(R"({"z":1,"a":{"y":true,"b":null}})"),
                         .fetchedAt = 1767225600,
                         .stale = false,
                         .warning = std::nullopt};
    // The data is a JSON string, so its text form includes the quotation marks.
    const Envelope stale{.data = "x", .fetchedAt = 7, .stale = true, .warning = "Kaynak yok."};
    for (const Envelope& envelope : {fresh, stale}) {
        // The data goes in as finished JSON text, which is why it is dumped first.
        EXPECT_EQ(write_text_envelope({.data = {zuv::json::dump(envelope.data)},
                                       .fetchedAt = envelope.fetchedAt,
                                       .stale = envelope.stale,
                                       .warning = envelope.warning}),
                  write_envelope(envelope));
    }
}

} // namespace
} // namespace zuv::source
