/*
 * Exercises the JSON cache of pin checks, which maps a key to a reachable flag and a time in one
 * file, pin-checks.json, inside a data directory. The fixture puts raw text into that file or
 * reads it back, while load_pin_checks and record_pin_check work on the same directory. Loading is
 * all or nothing: a missing, faulty or oversized file gives an empty map, not an error. Recording
 * builds on what loading gives, so entries gather over calls up to 500, and a corrupt file is
 * simply started afresh.
 */
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/recipes/pin_check_cache.hpp"
#include "json/record.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

class PinCheckCache : public ::testing::Test {
protected:
    void write(const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(dir.path() / "pin-checks.json", std::ios::binary) << text;
    }
    std::string file_text() {
        std::ifstream in(dir.path() / "pin-checks.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    zuv::testing::TempDir dir;
};

TEST(PinCheckKey, LowerCasesBothSides) {
    EXPECT_EQ(pin_check_key("Alice/Tools", "ABCDEF"), "alice/tools@abcdef");
}

TEST_F(PinCheckCache, MissingFileIsEmpty) {
    EXPECT_TRUE(load_pin_checks(dir.path()).empty());
}

TEST_F(PinCheckCache, ReadsObjectAndArrayRecords) {
    // The object form takes its members in either order and ignores the unknown extra. The array
    // form goes by position, so [false,7] means reachable false at time 7.
    write(R"({"a/b@1":{"at":5,"reachable":true,"extra":[1]},"c/d@2":[false,7]})");
    const PinChecks checks = load_pin_checks(dir.path());
    ASSERT_EQ(checks.size(), 2U);
    EXPECT_EQ(checks.at("a/b@1"), (Cached{.reachable = true, .at = 5}));
    EXPECT_EQ(checks.at("c/d@2"), (Cached{.reachable = false, .at = 7}));
}

TEST_F(PinCheckCache, AnyFaultEmptiesTheWholeMap) {
    // In the first text a@1 is sound, yet it is lost with b@2, which has no time. Repeated members
    // and repeated keys both count as faults. A time must be written as a plain non-negative
    // integer, so 1.0 and 1e3 are refused although their values are whole, and
    // 18446744073709551616 is 2^64, one past the 64-bit range.
    const char* faults[] = {
        R"({"a@1":{"reachable":true,"at":1},"b@2":{"reachable":true}})",
        R"({"a@1":{"reachable":true,"reachable":false,"at":1}})",
        R"({"a@1":{"reachable":true,"at":1},"a@1":{"reachable":true,"at":2}})",
        R"({"a@1":{"reachable":true,"at":-1}})",
        R"({"a@1":{"reachable":true,"at":1.0}})",
        R"({"a@1":{"reachable":true,"at":1e3}})",
        R"({"a@1":{"reachable":"yes","at":1}})",
        R"({"a@1":{"reachable":null,"at":1}})",
        R"({"a@1":{"reachable":true,"at":18446744073709551616}})",
        R"([])",
        R"({"a@1":{"reachable":true,"at":1}} x)",
        "not json",
    };
    for (const char* text : faults) {
        write(text);
        EXPECT_TRUE(load_pin_checks(dir.path()).empty()) << text;
    }
}

TEST_F(PinCheckCache, FileOverOneMebibyteIsEmpty) {
    const std::string entry = R"({"a/b@1":{"reachable":true,"at":1}})";
    // Blanks after the value are legal JSON, so the padding changes nothing but the size: exactly
    // 1048576 bytes still load, and one byte more empties the map.
    write(entry + std::string(1024 * 1024 - entry.size(), ' '));
    EXPECT_EQ(load_pin_checks(dir.path()).size(), 1U);
    write(entry + std::string(1024 * 1024 - entry.size() + 1, ' '));
    EXPECT_TRUE(load_pin_checks(dir.path()).empty());
}

TEST_F(PinCheckCache, WritesPrettySortedRecords) {
    // The later key is recorded first, so the expected text proves sorting by key and not the
    // order of writing.
    record_pin_check(dir.path(), "b/b@2", {.reachable = false, .at = 20});
    record_pin_check(dir.path(), "a/a@1", {.reachable = true, .at = 10});
    EXPECT_EQ(file_text(), "{\n"
                           "  \"a/a@1\": {\n"
                           "    \"reachable\": true,\n"
                           "    \"at\": 10\n"
                           "  },\n"
                           "  \"b/b@2\": {\n"
                           "    \"reachable\": false,\n"
                           "    \"at\": 20\n"
                           "  }\n"
                           "}");
}

TEST_F(PinCheckCache, ReplacesTheKeysEntry) {
    record_pin_check(dir.path(), "a/a@1", {.reachable = false, .at = 10});
    record_pin_check(dir.path(), "a/a@1", {.reachable = true, .at = 30});
    EXPECT_EQ(load_pin_checks(dir.path()),
              (PinChecks{{"a/a@1", Cached{.reachable = true, .at = 30}}}));
}

TEST_F(PinCheckCache, CorruptFileIsReplacedByTheNextWrite) {
    write("{broken");
    record_pin_check(dir.path(), "a/a@1", {.reachable = true, .at = 1});
    EXPECT_EQ(load_pin_checks(dir.path()),
              (PinChecks{{"a/a@1", Cached{.reachable = true, .at = 1}}}));
}

TEST_F(PinCheckCache, KeepsTheNewest500) {
    // 500 entries at times 1000..1499; the two oldest share a time, so the key decides.
    PinChecks seeded;
    for (int i = 0; i < 500; ++i) {
        // Padding to three digits makes the order of the keys as text agree with the order of
        // their numbers, which the tie below relies on.
        seeded.emplace(fmt::format("r/{:03}@x", i),
                       Cached{.reachable = true, .at = 1000 + static_cast<unsigned>(i)});
    }
    // Lowered from 1001 to tie with r/000@x at 1000. The smaller key leaves first, so r/000@x goes
    // with the first record and r/001@x with the second.
    seeded.at("r/001@x").at = 1000;
    write(zuv::json::dump(seeded, zuv::json::Style::pretty));

    record_pin_check(dir.path(), "new@x", {.reachable = false, .at = 5000});
    PinChecks after = load_pin_checks(dir.path());
    EXPECT_EQ(after.size(), 500U);
    EXPECT_FALSE(after.contains("r/000@x"));
    EXPECT_TRUE(after.contains("r/001@x"));
    EXPECT_TRUE(after.contains("new@x"));

    record_pin_check(dir.path(), "newer@x", {.reachable = false, .at = 5001});
    after = load_pin_checks(dir.path());
    EXPECT_EQ(after.size(), 500U);
    EXPECT_FALSE(after.contains("r/001@x"));
    EXPECT_TRUE(after.contains("r/002@x"));
}

} // namespace
} // namespace zuv::catalog
