// Reading a stored report: text already in the writer's form is taken as it stands, any other
// text is read as a value and written again, and both ways agree with reading the value and
// writing it (the duplicate, escape, number, UTF-8, depth and length cases where a one-pass
// check can go wrong); the id and the time taken out of the text.

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/reader.hpp"
#include "json/writer.hpp"
#include "reports/stored_report.hpp"

namespace zuv::reports {
namespace {

// The report read from `text` as the outbox reads it (inside an entry's object), or none.
std::optional<StoredReport> read_report(std::string_view text) {
    const std::string line = R"({"report":)" + std::string(text) + R"(,"status":"pending"})";
    zuv::json::Reader reader(line);
    std::optional<StoredReport> read;
    const bool good = reader.read_members([&](std::string_view key) {
        if (key != "report") {
            return reader.skip_value();
        }
        return json_read(reader, read.emplace());
    }) && reader.finish();
    return good ? read : std::nullopt;
}

// What reading the value and writing it makes of `text`, or none when it does not read.
std::optional<std::string> written_again(std::string_view text) {
    const std::string line = R"({"report":)" + std::string(text) + R"(,"status":"pending"})";
    zuv::json::Reader reader(line);
    nlohmann::json value;
    const bool good = reader.read_members([&](std::string_view key) {
        return key == "report" ? reader.read_value(value, zuv::json::RepeatedKeys::refuse)
                               : reader.skip_value();
    }) && reader.finish();
    return good ? std::optional(zuv::json::dump(value)) : std::nullopt;
}

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(StoredReport, ReadsAsTheValueWrittenAgain) {
    struct Case {
        std::string text;
        std::optional<std::string> stored; // none: refused
    };
    const std::string long_note(1'000'000, 'n');
    const std::vector<Case> cases = {
        // In the writer's form: kept as it stands.
        {R"({"at":1,"id":"aaaaaaaa","z":{"a":[1,true,null,"x"],"b":{}}})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([])", std::nullopt},
        {R"(null)", std::nullopt},
        {"{\"a\\nb\":1,\"id\":\"aaaaaaaa\",\"s\":\"\\\"\\\\\\b\\f\\n\\r\\t\\u0000\\u001f\x7f-ç-"
         "😀\"}",
         std::nullopt},
        {R"({"n":[0,-1,18446744073709551615,-9223372036854775808,1.0,1.5e-7,1e21,-0.0,0.1]})",
         std::nullopt},
        // Members in another order, at any depth: sorted.
        {R"({"id":"aaaaaaaa","at":1})", R"({"at":1,"id":"aaaaaaaa"})"},
        {R"({"at":1,"z":{"b":1,"a":[{"d":1,"c":2}]}})",
         R"({"at":1,"z":{"a":[{"c":2,"d":1}],"b":1}})"},
        {R"({"b":1,"a\nb":2})", R"({"a\nb":2,"b":1})"},
        // A key twice, at any depth and in or out of order: refused.
        {R"({"at":1,"at":1})", "refused"},
        {R"({"at":2,"at":1})", "refused"},
        {R"({"z":{"a":1,"a":1}})", "refused"},
        {R"({"z":[[{"b":1,"c":2,"b":3}]]})", "refused"},
        {R"({"z":{"b":1,"a":2,"b":3}})", "refused"},
        {R"({"a":1,"\u0061":2})", "refused"},
        // White space and other escapes: written again.
        {" { \"at\" : 1 ,\n\t\"id\":\"aaaaaaaa\" } ", R"({"at":1,"id":"aaaaaaaa"})"},
        {R"({"s":"\u00e7\/\u0041\u001F\u000a\u0008\u007f\ud83d\ude00"})",
         "{\"s\":\"ç/A\\u001f\\n\\b\x7f😀\"}"},
        {R"({"\u0069d":"aaaaaaaa"})", R"({"id":"aaaaaaaa"})"},
        // Numbers in another form than the writer's.
        {R"([-0,1e2,1E2,1.50,18446744073709551616,-9223372036854775809,1e-400,0e0])",
         R"([-0.0,100.0,100.0,1.5,1.8446744073709552e19,-9.223372036854776e18,0.0,0.0])"},
        // Not JSON, or not strict JSON.
        {R"(1e400)", "refused"},
        {R"(01)", "refused"},
        {R"(1.)", "refused"},
        {R"(-)", "refused"},
        {R"({"a":1,})", "refused"},
        {R"({'a':1})", "refused"},
        {R"({"a":1 // note
})",
         "refused"},
        {"\"tab\there\"", "refused"},
        {R"("\x")", "refused"},
        {R"("\ud800")", "refused"},
        {R"({"a":tru})", "refused"},
        {R"({"a":1)", "refused"},
        // Bytes that are not UTF-8 inside a string: a stray continuation, an overlong form, a
        // surrogate, a cut sequence.
        {"\"\x80\"", "refused"},
        {"\"\xC0\xAF\"", "refused"},
        {"\"\xED\xA0\x80\"", "refused"},
        {"\"\xE2\x82\"", "refused"},
        {"{\"\xFF\":1}", "refused"},
        // Nesting: 127 levels inside the entry's object read, 128 do not.
        {nested(127), std::nullopt},
        {nested(128), "refused"},
        {"[" + nested(127) + " ]", "refused"},
        // A long line.
        {R"({"id":"aaaaaaaa","note":")" + long_note + R"("})", std::nullopt},
        {R"({"note":")" + long_note + R"(","id":"aaaaaaaa"})",
         R"({"id":"aaaaaaaa","note":")" + long_note + R"("})"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text.substr(0, 80);
        const std::optional<StoredReport> read = read_report(c.text);
        const std::optional<std::string> again = written_again(c.text);
        if (c.stored == "refused") {
            EXPECT_FALSE(read) << shown;
            EXPECT_FALSE(again) << shown;
            continue;
        }
        ASSERT_TRUE(read) << shown;
        EXPECT_EQ(read->text(), c.stored.value_or(c.text)) << shown;
        EXPECT_EQ(again, read->text()) << shown;
    }
}

// Single bytes changed, dropped or doubled in a report in the writer's form: each outcome is
// the one reading the value and writing it gives.
TEST(StoredReport, ChangedBytesReadAsTheValueWrittenAgain) {
    const std::string report =
        R"({"agent":{"name":"codex","version":"1.2"},"at":1765999000000,"id":"aaaaaaaa-bbbb",)"
        R"("n":[-1,0,2.5,18446744073709551615,true,false,null],"s":"a\"\\\nç😀",)"
        R"("skills":[{"id":"k:pdf","loaded_tokens":1200}],"z":{}})";
    const std::string bytes = "{}[]\",:\\ -+.0123456789eEtrnulfasz\x80\xC3\xF0\x01";
    std::mt19937 random(7);
    for (int round = 0; round < 20'000; ++round) {
        std::string text = report;
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
        case 0:
            text[at] = bytes[random() % bytes.size()];
            break;
        case 1:
            text.erase(at, 1);
            break;
        default:
            text.insert(at, 1, text[at]);
            break;
        }
        const std::optional<StoredReport> read = read_report(text);
        const std::optional<std::string> again = written_again(text);
        ASSERT_EQ(read.has_value(), again.has_value()) << text;
        if (read) {
            ASSERT_EQ(read->text(), *again) << text;
        }
    }
}

TEST(StoredReport, TakesTheIdAndTheTimeOutOfTheText) {
    struct Case {
        const char* text;
        std::string_view id;
        std::int64_t at;
    };
    const Case cases[] = {
        {R"({"at":5,"id":"aaaaaaaa"})", "aaaaaaaa", 5},
        {R"({"id":"aaaaaaaa","at":-9223372036854775808})", "aaaaaaaa",
         std::numeric_limits<std::int64_t>::min()},
        {R"({"at":9223372036854775807})", "", std::numeric_limits<std::int64_t>::max()},
        {R"({"at":9223372036854775808})", "", 0},
        {R"({"at":2.5,"id":7})", "", 0},
        {R"({"at":"5","id":["aaaaaaaa"]})", "", 0},
        {R"({"at":-0.0})", "", 0},
        {R"({"z":{"at":5,"id":"inner-id"}})", "", 0},
        {R"({"id":"a\nb"})", "a\\nb", 0},
        {R"({"at":-7,"id":"a\"b\\"})", R"(a\"b\\)", -7},
        {R"({"at":1e3,"id":""})", "", 0},
        {R"({"at":5,"at_":6,"id_":"x","idx":"y"})", "", 5},
        {R"({ "id" : "\u0061aaaaaaa" })", "aaaaaaaa", 0},
        {R"(["id","aaaaaaaa"])", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<StoredReport> read = read_report(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->id(), c.id) << c.text;
        EXPECT_EQ(read->at(), c.at) << c.text;
        const StoredReport made(nlohmann::json::parse(c.text));
        EXPECT_EQ(made, *read) << c.text;
        EXPECT_EQ(made.id(), c.id) << c.text;
        EXPECT_EQ(made.at(), c.at) << c.text;
        EXPECT_EQ(read->value(), nlohmann::json::parse(c.text)) << c.text;
    }
    EXPECT_EQ(StoredReport().text(), "null");
    EXPECT_EQ(StoredReport().id(), "");
}

} // namespace
} // namespace zuv::reports
