// The Envelope's written form and the reading rules of cache files.

#include <string>

#include <gtest/gtest.h>

#include "source/envelope.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

// The outer keys keep the order data, fetchedAt, stale, warning, while keys inside data are sorted
// by their bytes: `B` (0x42), `a` (0x61), `z` (0x7A), then `é`, whose UTF-8 form starts with 0xC3.
// An absent warning is still written, as null.
TEST(Envelope, IsWrittenInDeclaredOrderWithTheWarningAlwaysAndDataKeysSorted) {
    const Envelope fresh{.data = json::parse(R"({"z":1,"a":{"y":true,"b":null},"é":[],"B":0})"),
                         .fetchedAt = 1767225600,
                         .stale = false,
                         .warning = std::nullopt};
    EXPECT_EQ(write_envelope(fresh),
              R"({"data":{"B":0,"a":{"b":null,"y":true},"z":1,"é":[]},"fetchedAt":1767225600,)"
              R"("stale":false,"warning":null})");
    // Data need not be an object; a bare string is written as it is.
    const Envelope stale{.data = "x", .fetchedAt = 7, .stale = true, .warning = "Kaynak yok."};
    EXPECT_EQ(write_envelope(stale),
              R"({"data":"x","fetchedAt":7,"stale":true,"warning":"Kaynak yok."})");
}

// The array form is positional, in the same order as the written keys. In both forms only the
// warning may be left out. Null data counts as present, but a missing data key is an error.
// Repeated keys are refused at the top level and inside data, and the time must be a non-negative
// integer, so 5.0 fails.
TEST(Envelope, IsReadByTheCacheRules) {
    // Several spellings of the same content must all read back as this one value.
    const Envelope plain{.data = json{{"a", 1}}, .fetchedAt = 5, .stale = false, .warning = {}};
    const struct {
        const char* name;
        const char* text;
        // No envelope means that the text must be refused.
        std::optional<Envelope> envelope;
    } cases[] = {
        {"written form", R"({"data":{"a":1},"fetchedAt":5,"stale":false,"warning":null})", plain},
        {"no warning", R"({"data":{"a":1},"fetchedAt":5,"stale":false})", plain},
        {"keys in any order, unknown ones skipped, white space after",
         R"({"x":[1],"stale":false,"fetchedAt":5,"data":{"a":1}} )", plain},
        {"a warning", R"({"data":1,"fetchedAt":0,"stale":true,"warning":"w"})",
         Envelope{.data = 1, .fetchedAt = 0, .stale = true, .warning = "w"}},
        {"array form", R"([{"a":1},5,false,null])", plain},
        {"array form without warning", R"([{"a":1},5,false])", plain},
        {"null data", R"({"data":null,"fetchedAt":5,"stale":false})",
         Envelope{.data = nullptr, .fetchedAt = 5, .stale = false, .warning = {}}},
        {"stale missing", R"({"data":1,"fetchedAt":5})", std::nullopt},
        {"data missing", R"({"fetchedAt":5,"stale":false})", std::nullopt},
        {"array without stale", R"([1,5])", std::nullopt},
        {"a key twice", R"({"data":1,"fetchedAt":5,"stale":false,"stale":true})", std::nullopt},
        {"a key twice inside data", R"({"data":{"a":1,"a":2},"fetchedAt":5,"stale":false})",
         std::nullopt},
        {"negative time", R"({"data":1,"fetchedAt":-5,"stale":false})", std::nullopt},
        {"fractional time", R"({"data":1,"fetchedAt":5.0,"stale":false})", std::nullopt},
        {"warning of another type", R"({"data":1,"fetchedAt":5,"stale":false,"warning":3})",
         std::nullopt},
        {"trailing text", R"({"data":1,"fetchedAt":5,"stale":false}x)", std::nullopt},
        {"broken", R"({"data":1,"fetchedAt":5,"stale":fal)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = read_envelope(c.text);
        // Refused rows stop here, because both dereferences below need a value.
        if (!c.envelope) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        // A failed assertion leaves the whole test, so the rows after it are not run; the trace
        // above names the row.
        ASSERT_TRUE(read.has_value()) << read.error().to_string();
        EXPECT_EQ(*read, *c.envelope);
    }
    // Only the start of the message is fixed, which leaves room for details such as a position
    // after it.
    EXPECT_TRUE(read_envelope(R"({"data":1,"fetchedAt":5})")
                    .error()
                    .to_string()
                    .starts_with("missing field `stale`"));
}

} // namespace
} // namespace zuv::source
