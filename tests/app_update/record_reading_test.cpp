/*
 * Runs tables of JSON texts through parse_update_record and parse_cached and checks which ones are
 * accepted. Both readers tolerate a missing optional and an unknown key, while a wrong type, a
 * repeated key or text after the document makes the entire input unusable. Each row has a name
 * that is printed on failure, and the loops use EXPECT, so one bad row does not hide the rows
 * after it.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_update/saved_download.hpp"
#include "app_update/update_record.hpp"

namespace zuv::app_update {
namespace {

struct RecordCase {
    std::string name;
    std::string text;
    std::optional<Record> record; // none: unusable
};

// Null counts as absent for lastChecked and lastRunVersion but is refused for auto, whose default
// is true. A fault in a single attempt, such as a missing at, discards the whole record and not
// just that attempt.
TEST(UpdateRecordReading, MissingKeysDefaultAndAnyFaultMakesTheFileUnusable) {
    // Serves two rows: one writes notes as null, the other leaves it out, and both must read as no
    // notes.
    const Attempt attempt{.version = "0.9.0", .from = "0.8.3", .at = 5, .notes = std::nullopt};
    const std::vector<RecordCase> cases = {
        {"empty object", "{}", Record{}},
        {"auto off alone", R"({"auto":false})", Record{.autoInstall = false}},
        {"nulls for the optionals",
         R"({"auto":true,"lastChecked":null,"lastRunVersion":null,"attempts":[]})", Record{}},
        {"full",
         R"({"auto":false,"lastChecked":12,"lastRunVersion":"0.8.3","attempts":[
            {"version":"0.9.0","from":"0.8.3","at":5,"notes":null}]})",
         Record{.autoInstall = false,
                .lastChecked = 12,
                .lastRunVersion = "0.8.3",
                .attempts = {attempt}}},
        {"unknown keys ignored", R"({"other":[1,2],"attempts":[{"version":"0.9.0","from":"0.8.3",
            "at":5,"extra":true}]})",
         Record{.attempts = {attempt}}},
        {"auto as a text", R"({"auto":"false"})", std::nullopt},
        {"auto null", R"({"auto":null})", std::nullopt},
        {"lastChecked negative", R"({"lastChecked":-1})", std::nullopt},
        {"lastChecked fraction", R"({"lastChecked":1.5})", std::nullopt},
        {"lastRunVersion a number", R"({"lastRunVersion":83})", std::nullopt},
        {"repeated key", R"({"auto":true,"auto":false})", std::nullopt},
        {"attempt without at", R"({"attempts":[{"version":"0.9.0","from":"0.8.3"}]})",
         std::nullopt},
        {"attempt notes a number",
         R"({"attempts":[{"version":"0.9.0","from":"0.8.3","at":5,"notes":3}]})", std::nullopt},
        {"attempts an object", R"({"attempts":{}})", std::nullopt},
        {"trailing text", R"({"auto":false} x)", std::nullopt},
        {"two documents", R"({"auto":false}{})", std::nullopt},
        {"not an object", "[]", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    // Comparing the optionals tests refusal and content together, since a value never equals none.
    for (const RecordCase& c : cases) {
        EXPECT_EQ(parse_update_record(c.text), c.record) << c.name;
    }
}

struct CachedCase {
    std::string name;
    std::string text;
    // Says only whether parse_cached gives a value; the fields it read are not compared.
    bool usable;
};

// The raw key has to be present, yet null or the number 1 will do as its value: presence counts,
// not type.
TEST(CachedReading, NotesAndDateMayBeMissingTheRestIsStrict) {
    const std::vector<CachedCase> cases = {
        {"without notes and date", R"({"version":"1.0.0","file":"f","raw":{}})", true},
        {"nulls", R"({"version":"1.0.0","notes":null,"date":null,"file":"f","raw":null})", true},
        {"unknown key", R"({"version":"1.0.0","file":"f","raw":1,"x":[]})", true},
        {"without file", R"({"version":"1.0.0","raw":{}})", false},
        {"without raw", R"({"version":"1.0.0","file":"f"})", false},
        {"without version", R"({"file":"f","raw":{}})", false},
        {"notes a number", R"({"version":"1.0.0","notes":1,"file":"f","raw":{}})", false},
        {"date a boolean", R"({"version":"1.0.0","date":true,"file":"f","raw":{}})", false},
        {"repeated file", R"({"version":"1.0.0","file":"f","file":"g","raw":{}})", false},
        {"trailing text", R"({"version":"1.0.0","file":"f","raw":{}} ,)", false},
        {"trailing white space", "{\"version\":\"1.0.0\",\"file\":\"f\",\"raw\":{}} \n", true},
    };
    for (const CachedCase& c : cases) {
        EXPECT_EQ(parse_cached(c.text).has_value(), c.usable) << c.name;
    }
}

} // namespace
} // namespace zuv::app_update
